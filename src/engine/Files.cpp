#include "engine/Files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/DateTime.h"
#include "engine/Log.h"

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#define CRUMBLEWAY_POSIX_FILES 1
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

std::function<WriteFault(WriteStep)>& FaultHook() {
  static std::function<WriteFault(WriteStep)> hook;
  return hook;
}

WriteFault FaultAt(WriteStep step) {
  const WriteFault fault = FaultHook() ? FaultHook()(step) : WriteFault::NONE;
  if (fault == WriteFault::FAIL) errno = EIO;
  return fault;
}

std::string ErrorText(int error) { return std::error_code(error, std::generic_category()).message(); }

// One temporary per target: a temporary left by a crash is simply reused by the next write.
fs::path TempPathFor(const std::string& path) { return fs::path(path + ".tmp"); }

// A minimal file handle so the POSIX path can fsync and the fallback still builds elsewhere.
class TempFile {
 public:
  explicit TempFile(const fs::path& path) {
#ifdef CRUMBLEWAY_POSIX_FILES
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
#else
    file_ = std::fopen(path.string().c_str(), "wb");
#endif
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { Close(); }

  [[nodiscard]] bool IsOpen() const {
#ifdef CRUMBLEWAY_POSIX_FILES
    return fd_ >= 0;
#else
    return file_ != nullptr;
#endif
  }

  bool Write(std::string_view bytes) {
#ifdef CRUMBLEWAY_POSIX_FILES
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
#else
    return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
#endif
  }

  bool Sync() {
#ifdef CRUMBLEWAY_POSIX_FILES
    return ::fsync(fd_) == 0;
#else
    return std::fflush(file_) == 0;
#endif
  }

  // Close reports errors too: some file systems only say "disk full" here.
  bool Close() {
    bool ok = true;
#ifdef CRUMBLEWAY_POSIX_FILES
    if (fd_ >= 0) ok = ::close(fd_) == 0;
    fd_ = -1;
#else
    if (file_ != nullptr) ok = std::fclose(file_) == 0;
    file_ = nullptr;
#endif
    return ok;
  }

 private:
#ifdef CRUMBLEWAY_POSIX_FILES
  int fd_ = -1;
#else
  std::FILE* file_ = nullptr;
#endif
};

// Makes the rename itself durable; failure only weakens durability, not atomicity, so it is ignored.
void SyncFolderOf(const fs::path& path) {
#ifdef CRUMBLEWAY_POSIX_FILES
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#endif
}

bool WriteFailed(const std::string& path, const fs::path& temp, const char* what, int error) {
  LogError("could not write " + path + ": " + what + ": " + ErrorText(error));
  std::error_code ignored;
  fs::remove(temp, ignored);
  return false;
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::optional<std::string> ReadFile(const std::string& path, std::string* whyNot) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    if (whyNot != nullptr) *whyNot = "cannot open: " + ErrorText(errno);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 14];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    if (whyNot != nullptr) *whyNot = "cannot read: " + ErrorText(error);
    return std::nullopt;
  }
  return bytes;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  const fs::path temp = TempPathFor(path);

  WriteFault fault = FaultAt(WriteStep::OPEN);
  if (fault == WriteFault::CRASH) return false;
  TempFile file(temp);
  if (fault == WriteFault::FAIL || !file.IsOpen()) return WriteFailed(path, temp, "creating the temporary", errno);

  fault = FaultAt(WriteStep::WRITE);
  if (fault != WriteFault::NONE) {
    file.Write(bytes.substr(0, bytes.size() / 2));
    if (fault == WriteFault::CRASH) return false;
    errno = ENOSPC;
    return WriteFailed(path, temp, "writing", errno);
  }
  if (!file.Write(bytes)) return WriteFailed(path, temp, "writing", errno);

  fault = FaultAt(WriteStep::SYNC);
  if (fault == WriteFault::CRASH) return false;
  if (fault == WriteFault::FAIL || !file.Sync()) return WriteFailed(path, temp, "syncing", errno);
  if (!file.Close()) return WriteFailed(path, temp, "closing", errno);

  fault = FaultAt(WriteStep::RENAME);
  if (fault == WriteFault::CRASH) return false;
  std::error_code ec;
  if (fault == WriteFault::FAIL) {
    ec = std::make_error_code(std::errc::io_error);
  } else {
    fs::rename(temp, path, ec);
  }
  if (ec) return WriteFailed(path, temp, "replacing", ec.value());
  SyncFolderOf(path);
  return true;
}

bool MoveAside(const std::string& path) {
  const DateTime now = DateTime::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  const std::string base = path + ".corrupt-" + stamp;
  std::string aside = base;
  std::error_code ec;
  // Two failures within one second must not overwrite the first copy.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    LogError("could not move damaged file " + path + " aside: " + ec.message());
    return false;
  }
  LogInfo("moved damaged file " + path + " aside to " + aside);
  return true;
}

bool MakeDirs(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (fs::is_directory(path)) return true;
  LogError("could not create folder " + path + ": " + (ec ? ec.message() : std::string("not a folder")));
  return false;
}

void SetWriteFaultForTesting(std::function<WriteFault(WriteStep)> faultAt) { FaultHook() = std::move(faultAt); }

}  // namespace engine
