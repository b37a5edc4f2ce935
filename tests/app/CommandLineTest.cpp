/*
 * Checks the command line parser through its results alone. Each parsing test hands
 * ParseCommandLine a list of words and reads the error text, which is empty for an accepted line,
 * before it trusts the options. Accepted and refused lines have a test each, the help text from
 * Usage is checked against itself, and the last test pins the limits of --bot together with their
 * wording.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLine, ReadsEveryModeTheToolsUse) {
  auto soak = ParseCommandLine({"--headless", "--level", "999", "--seed", "1", "--random-moves", "10000"});
  // A refused line ends the test here, since its options would tell nothing.
  ASSERT_EQ(soak.error, "");
  EXPECT_EQ(soak.options.level, 999);
  EXPECT_EQ(soak.options.seed, 1u);
  EXPECT_EQ(soak.options.randomMoves, 10000);

  auto shot = ParseCommandLine(
      {"--level", "3", "--screenshot", "shot.PNG", "--after", "2.5", "--width", "360", "--height", "640", "--seed", "9"});
  ASSERT_EQ(shot.error, "");
  EXPECT_EQ(shot.options.seed, 9u);
  EXPECT_TRUE(shot.options.seedGiven);
  EXPECT_EQ(shot.options.screenshot, "shot.PNG");
  EXPECT_DOUBLE_EQ(shot.options.after, 2.5);
  EXPECT_EQ(shot.options.width, 360);

  auto map = ParseCommandLine({"--map", "--screenshot", "map.png"});
  ASSERT_EQ(map.error, "");
  EXPECT_TRUE(map.options.map);
  // Without --level the level tests false, and since "--level 0" is refused, that cannot be
  // mistaken for a chosen level.
  EXPECT_FALSE(map.options.level);

  auto check = ParseCommandLine({"--json", "--check-level", "a.json", "b.json"});
  ASSERT_EQ(check.error, "");
  EXPECT_EQ(check.options.checkLevel, (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_TRUE(check.options.json);

  auto art = ParseCommandLine({"--contact-sheet", "sheet.png", "--write-tiles", "assets/levels/tiles"});
  ASSERT_EQ(art.error, "");
  EXPECT_EQ(art.options.contactSheet, "sheet.png");
  EXPECT_EQ(art.options.writeTiles, "assets/levels/tiles");
}

TEST(CommandLine, RefusesWhatMakesNoSense) {
  // Each row is a whole command line with one thing wrong: a value missing, malformed or out of
  // range, an option without the mode it belongs to, one given twice, or two modes at once. The
  // twenty nines exceed even an unsigned 64-bit number.
  const std::vector<std::vector<std::string>> bad = {
      {"--level"},
      {"--level", "0"},
      {"--level", "12x"},
      {"--level", "99999999999999999999"},
      {"--seed", "-1"},
      {"--after", "-2"},
      {"--after", "nan"},
      {"--width", "10"},
      {"--screenshot", "--level"},
      {"--check-level"},
      {"--write-tiles"},
      {"--write-tiles", "--contact-sheet"},
      {"--random-moves", "5"},
      {"--headless"},
      {"--frobnicate"},
      {"--after", "2"},
      {"--width", "300"},
      {"--level", "1", "--level", "2"},
      {"--screenshot", "shot.jpg"},
      {"--screenshot", ".png"},
      {"--contact-sheet", "sheet"},
      {"--json"},
      {"--check-level", "a.json", "--level", "2"},
      {"--map", "--level", "2"},
      {"--headless", "--random-moves", "5", "--map"},
      {"--headless", "--random-moves", "3", "--screenshot", "shot.png"},
  };
  for (const auto& args : bad) {
    std::string line;
    for (const std::string& arg : args) line += arg + " ";
    EXPECT_NE(ParseCommandLine(args).error, "") << line;
  }
}

TEST(CommandLine, EveryOptionTheHelpExplainsIsInAUsageLine) {
  const std::string help = Usage();
  // The usage lines end at the first blank line; the explanations searched below start there.
  const std::size_t blank = help.find("\n\n");
  ASSERT_NE(blank, std::string::npos);
  const std::string usage = help.substr(0, blank);
  std::size_t at = blank;
  int explained = 0;
  while ((at = help.find("\n  --", at)) != std::string::npos) {
    // Steps over the newline and the two spaces onto the dashes: a match at 10 puts the name at
    // 13. It also keeps the next search from finding the same line again.
    at += 3;
    const std::string option = help.substr(at, help.find_first_of(" ,\n", at) - at);
    if (option == "--help") continue;
    ++explained;
    const std::size_t found = usage.find(option);
    // The character behind the match tells a whole name from the start of a longer one.
    const char after = found == std::string::npos ? '\0' : usage[found + option.size()];
    EXPECT_TRUE(found != std::string::npos && (after == ' ' || after == ']' || after == '\n')) << option;
  }
  // Without this, a changed help layout that matches nothing would pass with no option checked.
  EXPECT_GT(explained, 20);
}

TEST(CommandLine, TheBotPlaysEachLevelOnceAndWithinItsCeiling) {
  std::vector<std::string> thousands{"--bot"};
  // 3000 levels of 1000000 games make 3000000000, more than a signed 32-bit number holds, so the
  // ceiling must hold for such products too.
  for (int level = 1; level <= 3000; ++level) thousands.push_back(std::to_string(level));
  thousands.insert(thousands.end(), {"--games", "1000000"});
  struct Case {
    std::vector<std::string> args;
    const char* says;  // empty: accepted
  };
  // Two levels of 500001 games make 1000002 and are refused, while two of 500000 reach the ceiling
  // exactly and pass. Levels are compared as numbers, so 07 repeats 7, but the message quotes it
  // as typed.
  const Case cases[] = {
      {thousands, "--bot plays at most 1000000 games in all, not 3000 levels of 1000000"},
      {{"--bot", "1", "2", "--games", "500001"}, "--bot plays at most 1000000 games in all"},
      {{"--bot", "1", "2", "--games", "500000"}, ""},
      {{"--bot", "2", "2"}, "--bot names level 2 more than once"},
      {{"--bot", "7", "3", "07"}, "--bot names level 07 more than once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size() > 6 ? "thousands of levels" : c.args[1] + " " + c.args[2]);
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    if (*c.says == '\0') {
      EXPECT_EQ(parsed.error, "");
    } else {
      EXPECT_NE(parsed.error.find(c.says), std::string::npos) << parsed.error;
    }
  }
}
