#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/SingleInstance.h"
#include "progress/GameDataFields.h"

class ProgressFile;

// The player's lasting progress: coins, the highest opened level, the booster stocks and the
// best of every played level. The single owner of these values: others read the fields and
// change them only through the Save operations, each of which rewrites the data file. A new
// player starts with the stock the tuning file gives.
class GameData : public engine::Component, public GameDataFields {
 public:
  static constexpr SingleInstance<GameData> instance{};

  GameData();

  [[nodiscard]] int GetOpendedLevel() const { return openedLevel; }
  void SaveOpendedLevel(int level);
  [[nodiscard]] int GetPlayerCoin() const { return playerCoin; }
  // The new balance, not a difference.
  void SavePlayerCoin(int coin);
  [[nodiscard]] int GetSingleBreaker() const { return singleBreaker; }
  void SaveSingleBreaker(int number);
  [[nodiscard]] int GetRowBreaker() const { return rowBreaker; }
  void SaveRowBreaker(int number);
  [[nodiscard]] int GetColumnBreaker() const { return columnBreaker; }
  void SaveColumnBreaker(int number);
  [[nodiscard]] int GetRainbowBreaker() const { return rainbowBreaker; }
  void SaveRainbowBreaker(int number);
  [[nodiscard]] int GetOvenBreaker() const { return ovenBreaker; }
  void SaveOvenBreaker(int number);
  [[nodiscard]] int GetBeginFiveMoves() const { return beginFiveMoves; }
  void SaveBeginFiveMoves(int number);
  [[nodiscard]] int GetBeginRainbow() const { return beginRainbow; }
  void SaveBeginRainbow(int number);
  [[nodiscard]] int GetBeginBombBreaker() const { return beginBombBreaker; }
  void SaveBeginBombBreaker(int number);

  // 0 for a level with no record.
  [[nodiscard]] int GetLevelStar(int level) const;
  [[nodiscard]] int GetLevelScore(int level) const;
  // Keeps the better score and, separately, the more stars.
  void SaveLevelStatistics(int level, int score, int star);

  // Changes that belong together (a purchase: coins down, stock up) reach the file in one save,
  // so no crash can keep one without the other: the Save operations called inside `change`
  // write nothing until it returns, then the whole record is written once.
  void SaveTogether(const std::function<void()>& change);

  // Reads the data file (or its backup) into the fields; the JSON text read, or nothing when
  // there was no readable save.
  std::optional<std::string> LoadGameData();
  // The JSON text of the fields.
  [[nodiscard]] std::string PrepareGameData();
  // Writes the text as the new save; false when it could not (the fields stay as set). The first
  // failure of a run is said, on stderr and to the player; nothing is written while another game
  // holds the data folder.
  bool SaveGameData(const std::string& jsonString);

  // What the player must be told about their progress (a damaged save found at the start,
  // saves that fail, a data folder another game holds); given once, empty after. The screens
  // show it as a popup.
  [[nodiscard]] std::string TakeProgressNotice();
  [[nodiscard]] bool HasProgressNotice() const { return !notice_.empty(); }

  void Awake() override;
  ~GameData() override;

 private:
  void Changed();
  // Adds a notice for the player to the one not yet taken.
  void Tell(const std::string& notice);

  std::unique_ptr<ProgressFile> file_;
  std::string notice_;
  int changeDepth_ = 0;
  bool changedInside_ = false;
};
