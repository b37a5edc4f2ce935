#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Files.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

// The designer's hot reload (`--level N --watch`): the level's file and the tuning file are looked
// at a few times a second; when one changes on disk it is read again and the play screen is built
// anew on it, so a save in Tiled shows at once. A file that does not load leaves the last good
// board on screen, with the reason shown over it and said on stderr, until a save that loads.
class LevelWatcher : public engine::Component {
 public:
  static constexpr double kLookSeconds = 0.25;

  // Starts watching the loaded level; the watcher lives across screen loads.
  static LevelWatcher* Create();

  // The reason the last change was refused; empty once a change has loaded.
  [[nodiscard]] const std::string& fault() const { return fault_; }
  // Looks at both files now, as the routine does every kLookSeconds.
  void Look();

  void Start() override;

 private:
  engine::Routine Watch();
  void ShowFault(const std::string& fault);

  std::optional<engine::FileStamp> levelStamp_;
  std::optional<engine::FileStamp> tuningStamp_;
  std::string fault_;
  engine::Ref<engine::GameObject> banner_;
};
