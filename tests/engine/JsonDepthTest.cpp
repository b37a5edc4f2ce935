#include <gtest/gtest.h>

#include <algorithm>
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

// What the library builds, counted: every object's members, the largest object and array.
void CountOf(const nlohmann::json& value, JsonSize& size) {
  if (value.is_object()) {
    size.keys += value.size();
    size.largestObject = std::max(size.largestObject, value.size());
  } else if (value.is_array()) {
    size.largestArray = std::max(size.largestArray, value.size());
  }
  if (value.is_structured())
    for (const auto& child : value) CountOf(child, size);
}

TEST(JsonDepth, MeasuresWhatTheParserWouldBuildAndNothingInsideTexts) {
  const std::vector<std::string> texts = {
      "0", "[]", "{}", "[[],[[]],{}]", " { \"a\" : [ 1 , 2 , 3 ] , \"b\" : { } } ",
      "{\"a\":{\"b\":{\"c\":1,\"d\":2},\"e\":[{},{},{\"f\":[1,[2,3]]}]}}",
      // Commas, brackets and quotes in keys and texts count for nothing.
      "{\"a,b\":\"[1,2],{\\\"x\\\":3}\",\"c\":[\",\",\"\\\\\",\"}\"]}",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const nlohmann::json parsed = nlohmann::json::parse(text);
    JsonSize expected;
    CountOf(parsed, expected);
    const JsonSize measured = MeasureJson(text);
    EXPECT_EQ(measured.depth, DepthOf(parsed));
    EXPECT_EQ(measured.keys, expected.keys);
    EXPECT_EQ(measured.largestObject, expected.largestObject);
    EXPECT_EQ(measured.largestArray, expected.largestArray);
  }
  EXPECT_EQ(MeasureJson(Arrays(10), 4).depth, 5) << "measuring stops past the limit";
}

}  // namespace
}  // namespace engine
