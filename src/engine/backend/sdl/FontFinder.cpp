/*
 * Picks one outline font file for text, first at a fixed path, then by asking fontconfig through a
 * shell command. Find does the search and logs a missing font or a substitute. UiFontFile keeps
 * its answer, even an empty one, so the command is not run again on later calls.
 */
#include "engine/backend/sdl/FontFinder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr const char* kKnownPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

std::string Lower(std::string text) {
  // The unsigned char matters: tolower is undefined for negative values other than EOF, and
  // non-ASCII bytes are negative where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string RunForOutput(const char* command) {
  std::string output;
  FILE* pipe = popen(command, "r");
  // A command that cannot start looks like one that printed nothing; Find then reports that there
  // is no font.
  if (pipe == nullptr) return output;
  char buffer[512];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  pclose(pipe);
  return output;
}

bool IsOutlineFontFile(const std::string& path) {
  std::string lower = Lower(path);
  for (const char* ending : {".ttf", ".otf", ".ttc"})
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ending) == 0) return true;
  return false;
}

std::string Find() {
  if (FileExists(kKnownPath)) return kKnownPath;
  // fc-match answers every name with some font, so the family it picked is checked.
  std::string output = RunForOutput("fc-match -f '%{family}\\n%{file}' 'Comfortaa:bold' 2>/dev/null");
  // The family is on the first line and the file on the second. Without a newline both stay empty
  // and the check below fails.
  std::size_t newline = output.find('\n');
  std::string family = newline == std::string::npos ? std::string() : output.substr(0, newline);
  std::string file = newline == std::string::npos ? std::string() : output.substr(newline + 1);
  while (!file.empty() && (file.back() == '\n' || file.back() == '\r')) file.pop_back();
  if (file.empty() || !IsOutlineFontFile(file) || !FileExists(file)) {
    LogError(std::string("no font for text: ") + kKnownPath +
             " is missing (install fonts-comfortaa) and fontconfig offers no other; text will not be drawn");
    return {};
  }
  if (Lower(family).find("comfortaa") == std::string::npos)
    LogWarning(std::string("the UI font ") + kKnownPath + " is missing (install fonts-comfortaa); using " + file +
               " (" + family + ") instead");
  return file;
}

}  // namespace

const std::string& UiFontFile() {
  static const std::string file = Find();
  return file;
}

}  // namespace engine
