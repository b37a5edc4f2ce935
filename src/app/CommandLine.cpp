/*
 * Turns the program's arguments into a CommandLine, or into one error message for the first thing
 * wrong. ParseCommandLine works in two passes: a loop reads each option with its value and checks
 * it alone, then the checks after the loop look at how the options fit together. The set of given
 * option names links the two, serving first to catch repeats and then to compare against what the
 * chosen way of running reads. Usage holds the help text, whose ranges and defaults are written by
 * hand and have to be kept in step with the parser.
 */
#include "app/CommandLine.h"

#include "app/BotCommand.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

namespace {

// Takes a whole decimal number between min and max, both included, and leaves `out` alone when it
// returns false. As strtoll does, it lets leading spaces and a sign through, so "+7" reads as 7.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  if (text.empty()) return false;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would
  // otherwise refuse a good number.
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  // `end` has to reach the end of the text: "12x" stops at the x and is refused, as is "abc",
  // where nothing was read.
  if (errno != 0 || *end != '\0' || value < min || value > max) return false;
  out = value;
  return true;
}

// The floating-point twin of ParseInt with a fixed range of 0 to 3600; fractions and exponents are
// accepted, so "1.5" and "1e3" both pass.
bool ParseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // Written as !(value >= 0) because strtod also reads "nan", for which `value < 0` would be false
  // and let it through. "inf" falls to the upper limit.
  if (errno != 0 || *end != '\0' || !(value >= 0) || value > 3600) return false;
  out = value;
  return true;
}

// The pictures are always PNG data, so any other name would lie about what the file holds.
bool NamesAPng(const std::string& file) {
  // A bare ".png" has no name before its ending and is refused; the test also keeps the
  // subtraction below from wrapping on shorter names.
  if (file.size() <= 4) return false;
  std::string ending = file.substr(file.size() - 4);
  // Lowers ASCII letters only, whatever the locale, so "A.PNG" passes too.
  for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ending == ".png";
}

// The options each way of running reads; anything else given with it would be ignored.
struct Mode {
  // How the closing "has no use with" message names this way of running.
  const char* name;
  std::set<std::string> reads;
};

}  // namespace

const char* Usage() {
  return "usage: crumbleway [--level N [--watch] | --map] [--seed S] [--data-dir DIR] [--width W --height H]\n"
         "                  [--offline] [--record FILE]\n"
         "       crumbleway [--level N | --map] [--seed S] [--data-dir DIR] --screenshot FILE.png [--after SECONDS]\n"
         "                  [--width W --height H] [--offline]\n"
         "       crumbleway --headless [--level N] [--seed S] --random-moves K [--data-dir DIR] [--record FILE]\n"
         "       crumbleway --bot LEVEL... [--policy random|greedy|search] [--games N] [--seed S] [--jobs J]\n"
         "                  [--rollouts N] [--report DIR] [--record FILE]\n"
         "       crumbleway --replay FILE [--headless]\n"
         "       crumbleway --check-level [--json] FILE.json ...\n"
         "       crumbleway [--contact-sheet FILE.png] [--write-tiles DIR]\n"
         "       any of these with [--verbose]\n"
         "\n"
         "  --level N           start on level N (1-9999; 999 is the debug level) instead of the title\n"
         "  --map               start on the level map instead of the title\n"
         "  --watch             with --level: build the level anew whenever its file or the tuning\n"
         "                      file changes on disk; a file that does not load leaves the last good\n"
         "                      board, with the reason on screen and on stderr\n"
         "  --seed S            play the game that seed S gives (a number of 0 or more); without it\n"
         "                      every launch draws a new one from the clock\n"
         "  --data-dir DIR      keep progress and settings in DIR instead of the user's folder; one game\n"
         "                      at a time keeps them there (a second one on the folder keeps nothing)\n"
         "  --offline           play as if there were no network: no ads are asked for or shown\n"
         "  --verbose           also print what happens along the way (ads loading, the renderer),\n"
         "                      not only warnings and errors; with any other option\n"
         "  --width W           window or picture width in pixels (64-8192), given with --height\n"
         "  --height H          window or picture height in pixels (64-8192), given with --width\n"
         "  --screenshot FILE   draw without a display and write the frame reached to FILE (.png)\n"
         "  --after SECONDS     game time to play before the screenshot (0-3600, default 2)\n"
         "  --headless          run without drawing (with --random-moves or --replay)\n"
         "  --random-moves K    play K random legal moves (default level 999), check the board after\n"
         "                      each, and print a summary line with the seed\n"
         "  --bot LEVEL...      play each level (each named once) headless with a policy and print how\n"
         "                      hard it is\n"
         "  --policy P          the bot's moves: random, greedy (targets, then specials, then score) or\n"
         "                      search (the five moves greedy rates highest, each played out by greedy\n"
         "                      rollouts on refills of their own); default random\n"
         "  --games N           games per level (1-1000000, default 100; at most 1000000 in all)\n"
         "  --jobs J            games played at once (1-1024, default one per core); the report is the\n"
         "                      same whatever J\n"
         "  --rollouts N        rollouts per candidate move for --policy search (1-1000, default 4)\n"
         "  --report DIR        write report.json, report.csv, pass_rate.png and moves_left.png into DIR\n"
         "  --record FILE       write a replay of the game (window, --headless, or --bot with one level\n"
         "                      and --games 1): the seed, the level and every input with its frame\n"
         "  --replay FILE       play a replay back frame for frame, in the window or with --headless,\n"
         "                      and say where the game first differs from it\n"
         "  --check-level F...  load each level file as the game would, print one line per level (ok\n"
         "                      or why it is refused, and its warnings); exit 1 if any is refused\n"
         "  --json              with --check-level: print each level's full summary as JSON instead\n"
         "  --contact-sheet F   draw every sprite and effect on one page, written to F (.png)\n"
         "  --write-tiles DIR   write the level editor's tile pictures into DIR\n"
         "  --help, -h          print this help\n";
}

// On failure `error` is set and the options hold whatever was read up to then, so the error has to
// be looked at before the options are used.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  CommandLine& o = parsed.options;
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  // Holds each option once under its long name, without its values.
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Both spellings become one, so "-h --help" counts as a repeat.
    const std::string arg = args[i] == "-h" ? "--help" : args[i];
    // Takes the next argument as this option's value and moves `i` past it. An argument starting
    // with "--" is left as the next option, so "--level --map" reports a missing number; a single
    // dash is taken, and "-5" is then refused by the range check.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      out = args[++i];
      return true;
    };
    if (!given.insert(arg).second && arg.rfind("--", 0) == 0) return fail(arg + " is given more than once");
    std::string text;
    long long number = 0;
    if (arg == "--help") {
      // Reading goes on after this, so a malformed option elsewhere on the line is still reported
      // instead of the help.
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--offline") {
      o.offline = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--json") {
      o.json = true;
    } else if (arg == "--map") {
      o.map = true;
    } else if (arg == "--watch") {
      o.watch = true;
    } else if (arg == "--level") {
      if (!value(text) || !ParseInt(text, 1, 9999, number)) return fail("--level needs a level number from 1 to 9999");
      o.level = static_cast<int>(number);
    } else if (arg == "--seed") {
      // The text is read as a signed number, so the largest seed that can be given is the signed
      // 64-bit maximum, although the seed is stored unsigned.
      if (!value(text) || !ParseInt(text, 0, std::numeric_limits<long long>::max(), number))
        return fail("--seed needs a whole number of zero or more");
      o.seed = static_cast<std::uint64_t>(number);
      // Zero is a valid seed, so the value alone could not tell whether one was given.
      o.seedGiven = true;
    } else if (arg == "--random-moves") {
      if (!value(text) || !ParseInt(text, 0, 100000000, number)) return fail("--random-moves needs a count of moves");
      o.randomMoves = static_cast<int>(number);
    } else if (arg == "--screenshot") {
      if (!value(text)) return fail("--screenshot needs a file name");
      if (!NamesAPng(text)) return fail("cannot write the screenshot " + text + ": it is a PNG picture, name it FILE.png");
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
      if (!NamesAPng(text)) return fail("cannot write the contact sheet " + text + ": it is a PNG picture, name it FILE.png");
      o.contactSheet = text;
    } else if (arg == "--write-tiles") {
      if (!value(text)) return fail("--write-tiles needs a folder");
      o.writeTiles = text;
    } else if (arg == "--bot") {
      o.botGiven = true;
      // Compares numbers, not their spelling, so "7 07" is caught as a repeat.
      std::set<long long> named;
      // Takes level numbers up to the next option or the end of the line; the value helper is not
      // used because running out of numbers is how the list ends.
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
        if (!ParseInt(args[i + 1], 1, 9999, number))
          return fail("--bot needs level numbers from 1 to 9999, not \"" + args[i + 1] + "\"");
        // Its games would be the same games again, counted twice in its line of the report.
        if (!named.insert(number).second) return fail("--bot names level " + args[i + 1] + " more than once");
        o.bot.push_back(static_cast<int>(number));
        ++i;
      }
      if (o.bot.empty()) return fail("--bot needs at least one level number");
    } else if (arg == "--policy") {
      if (!value(text) || (text != "random" && text != "greedy" && text != "search"))
        return fail("--policy needs random, greedy or search");
      o.policy = text;
    } else if (arg == "--games") {
      if (!value(text) || !ParseInt(text, 1, 1000000, number)) return fail("--games needs a count from 1 to 1000000");
      o.games = static_cast<int>(number);
    } else if (arg == "--jobs") {
      // 0, which BotOptions reads as one job per core, cannot be typed; leaving the option out is
      // the way to the default.
      if (!value(text) || !ParseInt(text, 1, 1024, number)) return fail("--jobs needs a count from 1 to 1024");
      o.jobs = static_cast<int>(number);
    } else if (arg == "--rollouts") {
      if (!value(text) || !ParseInt(text, 1, 1000, number)) return fail("--rollouts needs a count from 1 to 1000");
      o.rollouts = static_cast<int>(number);
    } else if (arg == "--report") {
      if (!value(text)) return fail("--report needs a folder");
      o.report = text;
    } else if (arg == "--record") {
      if (!value(text)) return fail("--record needs a file name");
      o.record = text;
    } else if (arg == "--replay") {
      if (!value(text)) return fail("--replay needs a replay file");
      o.replay = text;
    } else if (arg == "--check-level") {
      o.checkLevelGiven = true;
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.checkLevel.push_back(args[++i]);
      if (o.checkLevel.empty()) return fail("--check-level needs at least one level file");
    } else {
      // Also reached by a word left over after an option has taken its value, such as the 6 in
      // "--level 5 6".
      return fail("unknown argument \"" + args[i] + "\"");
    }
  }
  // Help skips the checks on combinations below, so "--help --width 100" is accepted.
  if (o.help) return parsed;
  // Each count is 0 or 1, so they differ when just one of the two was given.
  if (given.count("--width") != given.count("--height")) return fail("--width and --height are given together");
  // These pairs are refused here because the window's list below holds all of these options and
  // would let them through together.
  if (o.map && o.level) return fail("--map and --level each choose the first screen: give one of them");
  if (o.map && o.record) return fail("--record plays back from the title or a level: leave out --map");
  if (o.watch && !o.level) return fail("--watch reloads a level: give it with --level N");
  if (o.watch && o.record) return fail("--watch and --record: a replay cannot hold the files' changes; give one of them");

  // Each way of running and what it reads; --seed is read by all, so a run can always be repeated.
  const Mode play{"a window",
                  {"--level", "--map", "--seed", "--data-dir", "--width", "--height", "--offline", "--record", "--watch"}};
  const Mode screenshot{"--screenshot", {"--screenshot", "--after", "--level", "--map", "--seed", "--data-dir",
                                         "--width", "--height", "--offline"}};
  const Mode soak{"--headless", {"--headless", "--random-moves", "--level", "--seed", "--data-dir", "--record"}};
  const Mode bot{"--bot",
                 {"--bot", "--policy", "--games", "--seed", "--jobs", "--rollouts", "--report", "--record"}};
  const Mode replay{"--replay", {"--replay", "--headless"}};
  const Mode check{"--check-level", {"--check-level", "--json", "--seed"}};
  const Mode art{"--contact-sheet or --write-tiles", {"--contact-sheet", "--write-tiles", "--seed"}};
  // The first match wins, so the order matters: "--replay FILE --headless" has to reach replay
  // before the --headless test, which would make it a soak. Each branch is a named Mode, so the
  // reference binds to a local that lives to the end of the function.
  const Mode& mode = o.checkLevelGiven                  ? check
                     : o.botGiven                       ? bot
                     : o.replay                         ? replay
                     : o.headless || o.randomMoves      ? soak
                     : o.contactSheet || o.writeTiles   ? art
                     : o.screenshot                     ? screenshot
                                                        : play;
  if (o.randomMoves && !o.headless) return fail("--random-moves runs headless: add --headless");
  // Runs before the table check so that a lone --headless is told what it lacks. With --bot it
  // passes here and is refused by the loop below, as --bot does not read it.
  if (o.headless && !o.randomMoves && !o.replay && !o.botGiven) return fail("--headless needs --random-moves K");
  // --games is limited per level, this limits the product: 3 levels of 400000 make 1200000 and are
  // refused. The cast comes before the multiplication because 9999 levels of 1000000 would not fit
  // in 32 bits.
  if (o.botGiven && static_cast<long long>(o.bot.size()) * o.games > kMostBotGames)
    return fail("--bot plays at most " + std::to_string(kMostBotGames) + " games in all, not " +
                std::to_string(o.bot.size()) + " levels of " + std::to_string(o.games));
  if (o.botGiven && o.record && (o.bot.size() != 1 || o.games != 1))
    return fail("--record with --bot records one game: give one level and --games 1");
  // The set is sorted, so the option reported is the first by name, not the first typed: "--bot 5
  // --width 100 --height 100" complains about --height.
  for (const std::string& option : given) {
    if (mode.reads.count(option) != 0 || option == "--verbose") continue;
    // Options that belong to a single way of running name the option they need, which helps more
    // than saying they have no use with the mode that was picked without it.
    if (option == "--after") return fail("--after needs --screenshot");
    if (option == "--json") return fail("--json needs --check-level");
    if (option == "--policy" || option == "--games" || option == "--jobs" || option == "--rollouts" ||
        option == "--report")
      return fail(option + " needs --bot");
    // What is left can be read by some other way of running, or chooses one that lost to an
    // earlier match above: "--bot 5 --offline" ends here.
    return fail(option + " has no use with " + mode.name);
  }
  return parsed;
}
