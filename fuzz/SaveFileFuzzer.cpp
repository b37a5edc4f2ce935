// libFuzzer target: any bytes given to the save reader either load into values that write back
// to the same text, or are refused with a fault. Crashes, hangs, leaks, sanitizer reports and a
// length prefix that makes the reader allocate what the bytes cannot hold are bugs.
//
// The first byte picks the layer: 0 fuzzes the whole file; anything else wraps the rest as the
// file's text, so mutations of the JSON reach the JSON reader instead of breaking the length.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/Configure.h"
#include "progress/GameDataFields.h"
#include "progress/SaveContainer.h"

namespace {

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

void CheckFields(const GameDataFields& fields) {
  Require(fields.openedLevel >= 1);
  for (const LevelRecord& record : fields.levelStatistics) {
    Require(record.size() == 3);
    Require(FindInRecord(record, Configure::level_number) && FindInRecord(record, Configure::level_score) &&
            FindInRecord(record, Configure::level_star));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string file = data[0] == 0 ? std::string(rest) : WriteStringContainer(rest);

  const ContainerRead read = ReadStringContainer(file);
  if (!read.text) {
    Require(!read.fault.empty());
    Require(data[0] == 0 || !IsUtf8(rest));  // our own container is refused only for its text
    return 0;
  }
  Require(read.text->size() < file.size());
  const ContainerRead again = ReadStringContainer(WriteStringContainer(*read.text));
  Require(again.text && *again.text == *read.text);

  GameDataFields fields;
  std::string fault;
  if (!ReadGameDataJson(*read.text, fields, fault)) {
    Require(!fault.empty());
    return 0;
  }
  CheckFields(fields);
  // What the game would write from these values reads back as the same values and text.
  const std::string text = WriteGameDataJson(fields);
  GameDataFields reread;
  Require(ReadGameDataJson(text, reread, fault));
  Require(reread == fields);
  Require(WriteGameDataJson(reread) == text);
  return 0;
}
