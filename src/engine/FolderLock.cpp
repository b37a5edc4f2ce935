#include "engine/FolderLock.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if __has_include(<sys/file.h>) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#define CRUMBLEWAY_FOLDER_LOCK 1
#endif

namespace engine {

#ifdef CRUMBLEWAY_FOLDER_LOCK

namespace {

std::string ErrorText(int error) { return std::error_code(error, std::generic_category()).message(); }

// The holder writes its process number into the file. A number left by a game that is gone (the
// lock is held by something else) or none at all says nothing.
std::string HolderOf(int fd) {
  char text[24] = {};
  const ssize_t count = ::pread(fd, text, sizeof text - 1, 0);
  long pid = 0;
  for (ssize_t i = 0; i < count && text[i] >= '0' && text[i] <= '9' && pid < 100000000; ++i)
    pid = pid * 10 + (text[i] - '0');
  const bool alive = pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
  return alive ? " (process " + std::to_string(pid) + ")" : std::string();
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) {
  // The saves would make the folder at their first write; the lock comes before them.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::string path = folder + "/" + kFileName;
  // No link is followed and nothing but a regular file is taken, so a planted name cannot make
  // the game write elsewhere or wait on a FIFO.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd_ < 0) {
    const int error = errno;
    whyNot_ = error == ELOOP ? "its lock file " + path + " is a link, which is not followed"
                             : "cannot open its lock file " + path + ": " + ErrorText(error);
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    whyNot_ = "its lock file " + path + " is not a regular file";
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    inUse_ = error == EWOULDBLOCK;
    whyNot_ = inUse_ ? "it is in use by another game" + HolderOf(fd_) : "cannot lock " + path + ": " + ErrorText(error);
    return;
  }
  held_ = true;
  const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
  // Only for the message another game gives, so a failure here changes nothing.
  if (::ftruncate(fd_, 0) == 0) {
    const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
    static_cast<void>(written);
  }
}

FolderLock::~FolderLock() {
  // Closing lets the lock go; the file stays, for it is opened again by the next game, but not
  // the number of a game that has ended.
  if (held_) {
    const int cleared = ::ftruncate(fd_, 0);
    static_cast<void>(cleared);  // the number only ever goes into a message
  }
  if (fd_ >= 0) ::close(fd_);
}

#else

// One game per page: nothing else can open the same folder.
FolderLock::FolderLock(const std::string&) : held_(true) {}
FolderLock::~FolderLock() = default;

#endif

}  // namespace engine
