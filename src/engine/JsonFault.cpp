#include "engine/JsonFault.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Accepts every value and keeps the first syntax error; the parser reports it without throwing.
struct FirstError : nlohmann::json_sax<nlohmann::json> {
  std::string what;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    what = error.what();
    return false;
  }
};

}  // namespace

std::string JsonFault(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "the file is empty";
  FirstError sax;
  nlohmann::json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json, true);
  // The parser's wording names the line and column: "[json.exception…] parse error at line 2, column 4: …".
  const std::size_t at = sax.what.find(" at line ");
  if (at == std::string::npos) return "the file is not valid JSON";
  // The wording quotes what it last read: bytes of the file, which may be anything, so only
  // printable ASCII reaches the line a person reads, and not too much of it.
  std::string where = sax.what.substr(at + 4);
  for (char& c : where)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  constexpr std::size_t kLongest = 160;
  if (where.size() > kLongest) where = where.substr(0, kLongest - 3) + "...";
  return "the file is not valid JSON: " + where;
}

}  // namespace engine
