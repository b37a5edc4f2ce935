#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < min || value > max) return false;
  out = value;
  return true;
}

bool ParseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !(value >= 0) || value > 3600) return false;
  out = value;
  return true;
}

}  // namespace

const char* Usage() {
  return "usage: crumbleway [--level N] [--data-dir DIR] [--width W --height H]\n"
         "       crumbleway [--level N] --screenshot FILE.png [--after SECONDS] [--width W --height H]\n"
         "       crumbleway --headless --level N --seed S --random-moves K [--data-dir DIR]\n"
         "       crumbleway --check-level FILE.json ...\n"
         "       crumbleway --contact-sheet FILE.png\n"
         "       crumbleway --write-tiles DIR\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  CommandLine& o = parsed.options;
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      out = args[++i];
      return true;
    };
    std::string text;
    long long number = 0;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--level") {
      if (!value(text) || !ParseInt(text, 1, 9999, number)) return fail("--level needs a level number from 1 to 9999");
      o.level = static_cast<int>(number);
    } else if (arg == "--seed") {
      if (!value(text) || !ParseInt(text, 0, std::numeric_limits<long long>::max(), number))
        return fail("--seed needs a whole number of zero or more");
      o.seed = static_cast<std::uint64_t>(number);
      o.seedGiven = true;
    } else if (arg == "--random-moves") {
      if (!value(text) || !ParseInt(text, 0, 100000000, number)) return fail("--random-moves needs a count of moves");
      o.randomMoves = static_cast<int>(number);
    } else if (arg == "--screenshot") {
      if (!value(text)) return fail("--screenshot needs a file name");
      o.screenshot = text;
    } else if (arg == "--after") {
      if (!value(text) || !ParseSeconds(text, o.after)) return fail("--after needs seconds from 0 to 3600");
    } else if (arg == "--width" || arg == "--height") {
      if (!value(text) || !ParseInt(text, 64, 8192, number)) return fail(arg + " needs a size in pixels from 64 to 8192");
      (arg == "--width" ? o.width : o.height) = static_cast<int>(number);
    } else if (arg == "--data-dir") {
      if (!value(text)) return fail("--data-dir needs a folder");
      o.dataDir = text;
    } else if (arg == "--contact-sheet") {
      if (!value(text)) return fail("--contact-sheet needs a file name");
      o.contactSheet = text;
    } else if (arg == "--write-tiles") {
      if (!value(text)) return fail("--write-tiles needs a folder");
      o.writeTiles = text;
    } else if (arg == "--check-level") {
      o.checkLevelGiven = true;
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.checkLevel.push_back(args[++i]);
      if (o.checkLevel.empty()) return fail("--check-level needs at least one level file");
    } else {
      return fail("unknown argument \"" + arg + "\"");
    }
  }
  if (o.randomMoves && !o.headless) return fail("--random-moves runs headless: add --headless");
  if (o.headless && !o.randomMoves) return fail("--headless needs --random-moves K");
  return parsed;
}
