#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "progress/SaveContainer.h"

namespace {

struct Vector {
  std::string text;
  std::string bytes;
};

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// Texts and the exact bytes another program's serializer wrote for them.
std::vector<Vector> WrittenElsewhere() {
  const auto path = std::filesystem::path(__FILE__).parent_path() / "data" / "string_container_vectors.json";
  const std::optional<std::string> text = engine::ReadFile(path.string());
  EXPECT_TRUE(text) << path;
  const auto document = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
  std::vector<Vector> vectors;
  for (const auto& entry : document.value("vectors", nlohmann::json::array()))
    vectors.push_back({entry.at("text").get<std::string>(), FromHex(entry.at("hex").get<std::string>())});
  EXPECT_GE(vectors.size(), 3u);
  return vectors;
}

TEST(SaveContainer, WritesAndReadsTheBytesAnotherSerializerWrites) {
  for (const Vector& v : WrittenElsewhere()) {
    SCOPED_TRACE(v.text);
    EXPECT_EQ(WriteStringContainer(v.text), v.bytes);
    const ContainerRead read = ReadStringContainer(v.bytes);
    ASSERT_TRUE(read.text) << read.fault;
    EXPECT_EQ(*read.text, v.text);
  }
}

TEST(SaveContainer, LongTextsCarryTheirLengthInGroupsOfSevenBitsLowFirst) {
  struct Case {
    std::size_t length;
    std::string prefix;
  };
  const Case cases[] = {{127, "\x7f"},
                        {128, std::string("\x80\x01")},
                        {300, std::string("\xac\x02")},
                        {16383, std::string("\xff\x7f")},
                        {16384, std::string("\x80\x80\x01")},
                        {2097152, std::string("\x80\x80\x80\x01")}};
  // The record up to the length, as every vector has it.
  const std::string head = WrittenElsewhere().front().bytes.substr(0, 22);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string text(c.length, 'a');
    text.replace(0, 4, "\xc3\xa9\xc3\xa9");  // a multi-byte start counts bytes, not letters
    const std::string bytes = WriteStringContainer(text);
    EXPECT_EQ(bytes, head + c.prefix + text + "\x0b");
    const ContainerRead read = ReadStringContainer(bytes);
    ASSERT_TRUE(read.text) << read.fault;
    EXPECT_EQ(*read.text, text);
  }
}

TEST(SaveContainer, EveryCutShortStreamIsRefusedWithoutReadingPastItsEnd) {
  // The 22-byte head, a two-byte length and the end mark: every cut lands somewhere new.
  const std::string bytes = WriteStringContainer(std::string(200, 'x'));
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    SCOPED_TRACE(size);
    // A copy of exactly `size` bytes, so the sanitizer sees any read beyond it.
    const std::vector<char> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
    const ContainerRead read = ReadStringContainer(std::string_view(cut.data(), cut.size()));
    EXPECT_FALSE(read.text);
    EXPECT_FALSE(read.fault.empty());
  }
}

}  // namespace
