#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/JsonDepth.h"

namespace engine {
namespace {

// The nesting the JSON library itself sees, as the reference for the quick count.
int DepthOf(const nlohmann::json& value) {
  int deepest = 0;
  if (value.is_structured())
    for (const auto& child : value) deepest = std::max(deepest, DepthOf(child));
  return value.is_structured() ? deepest + 1 : 0;
}

std::string Arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string Objects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"k\":";
  text += "0";
  for (int i = 0; i < depth; ++i) text += "}";
  return text;
}

TEST(JsonDepth, CountsWhatTheParserWouldNestAndNothingInsideTexts) {
  const std::vector<std::string> texts = {
      "0",
      "\"[[[[\"",
      Arrays(kMaxJsonDepth),
      Arrays(kMaxJsonDepth + 1),
      Objects(kMaxJsonDepth),
      Objects(kMaxJsonDepth + 1),
      "{\"a\":[{\"b\":[[1,2],{\"c\":{}}]}],\"d\":[]}",
      // Brackets in keys and values, behind escaped quotes and backslashes, count for nothing.
      "[\"" + std::string(200, '[') + "\"]",
      "{\"" + std::string(200, '{') + "\":\"\\\"" + std::string(200, '[') + "\"}",
      "[\"\\\\\"," + Arrays(kMaxJsonDepth) + "]",
      "[\"\\\\\"," + Arrays(kMaxJsonDepth - 1) + "]",
      // Closing more than was opened does not buy depth later.
      Arrays(3) + "]]]" + Arrays(kMaxJsonDepth - 1),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 80));
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
      // Invalid JSON is refused by the parser anyway; only the count of what it would nest matters.
      continue;
    }
    EXPECT_EQ(NestsDeeperThan(text), DepthOf(parsed) > kMaxJsonDepth) << "depth " << DepthOf(parsed);
  }
  EXPECT_FALSE(NestsDeeperThan(Arrays(kMaxJsonDepth)));
  EXPECT_TRUE(NestsDeeperThan(Arrays(kMaxJsonDepth + 1)));
  EXPECT_TRUE(NestsDeeperThan(Arrays(3) + "]]]" + Arrays(kMaxJsonDepth + 1)));
  EXPECT_FALSE(NestsDeeperThan("[" + Arrays(3), 4));
  EXPECT_TRUE(NestsDeeperThan(std::string(100000, '[')));
}

}  // namespace
}  // namespace engine
