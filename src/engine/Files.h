#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

[[nodiscard]] bool FileExists(const std::string& path);

// Whole file, bytes as they are. Silent on failure so the caller can report it in its own
// terms; pass whyNot to learn what failed.
[[nodiscard]] std::optional<std::string> ReadFile(const std::string& path, std::string* whyNot = nullptr);

// Replaces the file through a temporary next to it (written, synced, renamed over), so a
// crash at any point leaves either the old or the new content. Logs and returns false on failure.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// Renames a damaged file to "<name>.corrupt-<timestamp>" so that nothing ever overwrites it
// before someone could look at it. Logs where it went, or why it could not.
bool MoveAside(const std::string& path);

// Creates the folder and its parents; true if it exists afterwards.
bool MakeDirs(const std::string& path);

enum class WriteStep { OPEN, WRITE, SYNC, RENAME };
enum class WriteFault {
  NONE,
  FAIL,   // the step reports an error, as a full disk would; WriteFileAtomic cleans up
  CRASH,  // the process dies here: nothing after it runs, the temporary stays behind
};
// A failed WRITE writes half the bytes first. Pass an empty function to restore normal writes.
void SetWriteFaultForTesting(std::function<WriteFault(WriteStep)> faultAt);

}  // namespace engine
