// libFuzzer target: any bytes given to the preference reader are read whole or refused with a
// fault that changes nothing; what is read writes out as a file that reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Prefs.h"

namespace {

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Prefs prefs("");  // no file: only the text is read
  prefs.SetInt("untouched", 7);
  const std::string fault = prefs.LoadText(text);
  if (!fault.empty()) {
    Require(prefs.GetInt("untouched") == 7);
    return 0;
  }
  // Texts that are not UTF-8 are written with replacement characters, so the first write may
  // differ from the input; from then on, writing and reading change nothing.
  const std::string written = prefs.ToText();
  engine::Prefs again("");
  Require(again.LoadText(written).empty());
  const std::string rewritten = again.ToText();
  engine::Prefs third("");
  Require(third.LoadText(rewritten).empty());
  Require(third.ToText() == rewritten);
  return 0;
}
