#pragma once

#include <string>

namespace engine {

// An advisory lock on a data folder, held for as long as one game keeps its progress there. A
// second game started on the same folder finds it taken and keeps nothing: two games each
// writing the whole save would otherwise leave only the last one's progress.
class FolderLock {
 public:
  // The lock file's name in the folder.
  static constexpr const char* kFileName = "crumbleway.lock";

  // Tries once, without waiting; makes the folder if it is missing.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  [[nodiscard]] bool held() const { return held_; }
  // Another game holds it. A lock that cannot be taken for any other reason (a file system
  // without locks, something other than a file planted where it goes) stops no one: the game
  // keeps its progress as it would without it.
  [[nodiscard]] bool inUse() const { return inUse_; }
  // Why not, when not held: "it is in use by another game (process 1234)" or the system's reason.
  [[nodiscard]] const std::string& whyNot() const { return whyNot_; }

 private:
  [[maybe_unused]] int fd_ = -1;  // unused where there is no lock to take
  bool held_ = false;
  bool inUse_ = false;
  std::string whyNot_;
};

}  // namespace engine
