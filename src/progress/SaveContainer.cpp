/*
 * Frames one string as a byte stream and takes it apart again. The writer appends header, string
 * record and end marker in a single pass; the reader walks the same order through a Cursor and
 * returns at the first mismatch, with a fault worded to follow a subject such as the file's name.
 * The text is copied out only after the length, the UTF-8 check and the end marker have passed, so
 * a result holds either text or a fault.
 */
#include "progress/SaveContainer.h"

#include <cassert>
#include <cstdint>
#include <limits>

namespace {

constexpr unsigned char kStreamHeader = 0x00;
constexpr unsigned char kStringRecord = 0x06;
constexpr unsigned char kStreamEnd = 0x0B;
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kNoHeader = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr int kMaxLengthBytes = 5;  // 7 bits each cover the 31 bits of a non-negative int32

// Shifting an unsigned copy puts the low byte first on any machine: 1 becomes 01 00 00 00 and -1
// becomes FF FF FF FF.
void PutInt32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((bits >> shift) & 0xFF);
}

// Reads forward through the bytes; every read says whether the bytes were there.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  bool Byte(unsigned char& out) {
    if (remaining() < 1) return false;
    out = static_cast<unsigned char>(bytes_[position_++]);
    return true;
  }

  bool Int32(std::int32_t& out) {
    if (remaining() < 4) return false;
    std::uint32_t bits = 0;
    // The inner cast to unsigned char matters: a byte of 0x80 or more held in a signed char would
    // sign-extend and set every higher bit.
    for (int i = 0; i < 4; ++i)
      bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[position_ + i])) << (8 * i);
    position_ += 4;
    out = static_cast<std::int32_t>(bits);
    return true;
  }

  // Only call with n <= remaining().
  std::string_view Take(std::size_t n) {
    // substr clamps an oversized n but the position does not, so remaining() would wrap to a huge
    // value and later bounds checks would pass.
    const std::string_view part = bytes_.substr(position_, n);
    position_ += n;
    return part;
  }

  [[nodiscard]] std::size_t remaining() const { return bytes_.size() - position_; }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

ContainerRead Fault(std::string why) { return {std::nullopt, std::move(why)}; }

std::string Hex(unsigned char byte) {
  const char* digits = "0123456789abcdef";
  return std::string("0x") + digits[byte >> 4] + digits[byte & 0xF];
}

}  // namespace

std::string WriteStringContainer(std::string_view text) {
  assert(text.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
  std::string out;
  // The frame adds at most 28 bytes (17 of header, 5 before the length, up to 5 of length, 1 end
  // marker), so the appends never reallocate.
  out.reserve(text.size() + 32);
  out += static_cast<char>(kStreamHeader);
  PutInt32(out, kRootId);
  PutInt32(out, kNoHeader);
  PutInt32(out, kMajorVersion);
  PutInt32(out, kMinorVersion);
  out += static_cast<char>(kStringRecord);
  PutInt32(out, kRootId);
  // 300 becomes AC 02: its low seven bits, 2C, with the high bit set, then 300 >> 7 = 2. The exit
  // sits inside the loop so that an empty text still writes one 00 byte.
  for (std::uint32_t length = static_cast<std::uint32_t>(text.size());; length >>= 7) {
    const auto low = static_cast<unsigned char>(length & 0x7F);
    if (length < 0x80) {
      out += static_cast<char>(low);
      break;
    }
    out += static_cast<char>(low | 0x80);
  }
  out.append(text);
  out += static_cast<char>(kStreamEnd);
  return out;
}

ContainerRead ReadStringContainer(std::string_view bytes) {
  Cursor in(bytes);
  unsigned char record = 0;
  if (!in.Byte(record)) return Fault("is empty");
  if (record != kStreamHeader) return Fault("does not start with a stream header (first byte " + Hex(record) + ")");
  std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor))
    return Fault("ends inside the stream header");
  if (headerId != kNoHeader || major != kMajorVersion || minor != kMinorVersion)
    return Fault("has a stream header of another kind (version " + std::to_string(major) + "." +
                 std::to_string(minor) + ", header id " + std::to_string(headerId) + ")");

  if (!in.Byte(record)) return Fault("ends after the stream header");
  if (record != kStringRecord) return Fault("holds a record of type " + Hex(record) + " where the string belongs");
  std::int32_t objectId = 0;
  if (!in.Int32(objectId)) return Fault("ends inside the string record");
  // Any root id is accepted, not just the writer's 1, as long as the string carries the same one.
  if (objectId != rootId)
    return Fault("holds a string with object id " + std::to_string(objectId) + ", not the root id " +
                 std::to_string(rootId));

  // Five groups of 7 bits can carry 35, so a 64-bit total keeps an oversized length intact for the
  // limit check below instead of dropping its top bits.
  std::uint64_t length = 0;
  for (int i = 0;; ++i) {
    if (i == kMaxLengthBytes) return Fault("has a string length longer than five bytes");
    unsigned char part = 0;
    if (!in.Byte(part)) return Fault("ends inside the string length");
    length |= static_cast<std::uint64_t>(part & 0x7F) << (7 * i);
    if ((part & 0x80) == 0) break;
  }
  if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
    return Fault("has a string length beyond 2 GiB");
  // Checked before anything is allocated: a damaged prefix must not ask for gigabytes.
  if (length > in.remaining())
    return Fault("claims a string of " + std::to_string(length) + " bytes where only " +
                 std::to_string(in.remaining()) + " follow");
  const std::string_view text = in.Take(static_cast<std::size_t>(length));
  if (!IsUtf8(text)) return Fault("holds text that is not UTF-8");

  if (!in.Byte(record)) return Fault("ends without the end-of-stream record");
  if (record != kStreamEnd) return Fault("has a record of type " + Hex(record) + " after the string");
  if (in.remaining() != 0) return Fault("goes on for " + std::to_string(in.remaining()) + " bytes after its end");
  return {std::string(text), {}};
}

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    std::uint32_t code = 0;
    // The smallest code point that needs this many bytes; E0 80 80 decodes to 0, below 0x800, and
    // is refused as overlong.
    std::uint32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, code = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, code = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, code = lead & 0x07, lowest = 0x10000;
    } else {
      return false;  // a continuation byte, an overlong two-byte lead or past U+10FFFF
    }
    if (n - i - 1 < static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // ED A0 80 decodes to D800, a surrogate, and F4 90 80 80 to 110000, past the last code point;
    // the lead byte alone excludes neither.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}
