#pragma once

#include <optional>
#include <string>

#include "progress/GameDataFields.h"

// The data file and its backup beside it ("<file>.bak", the previous good save). Every save
// replaces the file atomically and first keeps what it held as the backup, so a crash at any
// moment leaves at least the last finished save readable. A damaged file is moved aside, never
// overwritten; one this user may not read is left alone and nothing is saved over it. A file
// with values the game never writes is read without them, and moved aside as it was.
class ProgressFile {
 public:
  // An empty path keeps nothing on disk. A read-only file is read and never written or moved
  // (another game owns the folder). `maxLevel` bounds the opened level read.
  explicit ProgressFile(std::string path, bool readOnly = false, int maxLevel = kMaxSavedLevel);

  struct Loaded {
    GameDataFields fields;
    std::string text;  // the JSON text the values came from
  };
  // The newest readable save: the file, else its backup. Nothing when neither exists or neither
  // can be read; the reason for each one that could not be read is logged, and notice() says
  // what the player lost.
  [[nodiscard]] std::optional<Loaded> Load();

  // Writes `text` as the new save; false when it could not. A failed write is not logged here:
  // lastFailure() says why, for the caller to tell once.
  bool Save(const std::string& text);
  // Why a write of the last Save failed (the backup's or the file's), or empty when none did.
  [[nodiscard]] const std::string& lastFailure() const { return lastFailure_; }

  // The data file holds no save that was read or written here: a first start, or the save came
  // from the backup.
  [[nodiscard]] bool FileMissing() const;

  // For the player, when a load found damage: what was restored or lost. Empty otherwise.
  [[nodiscard]] const std::string& notice() const { return notice_; }

  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] std::string backupPath() const { return path_ + ".bak"; }

 private:
  enum class Read { GOOD, REPAIRED, MISSING, DAMAGED, FORBIDDEN };
  Read ReadOne(const std::string& path, std::optional<Loaded>& loaded, std::string& bytes);
  // Moves a damaged file out of the way; false when it stays where saves would overwrite it.
  bool PutAside(const std::string& path);

  // Writes `bytes` to `path`; on failure keeps why in lastFailure_.
  bool Write(const std::string& path, const std::string& bytes);

  std::string path_;
  bool readOnly_ = false;
  int maxLevel_ = kMaxSavedLevel;
  std::string notice_;
  std::string lastFailure_;
  std::optional<std::string> lastGood_;  // bytes of the newest readable save on disk
  std::optional<std::string> inFile_;    // bytes the data file holds, when known
  std::optional<std::string> inBackup_;  // bytes the backup holds, when known
  bool fileBlocked_ = false;             // a damaged data file could not be moved aside
  bool backupBlocked_ = false;           // the same for the backup
  bool savesRefused_ = false;              // the data file may not be read by this user
  bool refusalLogged_ = false;
  bool backupForbidden_ = false;           // the backup may not be read: left as it is
};
