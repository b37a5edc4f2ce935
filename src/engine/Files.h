#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

[[nodiscard]] bool FileExists(const std::string& path);

// What a write changes: a file's size, the time it was last written and the time its entry last
// changed (which no one can set back), and which file the name leads to, in one look.
struct FileStamp {
  std::int64_t size = 0;
  std::int64_t writtenSeconds = 0;
  std::int64_t writtenNanoseconds = 0;
  std::int64_t changedSeconds = 0;
  std::int64_t changedNanoseconds = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// Nothing when there is no file to look at.
[[nodiscard]] std::optional<FileStamp> StampOf(const std::string& path);

// Far above any file the game ships or writes; a file this large is hostile or damaged, and the
// bound keeps it from taking the memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{16} << 20;

enum class ReadFault {
  NONE,
  MISSING,        // nothing there (or a folder on the way is missing)
  NO_PERMISSION,  // there, but this user may not read it: not damage
  NOT_REGULAR,    // a folder, a FIFO, a device, a socket
  TOO_LARGE,
  FAILED,         // the system failed the read
};

// Whole file, bytes as they are. Only a regular file (links are followed) of at most
// kMaxReadBytes is read; anything else is refused at once, never waited on. Silent on failure so
// the caller can report it in its own terms: whyNot says why ("is a directory",
// "permission denied", "is not a regular file", "is larger than 16 MiB", ...), fault what kind.
[[nodiscard]] std::optional<std::string> ReadFile(const std::string& path, std::string* whyNot = nullptr,
                                                  ReadFault* fault = nullptr);
// ReadFile for the few assets a bot opens again every game: while one look at the file shows it as
// it was when this thread last read it, the same text is handed back unread (the same pointer, so
// a caller can tell it has seen it). Nothing, and why not, when it cannot be read; failures are
// never kept.
[[nodiscard]] std::shared_ptr<const std::string> ReadFileKept(const std::string& path, std::string* whyNot = nullptr);
// ReadFile with a bound of the caller's, for the one kind of file that rightly grows past
// kMaxReadBytes (a long game's recording).
[[nodiscard]] std::optional<std::string> ReadLargeFile(const std::string& path, std::size_t limit,
                                                       std::string* whyNot = nullptr);
// The first `count` bytes at most, with the same refusals; for a look at a file's header.
[[nodiscard]] std::optional<std::string> ReadFileStart(const std::string& path, std::size_t count,
                                                       std::string* whyNot = nullptr);

// Replaces the file through a temporary of a fresh name beside it (created exclusively, written,
// synced, renamed over), so a crash at any point leaves either the old or the new content, and a
// link planted where a temporary might go is never followed. Temporaries that crashed writes left
// behind are removed. Returns false on failure, and logs why; with `whyNot` given nothing is
// logged and the reason ("cannot write PATH: writing: No space left on device") is put there, for
// a caller that says a run of failures once.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* whyNot = nullptr);

// Renames a damaged file to "<name>.corrupt-<timestamp>" so that nothing ever overwrites it
// before someone could look at it. Logs where it went, or why it could not.
bool MoveAside(const std::string& path);

// Creates the folder and its parents; true if it exists afterwards. Logs why not.
bool MakeDirs(const std::string& path);

// Empty when the game can create, read and replace files in the folder; else why not
// ("permission denied", "is not a directory", ...). The folder must exist. Probes an earlier run
// left behind (it died between creating and removing one) are removed.
[[nodiscard]] std::string WhyFolderUnusable(const std::string& folder);

enum class WriteStep { OPEN, WRITE, SYNC, RENAME };
enum class WriteFault {
  NONE,
  FAIL,   // the step reports an error, as a full disk would; WriteFileAtomic cleans up
  CRASH,  // the process dies here: nothing after it runs, the temporary stays behind
};
// A failed WRITE writes half the bytes first. Pass an empty function to restore normal writes.
void SetWriteFaultForTesting(std::function<WriteFault(WriteStep)> faultAt);

}  // namespace engine
