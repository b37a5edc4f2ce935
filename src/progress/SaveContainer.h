#pragma once

#include <optional>
#include <string>
#include <string_view>

// The data file's outer layer: a binary serialisation stream (little-endian) whose only object
// is one string. The form is fixed byte for byte, so a save written by any build of the game
// loads in every other.
//
//   00 | root id | header id -1 | major 1 | minor 0      stream header
//   06 | object id (= root id) | length | UTF-8 bytes    the string
//   0B                                                   end of stream
//
// The length is a 7-bit variable-length integer, low bits first, high bit set on every byte but
// the last: a text over 127 bytes (every real save) has a prefix of two bytes or more.

// `text` must be shorter than 2 GiB.
[[nodiscard]] std::string WriteStringContainer(std::string_view text);

struct ContainerRead {
  std::optional<std::string> text;
  std::string fault;  // why there is no text: names the first thing that is wrong
};

// Never reads past the end and allocates only once the length is known to fit in `bytes`.
[[nodiscard]] ContainerRead ReadStringContainer(std::string_view bytes);

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
[[nodiscard]] bool IsUtf8(std::string_view text);
