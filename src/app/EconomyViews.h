#pragma once

#include "engine/Math.h"

namespace engine {
class GameObject;
}

// The lives display ("LifeBar": a heart with the count, the countdown beside it) under `parent`,
// anchored at `anchor` of it and moved by `position` reference units. It is a button: the screen
// binds what a tap opens.
engine::GameObject* BuildLifeBar(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position);

// The coin balance (a coin and a label that follows the balance) the same way, named "Coins".
engine::GameObject* BuildCoinBar(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position);

// The templates of the shop on either screen, the eight booster purchase popups, the lives
// popup and the booster stock list.
void RegisterEconomyPopups();

// Template paths.
inline constexpr const char* kShopPopupPlay = "Prefabs/PlayScene/Popups/ShopPopupPlay";
inline constexpr const char* kShopPopupMap = "Prefabs/MapScene/ShopPopupMap";
inline constexpr const char* kLifePopupTemplate = "Prefabs/MapScene/LifePopup";
inline constexpr const char* kPackagePopupTemplate = "Prefabs/MapScene/PackagePopup";
