#include <gtest/gtest.h>

#include <string>

#include "app/RandomMovesCommand.h"

namespace {

// The summary line without its last field, the wall time.
std::string GameSummary(int level, std::uint64_t seed, int moves, int& exitCode) {
  testing::internal::CaptureStdout();
  exitCode = RunRandomMoves(level, seed, moves);
  std::string line = testing::internal::GetCapturedStdout();
  return line.substr(0, line.rfind(", wall time"));
}

TEST(RandomMoves, PlaysTheDebugLevelWithEveryCheckHoldingAndRepeatsItselfForASeed) {
  int first = -1, second = -1;
  const std::string once = GameSummary(999, 1, 400, first);
  const std::string again = GameSummary(999, 1, 400, second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(once, again);
  EXPECT_NE(once.find("level 999: 400 moves"), std::string::npos) << once;
}

TEST(RandomMoves, ALevelThatCannotBeOpenedIsReported) {
  int exitCode = -1;
  testing::internal::CaptureStderr();
  const std::string summary = GameSummary(4321, 1, 10, exitCode);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(exitCode, 2);
  EXPECT_EQ(summary, "");
  EXPECT_NE(errors.find("level 4321"), std::string::npos) << errors;
}

}  // namespace
