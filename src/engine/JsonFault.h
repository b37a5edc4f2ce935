#pragma once

#include <string>
#include <string_view>

namespace engine {

// Why `text` is not JSON, for a person fixing the file by hand: "the file is empty", or
// "the file is not valid JSON: line 3, column 7: …". Only for text that failed to parse.
[[nodiscard]] std::string JsonFault(std::string_view text);

}  // namespace engine
