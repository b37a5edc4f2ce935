#include "progress/GameData.h"

#include <utility>

#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/SingleInstance.h"
#include "progress/ProgressFile.h"


namespace {

// The first record of the level, as the map and the results read it. Const or not, as `records`.
template <class Records>
auto RecordOf(Records& records, int level) -> decltype(&records.front()) {
  for (auto& record : records) {
    // A record with no level number is passed over.
    const int* number = FindInRecord(record, Configure::level_number);
    if (number && *number == level) return &record;
  }
  return nullptr;
}

int ValueOf(const LevelRecord* record, const std::string& key) {
  const int* value = record ? FindInRecord(*record, key) : nullptr;
  // 0 stands both for no record and for a record without the key.
  return value ? *value : 0;
}

}  // namespace

GameData::GameData() = default;

void GameData::Awake() {
  instance.Claim(this, InstanceScope::APP);
  if (instance != this) return;
  if (const Configure* tuning = Configure::instance) {
    playerCoin = tuning->startPlayerCoin;
    singleBreaker = tuning->startSingleBreaker;
    rowBreaker = tuning->startRowBreaker;
    columnBreaker = tuning->startColumnBreaker;
    rainbowBreaker = tuning->startRainbowBreaker;
    ovenBreaker = tuning->startOvenBreaker;
    beginFiveMoves = tuning->startBeginFiveMoves;
    beginRainbow = tuning->startBeginRainbow;
    beginBombBreaker = tuning->startBeginBombBreaker;
  }
  const engine::Engine& engine = engine::Engine::Get();
  const int maxLevel = Configure::instance ? Configure::instance->maxLevel : kMaxSavedLevel;
  file_ = std::make_unique<ProgressFile>(
      engine.options().dataFolder.empty() ? std::string() : engine.DataPath(Configure::game_data),
      engine.dataFolderInUse(), maxLevel);
  const std::optional<std::string> loaded = LoadGameData();
  if (engine.dataFolderInUse()) {
    Tell("Another Crumbleway game is using this save, so nothing you do here is kept. Close this one and carry "
         "on in the other to keep your progress.");
    return;
  }
  // Also when the values came from the backup: the data file itself is written again at once.
  if (!loaded || file_->FileMissing()) SaveGameData(PrepareGameData());
}


// Out of line: the progress file's type is complete only here.
GameData::~GameData() = default;

std::optional<std::string> GameData::LoadGameData() {
  if (!file_) return std::nullopt;
  std::optional<ProgressFile::Loaded> loaded = file_->Load();
  if (!file_->notice().empty()) Tell(file_->notice());
  if (!loaded) return std::nullopt;
  static_cast<GameDataFields&>(*this) = std::move(loaded->fields);
  return std::move(loaded->text);
}

std::string GameData::PrepareGameData() {
  // Raises the field itself, not just the text written.
  if (openedLevel < 1) openedLevel = 1;
  return WriteGameDataJson(*this);
}

bool GameData::SaveGameData(const std::string& jsonString) {
  if (!file_) return true;
  const bool saved = file_->Save(jsonString);
  engine::Engine& engine = engine::Engine::Get();
  // Nothing is tried while another game has the folder; that was said once at the start.
  if (engine.dataFolderInUse()) return saved;
  const std::string& failure = file_->lastFailure();
  // A run of failures (a full disk) is said once, on stderr and to the player, not at every save.
  if (engine.NoteLastingWrite(file_->path(), failure) && !saved) {
    const std::size_t colon = failure.rfind(": ");
    const std::string reason = colon == std::string::npos ? failure : failure.substr(colon + 2);
    Tell("Your progress could not be saved (" + reason + "), so what you do now is not kept until saving works "
         "again.");
  }
  return saved;
}

void GameData::Tell(const std::string& notice) {
  if (!notice_.empty()) notice_ += "\n";
  notice_ += notice;
}

void GameData::Changed() {
  if (changeDepth_ > 0) {
    changedInside_ = true;
    return;
  }
  SaveGameData(PrepareGameData());
}

void GameData::SaveTogether(const std::function<void()>& change) {
  // Held by an object so that the depth comes back down whatever way `change` leaves.
  struct Depth {
    explicit Depth(int& depth) : depth_(depth) { ++depth_; }
    ~Depth() { --depth_; }
    int& depth_;
  };
  {
    const Depth inside(changeDepth_);
    change();
  }
  // The depth is tested after the inner block has lowered it. In a nested call it goes 1, 2, 1, so
  // the inner call does not write and the outer one, back at 0, writes once.
  if (changeDepth_ == 0 && changedInside_) {
    changedInside_ = false;
    SaveGameData(PrepareGameData());
  }
}

// Stores the level as given, even one lower than before; like the setters below, it leaves the
// writing to Changed.
void GameData::SaveOpendedLevel(int level) {
  openedLevel = level;
  Changed();
}

void GameData::SavePlayerCoin(int coin) {
  playerCoin = coin;
  Changed();
}

void GameData::SaveSingleBreaker(int number) {
  singleBreaker = number;
  Changed();
}

void GameData::SaveRowBreaker(int number) {
  rowBreaker = number;
  Changed();
}

void GameData::SaveColumnBreaker(int number) {
  columnBreaker = number;
  Changed();
}

void GameData::SaveRainbowBreaker(int number) {
  rainbowBreaker = number;
  Changed();
}

void GameData::SaveOvenBreaker(int number) {
  ovenBreaker = number;
  Changed();
}

void GameData::SaveBeginFiveMoves(int number) {
  beginFiveMoves = number;
  Changed();
}

void GameData::SaveBeginRainbow(int number) {
  beginRainbow = number;
  Changed();
}

void GameData::SaveBeginBombBreaker(int number) {
  beginBombBreaker = number;
  Changed();
}

int GameData::GetLevelStar(int level) const { return ValueOf(RecordOf(levelStatistics, level), Configure::level_star); }

int GameData::GetLevelScore(int level) const {
  return ValueOf(RecordOf(levelStatistics, level), Configure::level_score);
}

void GameData::SaveLevelStatistics(int level, int score, int star) {
  if (LevelRecord* record = RecordOf(levelStatistics, level)) {
    int* bestScore = FindInRecord(*record, Configure::level_score);
    int* bestStar = FindInRecord(*record, Configure::level_star);
    // With 500 points and 3 stars on record, a result of 800 and 2 leaves 800 and 3.
    if (bestScore && *bestScore < score) *bestScore = score;
    if (bestStar && *bestStar < star) *bestStar = star;
  } else {
    levelStatistics.push_back(
        {{Configure::level_number, level}, {Configure::level_score, score}, {Configure::level_star, star}});
  }
  Changed();
}

std::string GameData::TakeProgressNotice() { return std::exchange(notice_, std::string()); }
