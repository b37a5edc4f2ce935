#include "progress/ProgressFile.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "progress/SaveContainer.h"

namespace fs = std::filesystem;

namespace {

void Warn(const std::string& path, const std::string& why) { engine::LogWarning(path + ": " + why); }

}  // namespace

ProgressFile::ProgressFile(std::string path, bool readOnly, int maxLevel)
    : path_(std::move(path)), readOnly_(readOnly), maxLevel_(maxLevel) {}

ProgressFile::Read ProgressFile::ReadOne(const std::string& path, std::optional<Loaded>& loaded, std::string& bytes) {
  std::string why;
  engine::ReadFault fault = engine::ReadFault::NONE;
  std::optional<std::string> read = engine::ReadFile(path, &why, &fault);
  if (!read && fault == engine::ReadFault::MISSING) return Read::MISSING;
  // A file this user may not read is not damage: it stays where it is, untouched.
  if (!read && fault == engine::ReadFault::NO_PERMISSION) {
    Warn(path, "cannot read it: " + why);
    return Read::FORBIDDEN;
  }
  // Unreadable for any other reason (a folder, too large) is set aside like damage: renaming loses
  // nothing, and a save never lands on a file that was not understood.
  if (!read) {
    Warn(path, why);
    return Read::DAMAGED;
  }
  ContainerRead container = ReadStringContainer(*read);
  if (!container.text) {
    Warn(path, container.fault);
    return Read::DAMAGED;
  }
  GameDataFields fields;
  std::vector<std::string> repairs;
  if (!ReadGameDataJson(*container.text, fields, why, &repairs, maxLevel_)) {
    Warn(path, "its text " + why);
    return Read::DAMAGED;
  }
  bytes = std::move(*read);
  loaded = Loaded{std::move(fields), std::move(*container.text)};
  if (repairs.empty()) return Read::GOOD;
  std::string said = repairs.front();
  if (repairs.size() > 1) said += " (and " + std::to_string(repairs.size() - 1) + " more)";
  Warn(path, "holds values the game never writes: " + said);
  return Read::REPAIRED;
}

bool ProgressFile::PutAside(const std::string& path) {
  if (readOnly_) return false;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return true;
  return engine::MoveAside(path);
}

std::optional<ProgressFile::Loaded> ProgressFile::Load() {
  notice_.clear();
  if (path_.empty()) return std::nullopt;
  std::optional<Loaded> loaded;
  std::string bytes;
  const Read file = ReadOne(path_, loaded, bytes);
  if (file == Read::GOOD) {
    lastGood_ = inFile_ = std::move(bytes);
    return loaded;
  }
  // What was read stands; the file as it was goes aside, and the next save writes it again
  // without the values left out. The backup keeps the save before.
  if (file == Read::REPAIRED) {
    inFile_.reset();
    fileBlocked_ = !PutAside(path_);
    notice_ = "Part of your saved progress could not be read and was left out. The file as it was is kept.";
    return loaded;
  }
  inFile_.reset();
  if (file == Read::DAMAGED) fileBlocked_ = !PutAside(path_);
  // Saving would replace a save that may be perfectly good but is not ours to read; play on
  // without saving rather than lose it.
  if (file == Read::FORBIDDEN) {
    savesRefused_ = true;
    notice_ = "Your saved progress cannot be read (permission denied), so this game is not saved.";
  }

  const Read backup = ReadOne(backupPath(), loaded, bytes);
  if (backup == Read::REPAIRED) {
    backupBlocked_ = !PutAside(backupPath());
    notice_ = "Your latest progress could not be read, and part of the save before it was left out.";
    return loaded;
  }
  if (backup == Read::GOOD) {
    engine::LogInfo("progress restored from the backup " + backupPath());
    if (file == Read::DAMAGED) notice_ = "Your latest progress could not be read; the save before it was restored.";
    if (file == Read::FORBIDDEN)
      notice_ = "Your latest progress cannot be read (permission denied); the save before it is played, not saved.";
    lastGood_ = inBackup_ = std::move(bytes);
    return loaded;
  }
  if (backup == Read::DAMAGED) backupBlocked_ = !PutAside(backupPath());
  backupForbidden_ = backup == Read::FORBIDDEN;
  if (file == Read::DAMAGED || backup == Read::DAMAGED) {
    Warn(path_, "no readable save or backup; starting from the first level");
    notice_ = "Your saved progress could not be read, so the game starts afresh. The damaged file was kept.";
  }
  return std::nullopt;
}

bool ProgressFile::Write(const std::string& path, const std::string& bytes) {
  std::string why;
  if (engine::WriteFileAtomic(path, bytes, &why)) return true;
  lastFailure_ = why;
  return false;
}

bool ProgressFile::Save(const std::string& text) {
  lastFailure_.clear();
  if (path_.empty()) return true;
  if (readOnly_) return false;
  if (savesRefused_) {
    if (!refusalLogged_) engine::LogError(path_ + ": cannot save over a file this user may not read");
    refusalLogged_ = true;
    return false;
  }
  std::string bytes = WriteStringContainer(text);
  if (inFile_ == bytes) return true;
  if (fileBlocked_) {
    if (!PutAside(path_)) {
      engine::LogError(path_ + ": not saving over the unreadable file");
      return false;
    }
    fileBlocked_ = false;
  }
  const fs::path folder = fs::path(path_).parent_path();
  std::error_code ec;
  if (!folder.empty() && !fs::is_directory(folder, ec) && !engine::MakeDirs(folder.string())) {
    lastFailure_ = "cannot create the folder " + folder.string();
    return false;
  }

  // The previous save becomes the backup before the file moves on, so at every moment one of the
  // two holds it.
  if (lastGood_ && inBackup_ != lastGood_ && !backupForbidden_) {
    if (backupBlocked_) backupBlocked_ = !PutAside(backupPath());
    if (!backupBlocked_ && Write(backupPath(), *lastGood_)) inBackup_ = lastGood_;
  }
  if (!Write(path_, bytes)) return false;
  inFile_ = bytes;
  lastGood_ = std::move(bytes);
  return true;
}

bool ProgressFile::FileMissing() const { return !path_.empty() && !inFile_; }
