#pragma once

#include <string>

#include "content/Enums.h"
#include "content/LevelData.h"
#include "engine/Component.h"
#include "engine/SingleInstance.h"

// Reads a level file into the fields of LevelData and draws weighted random colours for it.
// One loader lives for the whole run; `names` accumulates, so the first level loaded fixes the
// name of each tile id.
class LevelLoader : public engine::Component, public LevelData {
 public:
  static constexpr SingleInstance<LevelLoader> instance{};

  int level = 0;  // 999 is the debug level
  TileNames names;

  // Loads "levels/<level>.json" (the debug level 999 when `debug`). On any fault logs one line
  // naming the level and the fault, changes nothing and returns false.
  bool LoadLevel(bool debug);
  // The same for a file given by path, without logging: `fault` receives the reason.
  bool LoadLevelFile(const std::string& path, std::string& fault);
  // The same for the text of a level file; `source` starts the fault.
  bool LoadLevelText(const std::string& text, const std::string& source, std::string& fault);

  void Clear();

  [[nodiscard]] TILE_TYPE DataToTileType(int key) const;
  [[nodiscard]] WAFFLE_TYPE DataToWaffleType(int key) const;
  [[nodiscard]] ITEM_TYPE DataToItemType(int key) const;
  [[nodiscard]] CAGE_TYPE DataToCageType(int key) const;
  [[nodiscard]] static TARGET_TYPE DataToTargetType(int data);

  // Weighted draws from the colours in use; NONE (0 for RandomColor) when nothing can be drawn.
  [[nodiscard]] ITEM_TYPE RandomCookie() const;
  [[nodiscard]] int RandomColor() const;
  [[nodiscard]] ITEM_TYPE RandomGingerbread() const;

  // Cell number of row i, column j in the loaded level.
  [[nodiscard]] int NodeOrder(int i, int j) const { return i * column + j; }

  void Awake() override;
};
