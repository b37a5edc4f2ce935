#pragma once

#include <optional>
#include <string>

#include "progress/GameDataFields.h"

// The data file and its backup beside it ("<file>.bak", the previous good save). Every save
// replaces the file atomically and first keeps what it held as the backup, so a crash at any
// moment leaves at least the last finished save readable. A damaged file is moved aside, never
// overwritten; one this user may not read is left alone and nothing is saved over it.
class ProgressFile {
 public:
  // An empty path keeps nothing on disk.
  explicit ProgressFile(std::string path);

  struct Loaded {
    GameDataFields fields;
    std::string text;  // the JSON text the values came from
  };
  // The newest readable save: the file, else its backup. Nothing when neither exists or neither
  // can be read; the reason for each one that could not be read is logged, and notice() says
  // what the player lost.
  [[nodiscard]] std::optional<Loaded> Load();

  // Writes `text` as the new save; false (logged) when it could not.
  bool Save(const std::string& text);

  // The data file holds no save that was read or written here: a first start, or the save came
  // from the backup.
  [[nodiscard]] bool FileMissing() const;

  // For the player, when a load found damage: what was restored or lost. Empty otherwise.
  [[nodiscard]] const std::string& notice() const { return notice_; }

  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] std::string backupPath() const { return path_ + ".bak"; }

 private:
  enum class Read { GOOD, MISSING, DAMAGED, FORBIDDEN };
  Read ReadOne(const std::string& path, std::optional<Loaded>& loaded, std::string& bytes);
  // Moves a damaged file out of the way; false when it stays where saves would overwrite it.
  bool PutAside(const std::string& path);

  std::string path_;
  std::string notice_;
  std::optional<std::string> lastGood_;  // bytes of the newest readable save on disk
  std::optional<std::string> inFile_;    // bytes the data file holds, when known
  std::optional<std::string> inBackup_;  // bytes the backup holds, when known
  bool fileBlocked_ = false;             // a damaged data file could not be moved aside
  bool backupBlocked_ = false;           // the same for the backup
  bool savesRefused_ = false;              // the data file may not be read by this user
  bool refusalLogged_ = false;
  bool backupForbidden_ = false;           // the backup may not be read: left as it is
};
