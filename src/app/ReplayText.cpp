// A replay's text: what Replay::Text writes and Replay::Parse reads back. Kept apart from the
// recorder and the players so that the parser can be fuzzed without the game.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string_view>

#include "app/Replay.h"

namespace {

constexpr const char* kMagic = "crumbleway replay 2";
// Tells a replay of another version from a file that is no replay at all: "crumbleway replay 1"
// starts with it and gets its own message in Parse.
constexpr std::string_view kAnyVersion = "crumbleway replay ";

// The shortest form of the value at `digits` significant digits. Nine digits bring back the same
// float and seventeen the same double, so what Parse reads equals what was recorded: 0.1f is
// written as 0.100000001. Even with seventeen digits, a sign and an exponent the text stays well
// below 40 characters.
[[nodiscard]] std::string Number(double value, int digits) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

// The one table of event words, used by Text to write and by Parse to recognise them, so the two
// cannot drift apart. QUIT has no word and gives null, which a caller must test for unless it
// passes one of the other six types.
[[nodiscard]] const char* EventName(engine::InputEvent::Type type) {
  using Type = engine::InputEvent::Type;
  switch (type) {
    case Type::POINTER_DOWN: return "down";
    case Type::POINTER_MOVE: return "move";
    case Type::POINTER_UP: return "up";
    case Type::BACK: return "back";
    case Type::PAUSE: return "pause";
    case Type::RESUME: return "resume";
    case Type::QUIT: break;
  }
  return nullptr;
}

// Decides for both directions whether two coordinates follow the event's word. A type added here
// changes what Text writes and what Parse demands.
[[nodiscard]] bool HasPosition(engine::InputEvent::Type type) {
  using Type = engine::InputEvent::Type;
  return type == Type::POINTER_DOWN || type == Type::POINTER_MOVE || type == Type::POINTER_UP;
}

// A whole number written in decimal digits only, from 0 to `max`.
[[nodiscard]] bool ParseWhole(const std::string& text, std::uint64_t max, std::uint64_t& out) {
  // The largest 64-bit number, 18446744073709551615, has 20 digits, so a longer text cannot be a
  // plain one.
  if (text.empty() || text.size() > 20) return false;
  // strtoull would skip leading blanks and accept a sign, turning "-1" into a huge number; letting
  // digits alone through rules that out.
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  // strtoull sets errno on overflow but does not clear it on success, so an old error would
  // otherwise refuse a good number.
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  // Twenty digits can still overflow, as 99999999999999999999 does, and errno catches that. On
  // failure `out` keeps its old value.
  if (errno != 0 || *end != '\0' || value > max) return false;
  out = value;
  return true;
}

// A decimal as the writer prints it ("-12.5", "1.5e-07"): no words such as "nan" or "inf", no
// hexadecimal, nothing around it; finite and within [min, max].
[[nodiscard]] bool ParseDecimal(const std::string& text, double min, double max, double& out) {
  if (text.empty() || text.size() > 40) return false;
  // Keeps the letters of "nan", "inf" and "0x" away from strtod, which would accept them. The
  // order of the characters is left to strtod: "1-2" passes here, but the parse stops at the minus
  // and the end test below refuses it.
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) return false;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < min || value > max) return false;
  out = value;
  return true;
}

// Accepts lower-case digits alone, or the word "none" in place of a hash. It looks at the form and
// compares with no file.
[[nodiscard]] bool IsHash(const std::string& text) {
  if (text == "none") return true;
  if (text.size() != 16) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Splits at runs of blanks and tabs, so the result holds no empty word; a blank line gives an
// empty list, which Parse relies on to skip it.
[[nodiscard]] std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string::npos) break;
    const std::size_t end = line.find_first_of(" \t", start);
    words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    at = end == std::string::npos ? line.size() : end;
  }
  return words;
}

// The text after the first `count` words of `line`, as it stands.
[[nodiscard]] std::string AfterWords(const std::string& line, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < count && at != std::string::npos; ++k) {
    at = line.find_first_not_of(" \t", at);
    if (at != std::string::npos) at = line.find_first_of(" \t", at);
  }
  if (at == std::string::npos) return {};
  at = line.find_first_not_of(" \t", at);
  return at == std::string::npos ? std::string() : line.substr(at);
}

// Some of what a file says, fit to be shown on one line of a terminal.
[[nodiscard]] std::string Printable(const std::string& text) {
  std::string out;
  // Control characters become '?', so that text from the file cannot move the cursor or break the
  // line when a message is printed. The cast keeps bytes above 0x7f from counting as negative and
  // thus as control characters.
  for (const char c : text.substr(0, 40)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return out;
}

}  // namespace

// The order of lines is part of the format: the header comes first and its screen line closes it,
// then for each frame whatever happened before it, the frame line itself and its state. Parse
// gathers steps until a frame line, so a step written after that line would land in the next
// frame.
std::string Replay::Text() const {
  std::string out = std::string(kMagic) + "\n";
  out += "seed " + std::to_string(seed) + "\n";
  out += "level " + std::to_string(level) + "\n";
  // Left out when zero, because Parse refuses "opened 0"; a missing line leaves the field as a
  // fresh Replay has it.
  if (openedLevel > 0) out += "opened " + std::to_string(openedLevel) + "\n";
  out += "tuning " + tuningHash + "\n";
  out += "levelfile " + levelHash + "\n";
  if (!assetFolder.empty()) out += "assets " + assetFolder + "\n";
  out += std::string("network ") + (network ? "on" : "off") + "\n";
  out += "screen " + Number(screen.x, 9) + " " + Number(screen.y, 9) + "\n";
  // The last size written. Frames of the same size add no screen line, and Parse carries the size
  // forward in the same way.
  engine::Vec2 shown = screen;
  std::uint64_t number = 0;
  for (const Frame& frame : frames) {
    // Frames count from 1 here, so that the number equals frames.size() in Parse just after that
    // frame was read.
    ++number;
    if (frame.screen.x != shown.x || frame.screen.y != shown.y) {
      shown = frame.screen;
      out += "screen " + Number(shown.x, 9) + " " + Number(shown.y, 9) + "\n";
    }
    for (const int opened : frame.opens) out += "open " + std::to_string(opened) + "\n";
    if (frame.dropTutorial) out += "notutorial\n";
    for (const engine::InputEvent& event : frame.events) {
      const char* name = EventName(event.type);
      // A QUIT event has no word and leaves no line in the text.
      if (name == nullptr) continue;
      out += name;
      if (HasPosition(event.type)) out += " " + Number(event.position.x, 9) + " " + Number(event.position.y, 9);
      out += "\n";
    }
    out += "frame " + Number(frame.dt, 17) + "\n";
    // Written after its frame line, because Parse accepts a state just for the frame it read last.
    if (const auto state = states.find(number); state != states.end())
      out += "state " + std::to_string(number) + " " + state->second + "\n";
  }
  // Without it a file cut short would read as a shorter game that parts from the recording.
  out += "end " + std::to_string(frames.size()) + "\n";
  return out;
}

// Gives an empty string on success and otherwise a reason fit to show. The object is reset first
// and filled as lines are read, so after a failure it holds part of a replay and should not be
// played.
std::string Replay::Parse(const std::string& text) {
  *this = Replay();
  std::size_t lineNumber = 0;
  std::size_t at = 0;
  // One line at a time, with the line end of any system.
  auto next = [&](std::string& line) {
    if (at >= text.size()) return false;
    const std::size_t end = text.find('\n', at);
    line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // A newline at the very end yields no further empty line, since the next call finds `at` at
    // the end of the text.
    at = end == std::string::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++lineNumber;
    return true;
  };
  // Puts the number of the line read last, counted from 1, in front of a message.
  auto on = [&lineNumber](const std::string& why) { return "line " + std::to_string(lineNumber) + ": " + why; };

  std::string line;
  // An empty text fails here too: next gives false, `line` stays empty and the answer is that it
  // is not a replay.
  if (!next(line) || line != kMagic) {
    if (line.rfind(kAnyVersion, 0) == 0)
      return "it is a replay of another version of the game (\"" + Printable(line) + "\"); this one reads \"" + kMagic +
             "\": record it again";
    return "it is not a replay (its first line is not \"" + std::string(kMagic) + "\")";
  }
  // The start names what the game began from; its screen line closes it.
  const std::set<std::string> needed{"seed", "level", "tuning", "levelfile", "network"};
  std::set<std::string> named;
  // Checked when the first screen line arrives. The optional words "opened" and "assets" are not
  // in `needed`, so their absence is no fault.
  auto headerFault = [&]() -> std::string {
    for (const std::string& word : needed)
      if (named.count(word) == 0) return on("the start of the replay has no " + word + " line before this one");
    return {};
  };
  // Collects what belongs to the coming frame. A frame line stores a copy and clears the steps but
  // leaves the screen, so a size holds until the next screen line.
  Frame pending;
  bool headerDone = false;
  bool ended = false;
  while (next(line)) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    if (ended) return on("the replay goes on after its end line");
    const std::string& word = words.front();
    const std::size_t values = words.size() - 1;
    std::uint64_t whole = 0;
    double x = 0, y = 0;
    const bool headerWord = needed.count(word) != 0 || word == "opened" || word == "assets";
    if (headerWord) {
      if (headerDone) return on(word + " belongs to the start of the replay, before its first screen line");
      // The insert both notes the word for headerFault and fails on a repeat, so a second "seed"
      // line cannot replace the first one.
      if (!named.insert(word).second) return on(word + " is given twice");
    }
    if (word == "seed") {
      if (values != 1 || !ParseWhole(words[1], UINT64_MAX, whole))
        return on("the seed is not a number from 0 to 18446744073709551615");
      seed = whole;
    } else if (word == "level") {
      if (values != 1 || !ParseWhole(words[1], 9999, whole)) return on("the level is not a level number from 0 to 9999");
      level = static_cast<int>(whole);
    } else if (word == "opened") {
      if (values != 1 || !ParseWhole(words[1], 10000, whole) || whole < 1)
        return on("opened needs a level number from 1 to 10000");
      openedLevel = static_cast<int>(whole);
    } else if (word == "tuning" || word == "levelfile") {
      if (values != 1 || !IsHash(words[1])) return on(word + " needs the file's hash (16 hexadecimal digits) or none");
      (word == "tuning" ? tuningHash : levelHash) = words[1];
    } else if (word == "assets") {
      if (values == 0) return on("assets needs a folder");
      // Taken from the line rather than from words[1], so that a folder name with blanks survives.
      assetFolder = AfterWords(line, 1);
    } else if (word == "network") {
      if (values != 1 || (words[1] != "on" && words[1] != "off")) return on("network needs on or off");
      network = words[1] == "on";
    } else if (word == "screen") {
      if (values != 2 || !ParseDecimal(words[1], 1, 16384, x) || !ParseDecimal(words[2], 1, 16384, y))
        return on("a screen needs a width and a height from 1 to 16384 pixels");
      pending.screen = {static_cast<float>(x), static_cast<float>(y)};
      // The first screen line is also the replay's starting size and ends the header; later ones
      // change just the coming frames.
      if (!headerDone) {
        if (const std::string fault = headerFault(); !fault.empty()) return fault;
        screen = pending.screen;
        headerDone = true;
      }
    } else if (!headerDone) {
      return on("the start of the replay has no screen line before this one");
    } else if (word == "frame") {
      if (values != 1 || !ParseDecimal(words[1], 0, 3600, x)) return on("a frame needs its step, from 0 to 3600 seconds");
      pending.dt = x;
      frames.push_back(pending);
      pending.events.clear();
      pending.opens.clear();
      pending.dropTutorial = false;
    } else if (word == "open") {
      if (values != 1 || !ParseWhole(words[1], 9999, whole) || whole < 1) return on("open needs a level number from 1 to 9999");
      pending.opens.push_back(static_cast<int>(whole));
    } else if (word == "notutorial") {
      if (values != 0) return on("notutorial takes no value");
      pending.dropTutorial = true;
    } else if (word == "state") {
      if (values < 2 || !ParseWhole(words[1], UINT64_MAX, whole)) return on("a state needs its frame and the state");
      // With three frames read, "state 3 ..." fits and "state 2 ..." is refused, which shows a
      // line lost, added or moved.
      if (whole != frames.size())
        return on("the state of frame " + words[1] + " comes after frame " + std::to_string(frames.size()));
      states[whole] = AfterWords(line, 2);
    } else if (word == "end") {
      if (values != 1 || !ParseWhole(words[1], UINT64_MAX, whole)) return on("end needs the number of frames");
      if (whole != frames.size())
        return on("the end line counts " + words[1] + " frames, but " + std::to_string(frames.size()) + " come before it");
      ended = true;
    } else {
      using Type = engine::InputEvent::Type;
      engine::InputEvent event;
      bool known = false;
      // QUIT is missing from this list because EventName gives null for it, and comparing a string
      // with null is undefined.
      for (const Type type : {Type::POINTER_DOWN, Type::POINTER_MOVE, Type::POINTER_UP, Type::BACK, Type::PAUSE, Type::RESUME})
        if (word == EventName(type)) {
          event.type = type;
          known = true;
        }
      if (!known) return on("\"" + Printable(word) + "\" is not a step of a replay");
      if (HasPosition(event.type)) {
        if (values != 2 || !ParseDecimal(words[1], -1e6, 1e6, x) || !ParseDecimal(words[2], -1e6, 1e6, y))
          return on(word + " needs a position x y, each within a million pixels");
        event.position = {static_cast<float>(x), static_cast<float>(y)};
      } else if (values != 0) {
        return on(word + " takes no value");
      }
      pending.events.push_back(event);
    }
  }
  if (!ended) {
    if (!headerDone) return "it stops at line " + std::to_string(lineNumber) + " before the start of the replay is complete";
    return "it is cut short: it stops at line " + std::to_string(lineNumber) + " after " + std::to_string(frames.size()) +
           " frames, without its end line";
  }
  // "end 0" after a good header agrees with the count, yet there would be nothing to play.
  if (frames.empty()) return "it holds no frame";
  return {};
}

// The latest state recorded at or before `frame`. With states at 3 and 7, frame 5 finds 7 as the
// first one beyond it and steps back to 3; frame 2 has nothing before it and gets the empty text.
// That text is static so that the returned reference stays valid.
const std::string& Replay::StateAfter(std::uint64_t frame) const {
  static const std::string kNone;
  auto next = states.upper_bound(frame);
  if (next == states.begin()) return kNone;
  return std::prev(next)->second;
}
