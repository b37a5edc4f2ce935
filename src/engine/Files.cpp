#include "engine/Files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Log.h"

#if __has_include(<unistd.h>)
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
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

std::string SizeText(std::size_t bytes) {
  if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

struct ReadOutcome {
  std::optional<std::string> bytes;
  ReadFault fault = ReadFault::NONE;
  std::string whyNot;
};

ReadOutcome Refused(ReadFault fault, std::string whyNot) { return {std::nullopt, fault, std::move(whyNot)}; }

ReadOutcome RefusedByErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return Refused(ReadFault::MISSING, ErrorText(error));
    case EACCES:
    case EPERM:
      return Refused(ReadFault::NO_PERMISSION, "permission denied");
    case EISDIR:
      return Refused(ReadFault::NOT_REGULAR, "is a directory");
    default:
      return Refused(ReadFault::FAILED, ErrorText(error));
  }
}

// `limit` bytes at most; with `tooLargeFails` a longer file is refused, else it is cut short.
ReadOutcome ReadBounded(const std::string& path, std::size_t limit, bool tooLargeFails) {
  const std::string tooLarge = "is larger than " + SizeText(limit);
#ifdef CRUMBLEWAY_POSIX_FILES
  // Non-blocking so that opening a FIFO returns at once; only a regular file is then read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return RefusedByErrno(errno);
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return RefusedByErrno(errno);
  if (S_ISDIR(info.st_mode)) return Refused(ReadFault::NOT_REGULAR, "is a directory");
  if (!S_ISREG(info.st_mode)) return Refused(ReadFault::NOT_REGULAR, "is not a regular file");
  if (tooLargeFails && static_cast<std::uint64_t>(info.st_size) > limit) return Refused(ReadFault::TOO_LARGE, tooLarge);

  std::string bytes;
  bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), limit));
  char buffer[1 << 14];
  // The size may change while reading, so the bound is kept on what is read, not on fstat.
  while (bytes.size() <= limit) {
    const std::size_t wanted = std::min(sizeof buffer, limit + 1 - bytes.size());
    const ssize_t count = ::read(fd, buffer, wanted);
    if (count < 0) {
      if (errno == EINTR) continue;
      return RefusedByErrno(errno);
    }
    if (count == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
#else
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec) return RefusedByErrno(ec.value());
  if (fs::is_directory(status)) return Refused(ReadFault::NOT_REGULAR, "is a directory");
  if (!fs::is_regular_file(status)) return Refused(ReadFault::NOT_REGULAR, "is not a regular file");
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return RefusedByErrno(errno);
  std::string bytes;
  char buffer[1 << 14];
  std::size_t count = 0;
  while (bytes.size() <= limit &&
         (count = std::fread(buffer, 1, std::min(sizeof buffer, limit + 1 - bytes.size()), file)) > 0)
    bytes.append(buffer, count);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) return RefusedByErrno(error);
#endif
  if (bytes.size() > limit) {
    if (tooLargeFails) return Refused(ReadFault::TOO_LARGE, tooLarge);
    bytes.resize(limit);
  }
  return {std::move(bytes), ReadFault::NONE, {}};
}

// Temporaries are "<name>.tmp-<pid>-<random>": fresh for every write so that nothing planted at
// a guessable name is ever opened, and marked with the writer so that stale ones can be told
// from one another process is writing right now. "<name>.tmp" is what older builds used.
constexpr const char* kTempMark = ".tmp";
// The name whose temporaries stand for a test that the folder takes new files.
constexpr const char* kProbeName = ".crumbleway-probe";

std::mutex& LiveTempsMutex() {
  static std::mutex mutex;
  return mutex;
}
std::set<std::string>& LiveTemps() {
  static std::set<std::string> names;
  return names;
}

// Registers a temporary this process is writing, for as long as the write lasts.
class LiveTemp {
 public:
  explicit LiveTemp(std::string name) : name_(std::move(name)) {
    const std::lock_guard<std::mutex> lock(LiveTempsMutex());
    LiveTemps().insert(name_);
  }
  LiveTemp(const LiveTemp&) = delete;
  LiveTemp& operator=(const LiveTemp&) = delete;
  ~LiveTemp() {
    const std::lock_guard<std::mutex> lock(LiveTempsMutex());
    LiveTemps().erase(name_);
  }

 private:
  std::string name_;
};

long ProcessId() {
#ifdef CRUMBLEWAY_POSIX_FILES
  return static_cast<long>(::getpid());
#else
  return 0;
#endif
}

std::string FreshTempName(const std::string& path) {
  static std::mutex mutex;
  static std::mt19937_64 random{(std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}()};
  const std::lock_guard<std::mutex> lock(mutex);
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, "-%ld-%016llx", ProcessId(), static_cast<unsigned long long>(random()));
  return path + kTempMark + suffix;
}

// A temporary named by `entry` (a name in the target's folder) for target file `name` that no
// live write owns any more.
bool IsStaleTemp(const std::string& entry, const std::string& name) {
  const std::string prefix = name + kTempMark;
  if (entry.compare(0, prefix.size(), prefix) != 0) return false;
  if (entry.size() == prefix.size()) return true;  // the fixed name of older builds
  if (entry[prefix.size()] != '-') return false;
  std::size_t at = prefix.size() + 1;
  long pid = 0;
  const std::size_t digits = at;
  while (at < entry.size() && entry[at] >= '0' && entry[at] <= '9' && at - digits < 10) pid = pid * 10 + (entry[at++] - '0');
  if (at == digits || at + 17 != entry.size() || entry[at] != '-') return false;
  for (std::size_t i = at + 1; i < entry.size(); ++i)
    if (std::isxdigit(static_cast<unsigned char>(entry[i])) == 0) return false;
  if (pid == ProcessId()) {
    const std::lock_guard<std::mutex> lock(LiveTempsMutex());
    return LiveTemps().count(entry) == 0;
  }
#ifdef CRUMBLEWAY_POSIX_FILES
  // Only a writer that is certainly gone; a process of another user answers EPERM and is alive.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#else
  return false;
#endif
}

void RemoveStaleTemps(const fs::path& target) {
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string name = target.filename().string();
  std::vector<std::string> stale;
#ifdef CRUMBLEWAY_POSIX_FILES
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing))
    if (IsStaleTemp(entry->d_name, name)) stale.emplace_back(entry->d_name);
  ::closedir(listing);
  // unlink removes a planted link itself, never what it points at.
  for (const std::string& entry : stale) ::unlink((folder / entry).c_str());
#else
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (IsStaleTemp(it->path().filename().string(), name)) stale.push_back(it->path().filename().string());
  for (const std::string& entry : stale) fs::remove(folder / entry, ec);
#endif
}

// A minimal file handle so the POSIX path can fsync and the fallback still builds elsewhere.
class TempFile {
 public:
  // Creates the file; fails, rather than opening anything, if the name exists in any form.
  explicit TempFile(const fs::path& path) {
#ifdef CRUMBLEWAY_POSIX_FILES
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
#else
    file_ = std::fopen(path.string().c_str(), "wbx");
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
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#endif
}

bool WriteFailed(const std::string& path, const fs::path& temp, const char* what, int error, std::string* whyNot) {
  const std::string why = "cannot write " + path + ": " + what + ": " + ErrorText(error);
  if (whyNot != nullptr) {
    *whyNot = why;
  } else {
    LogError(why);
  }
  std::error_code ignored;
  if (!temp.empty()) fs::remove(temp, ignored);
  return false;
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  FileStamp stamp;
  stamp.size = static_cast<std::int64_t>(info.st_size);
  stamp.writtenSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
  stamp.writtenNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
  stamp.changedSeconds = static_cast<std::int64_t>(info.st_ctim.tv_sec);
  stamp.changedNanoseconds = static_cast<std::int64_t>(info.st_ctim.tv_nsec);
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.inode = static_cast<std::uint64_t>(info.st_ino);
  return stamp;
}

std::shared_ptr<const std::string> ReadFileKept(const std::string& path, std::string* whyNot) {
  struct Kept {
    FileStamp stamp;
    std::shared_ptr<const std::string> text;
  };
  thread_local std::unordered_map<std::string, Kept> kept;
  // The look comes before the read: a write in between leaves the new text under the old stamp,
  // which the next look then finds changed.
  const std::optional<FileStamp> stamp = StampOf(path);
  const auto it = kept.find(path);
  if (stamp && it != kept.end() && it->second.stamp == *stamp) return it->second.text;
  if (it != kept.end()) kept.erase(it);
  std::optional<std::string> text = ReadFile(path, whyNot);
  if (!text) return nullptr;
  auto shared = std::make_shared<const std::string>(std::move(*text));
  // The system stamps files from a clock that ticks every few milliseconds, so two writes of the
  // same size close together can leave the same stamp: a file changed this recently is read
  // again at every look until it has stood still a while.
  constexpr std::int64_t kStillSeconds = 2;
  if (stamp && stamp->changedSeconds + kStillSeconds < DateTime::NowSecondsSinceEpoch())
    kept.emplace(path, Kept{*stamp, shared});
  return shared;
}

std::optional<std::string> ReadFile(const std::string& path, std::string* whyNot, ReadFault* fault) {
  ReadOutcome outcome = ReadBounded(path, kMaxReadBytes, true);
  if (whyNot != nullptr) *whyNot = outcome.whyNot;
  if (fault != nullptr) *fault = outcome.fault;
  return std::move(outcome.bytes);
}

std::optional<std::string> ReadLargeFile(const std::string& path, std::size_t limit, std::string* whyNot) {
  ReadOutcome outcome = ReadBounded(path, limit, true);
  if (whyNot != nullptr) *whyNot = outcome.whyNot;
  return std::move(outcome.bytes);
}

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t count, std::string* whyNot) {
  ReadOutcome outcome = ReadBounded(path, std::min(count, kMaxReadBytes), false);
  if (whyNot != nullptr) *whyNot = outcome.whyNot;
  return std::move(outcome.bytes);
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* whyNot) {
  WriteFault fault = FaultAt(WriteStep::OPEN);
  if (fault == WriteFault::CRASH) return false;
  if (fault == WriteFault::FAIL) return WriteFailed(path, {}, "creating the temporary", errno, whyNot);

  // A name taken (by chance, or by something planted) is skipped, never opened.
  fs::path temp;
  std::optional<LiveTemp> live;
  std::optional<TempFile> file;
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = FreshTempName(path);
    live.emplace(temp.filename().string());
    file.emplace(temp);
    if (file->IsOpen() || errno != EEXIST) break;
  }
  if (!file->IsOpen()) return WriteFailed(path, {}, "creating the temporary", errno, whyNot);

  fault = FaultAt(WriteStep::WRITE);
  if (fault != WriteFault::NONE) {
    file->Write(bytes.substr(0, bytes.size() / 2));
    if (fault == WriteFault::CRASH) return false;
    errno = ENOSPC;
    return WriteFailed(path, temp, "writing", errno, whyNot);
  }
  if (!file->Write(bytes)) return WriteFailed(path, temp, "writing", errno, whyNot);

  fault = FaultAt(WriteStep::SYNC);
  if (fault == WriteFault::CRASH) return false;
  if (fault == WriteFault::FAIL || !file->Sync()) return WriteFailed(path, temp, "syncing", errno, whyNot);
  if (!file->Close()) return WriteFailed(path, temp, "closing", errno, whyNot);

  fault = FaultAt(WriteStep::RENAME);
  if (fault == WriteFault::CRASH) return false;
  std::error_code ec;
  if (fault == WriteFault::FAIL) {
    ec = std::make_error_code(std::errc::io_error);
  } else {
    fs::rename(temp, path, ec);
  }
  if (ec) return WriteFailed(path, temp, "replacing", ec.value(), whyNot);
  SyncFolderOf(path);
  live.reset();
  RemoveStaleTemps(fs::path(path));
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
    LogError("cannot move the damaged file " + path + " aside: " + ec.message());
    return false;
  }
  LogInfo("moved damaged file " + path + " aside to " + aside);
  return true;
}

bool MakeDirs(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  std::error_code statusError;
  if (fs::is_directory(path, statusError)) return true;
  if (!ec) ec = statusError;
  LogError("cannot create the folder " + path + ": " + (ec ? ec.message() : std::string("not a folder")));
  return false;
}

std::string WhyFolderUnusable(const std::string& folder) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (ec) return ec.value() == EACCES ? "permission denied" : ec.message();
  if (!fs::is_directory(status)) return "is not a directory";
  // Asking the system by trying is the only answer that counts ACLs, read-only mounts and root.
  const fs::path probe = FreshTempName((fs::path(folder) / kProbeName).string());
  errno = 0;
  TempFile file(probe);
  if (!file.IsOpen()) return errno == EACCES ? "permission denied" : ErrorText(errno);
  file.Close();
  fs::remove(probe, ec);
  RemoveStaleTemps(fs::path(folder) / kProbeName);
  return {};
}

void SetWriteFaultForTesting(std::function<WriteFault(WriteStep)> faultAt) { FaultHook() = std::move(faultAt); }

}  // namespace engine
