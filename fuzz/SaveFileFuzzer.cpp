// libFuzzer target: any bytes given to the save reader either load into values that write back
// to the same text, or are refused with a fault. Crashes, hangs, leaks, sanitizer reports and a
// length prefix that makes the reader allocate what the bytes cannot hold are bugs.
//
// The first byte picks the layer: 0 fuzzes the whole file; anything else wraps the rest as the
// file's text, so mutations of the JSON reach the JSON reader instead of breaking the length.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/Configure.h"
#include "progress/GameDataFields.h"
#include "progress/SaveContainer.h"

namespace {

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

// Only values the game itself could have written: nothing negative, stars 0 to 3, each level once.
void CheckFields(const GameDataFields& fields) {
  Require(fields.openedLevel >= 1 && fields.openedLevel <= kMaxSavedLevel);
  for (int value : {fields.playerCoin, fields.singleBreaker, fields.rowBreaker, fields.columnBreaker,
                    fields.rainbowBreaker, fields.ovenBreaker, fields.beginFiveMoves, fields.beginRainbow,
                    fields.beginBombBreaker})
    Require(value >= 0);
  std::set<int> levels;
  for (const LevelRecord& record : fields.levelStatistics) {
    Require(record.size() == 3);
    const int* level = FindInRecord(record, Configure::level_number);
    const int* score = FindInRecord(record, Configure::level_score);
    const int* star = FindInRecord(record, Configure::level_star);
    Require(level && score && star);
    Require(*level >= 1 && *level <= kMaxSavedLevel && levels.insert(*level).second);
    Require(*score >= 0 && *star >= 0 && *star <= kMostStars);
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
  // What the game would write from these values reads back as the same values and text, with
  // nothing left to repair.
  const std::string text = WriteGameDataJson(fields);
  GameDataFields reread;
  std::vector<std::string> repairs;
  Require(ReadGameDataJson(text, reread, fault, &repairs) && repairs.empty());
  Require(reread == fields);
  Require(WriteGameDataJson(reread) == text);
  return 0;
}
