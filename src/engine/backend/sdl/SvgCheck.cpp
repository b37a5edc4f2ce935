#include "engine/backend/sdl/SvgCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The rasteriser's white space, form feed and vertical tab included.
[[nodiscard]] bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
[[nodiscard]] bool IsDigit(char c) { return c >= '0' && c <= '9'; }
[[nodiscard]] bool IsWordChar(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

// A number as the rasteriser reads one, starting at `at`; its length in `length`, 0 if none.
[[nodiscard]] double NumberAt(std::string_view text, std::size_t at, std::size_t& length) {
  std::size_t k = at;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
  const std::size_t digitsFrom = k;
  while (k < text.size() && IsDigit(text[k])) ++k;
  bool any = k > digitsFrom;
  if (k < text.size() && text[k] == '.') {
    const std::size_t fraction = ++k;
    while (k < text.size() && IsDigit(text[k])) ++k;
    any = any || k > fraction;
  }
  if (!any) {
    length = 0;
    return 0;
  }
  // "2em" is two em, not an exponent.
  if (k < text.size() && (text[k] == 'e' || text[k] == 'E') &&
      !(k + 1 < text.size() && (text[k + 1] == 'm' || text[k + 1] == 'x'))) {
    std::size_t e = k + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && IsDigit(text[e])) {
      k = e;
      while (k < text.size() && IsDigit(text[k])) ++k;
    }
  }
  length = k - at;
  const std::string copy(text.substr(at, length));
  return std::strtod(copy.c_str(), nullptr);
}

// Every number in a value, colours ("#4e250a") and references ("url(#g2)") left out.
[[nodiscard]] std::vector<double> Numbers(std::string_view text) {
  std::vector<double> numbers;
  std::size_t k = 0;
  while (k < text.size()) {
    if (text[k] == '#') {
      ++k;
      while (k < text.size() && IsWordChar(text[k])) ++k;
      continue;
    }
    // Words are passed over; a path's commands are single letters ("L20" is L and 20).
    if ((text[k] >= 'a' && text[k] <= 'z') || (text[k] >= 'A' && text[k] <= 'Z')) {
      std::size_t end = k;
      while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || (text[end] >= 'A' && text[end] <= 'Z') ||
                                   text[end] == '_'))
        ++end;
      k = end;
      continue;
    }
    std::size_t length = 0;
    const double value = NumberAt(text, k, length);
    if (length == 0) {
      ++k;
      continue;
    }
    numbers.push_back(value);
    k += length;
  }
  return numbers;
}

// The rasteriser copies a number into 64 characters before reading it; a longer one is cut.
constexpr std::size_t kLongestNumber = 63;

// A length such as "128", "12.5px" or "50%", read as the rasteriser reads it: the number first
// (no space before it), then its unit. Nothing when it is no length the rasteriser would read
// the same; `absolute` tells whether it stands without a picture or a font to measure against.
[[nodiscard]] std::optional<double> Length(std::string_view text, bool* absolute = nullptr) {
  std::size_t length = 0;
  const double value = NumberAt(text, 0, length);
  if (length == 0 || length > kLongestNumber) return std::nullopt;
  std::string_view unit = text.substr(length);
  while (!unit.empty() && IsSpace(unit.back())) unit.remove_suffix(1);
  for (const char* known : {"", "px", "pt", "pc", "mm", "cm", "in"})
    if (unit == known) {
      if (absolute) *absolute = true;
      return value;
    }
  for (const char* relative : {"%", "em", "ex"})
    if (unit == relative) {
      if (absolute) *absolute = false;
      return value;
    }
  return std::nullopt;
}

// A viewBox as the rasteriser reads one: four numbers in a row, with spaces, commas or '%'
// between them; where no number stands, it reads 0 and goes no further.
[[nodiscard]] std::optional<std::vector<double>> ViewBox(std::string_view text) {
  std::vector<double> box;
  std::size_t k = 0;
  while (box.size() < 4) {
    std::size_t length = 0;
    const double value = NumberAt(text, k, length);
    if (length == 0 || length > kLongestNumber) return std::nullopt;
    box.push_back(value);
    k += length;
    while (k < text.size() && (IsSpace(text[k]) || text[k] == '%' || text[k] == ',')) ++k;
    if (k >= text.size() && box.size() < 4) return std::nullopt;
  }
  return box;
}

struct Attribute {
  std::string_view name;
  std::string_view value;
};

// The rasteriser keeps no more attributes of one element than this.
constexpr std::size_t kMostAttributes = 126;

// The attributes of a tag's text after its name, as the rasteriser splits them; `closed` is set
// when a '/' ends the tag's attributes.
[[nodiscard]] std::vector<Attribute> Attributes(std::string_view text, bool& closed) {
  std::vector<Attribute> attributes;
  std::size_t k = 0;
  while (k < text.size() && attributes.size() < kMostAttributes) {
    while (k < text.size() && IsSpace(text[k])) ++k;
    if (k < text.size() && text[k] == '/') {
      closed = true;
      break;
    }
    const std::size_t nameFrom = k;
    while (k < text.size() && !IsSpace(text[k]) && text[k] != '=') ++k;
    const std::string_view name = text.substr(nameFrom, k - nameFrom);
    while (k < text.size() && text[k] != '"' && text[k] != '\'') ++k;
    if (k >= text.size()) break;
    const char quote = text[k++];
    const std::size_t valueFrom = k;
    while (k < text.size() && text[k] != quote) ++k;
    attributes.push_back({name, text.substr(valueFrom, k - valueFrom)});
    if (k < text.size()) ++k;
  }
  return attributes;
}

// The declarations "name: value; ..." of a style attribute or of a style sheet's rules.
template <class Visit>
void Declarations(std::string_view text, Visit&& visit) {
  std::size_t k = 0;
  while (k < text.size()) {
    const std::size_t end = std::min(text.find_first_of(";{}", k), text.size());
    const std::string_view declaration = text.substr(k, end - k);
    const std::size_t colon = declaration.find(':');
    if (colon != std::string_view::npos) {
      std::string_view name = declaration.substr(0, colon);
      while (!name.empty() && IsSpace(name.front())) name.remove_prefix(1);
      while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
      visit(name, declaration.substr(colon + 1));
    }
    k = end + 1;
  }
}

// The linear part of a transform: x' = a x + c y, y' = b x + d y.
struct Linear {
  double a = 1, b = 0, c = 0, d = 1;
  [[nodiscard]] Linear Then(const Linear& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d};
  }
  // How far it stretches a shape at most: the matrix's larger singular value.
  [[nodiscard]] double Determinant() const { return a * d - b * c; }
  [[nodiscard]] double Magnification() const {
    const double sum = a * a + b * b + c * c + d * d, det = a * d - b * c;
    const double most = std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
    return std::isfinite(most) ? most : 1e300;
  }
};

// A transform list's linear part (what it moves by does not matter here), or nothing when it is
// not a plain list of steps, each with as many numbers as it takes: the rasteriser reads the
// numbers of a step it finds too few of from memory it never wrote.
[[nodiscard]] std::optional<Linear> TransformOf(std::string_view text) {
  Linear all;
  std::size_t k = 0;
  const auto skipSeparators = [&] {
    while (k < text.size() && (IsSpace(text[k]) || text[k] == ',')) ++k;
  };
  skipSeparators();
  while (k < text.size()) {
    const std::size_t open = text.find('(', k);
    if (open == std::string_view::npos) return std::nullopt;
    std::string_view name = text.substr(k, open - k);
    while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
    std::vector<double> v;
    k = open + 1;
    for (;;) {
      skipSeparators();
      if (k >= text.size()) return std::nullopt;
      if (text[k] == ')') break;
      std::size_t length = 0;
      const double number = NumberAt(text, k, length);
      if (length == 0 || length > kLongestNumber) return std::nullopt;
      v.push_back(number);
      k += length;
    }
    ++k;
    const std::size_t n = v.size();
    Linear m;
    constexpr double kDegree = 3.14159265358979323846 / 180;
    if (name == "matrix" && n == 6) {
      m = {v[0], v[1], v[2], v[3]};
    } else if (name == "translate" && (n == 1 || n == 2)) {
    } else if (name == "scale" && (n == 1 || n == 2)) {
      m.a = v[0];
      m.d = n > 1 ? v[1] : v[0];
    } else if (name == "rotate" && (n == 1 || n == 3)) {
      m = {std::cos(v[0] * kDegree), std::sin(v[0] * kDegree), -std::sin(v[0] * kDegree), std::cos(v[0] * kDegree)};
    } else if (name == "skewX" && n == 1) {
      m.c = std::tan(v[0] * kDegree);
    } else if (name == "skewY" && n == 1) {
      m.b = std::tan(v[0] * kDegree);
    } else {
      return std::nullopt;
    }
    all = all.Then(m);
    skipSeparators();
  }
  return all;
}

// Whether every "url(" in a value closes within the name it may give: the rasteriser reads on
// for a ')' past the end of the value.
[[nodiscard]] bool UrlsClose(std::string_view text) {
  for (std::size_t at = text.find("url("); at != std::string_view::npos; at = text.find("url(", at + 4)) {
    const std::string_view rest = text.substr(at + 4, 64);
    const std::size_t close = rest.find(')');
    if (close == std::string_view::npos || rest.substr(0, close).find_first_of(";{}") != std::string_view::npos)
      return false;
  }
  return true;
}

[[nodiscard]] bool IsShape(std::string_view name) {
  return name == "path" || name == "rect" || name == "circle" || name == "ellipse" || name == "line" ||
         name == "polyline" || name == "polygon";
}

// What the whole file adds up to, gathered tag by tag.
struct Tally {
  int elements = 0;
  int numbers = 0;
  double numberSum = 0;  // of magnitudes: no path in the file is longer than a few times this
  double largest = 0;
  double widestStroke = 0;
  double elementStroke = 0;  // the stroke width the element being read sets itself; 0 when none
  double sheetStroke = 0;    // the widest a style sheet sets
  double strokeLoad = 0;     // every shape's stroke width (as magnified) added up
  double finestDash = 0;  // 0: the file has no dashes
  int pictures = 0;       // <svg> elements seen
  // Stops of each gradient: a stop joins the gradient begun last. Counted twice, all of them and
  // those inside <defs> alone, since the rasteriser may pass over a stop outside them.
  std::vector<std::pair<int, int>> gradientStops;
  double side = 0;        // the longer side of the first one
  std::string fault;

  void Count(std::string_view value) {
    for (const double number : Numbers(value)) {
      ++numbers;
      const double size = std::isfinite(number) ? std::fabs(number) : 1e300;
      numberSum += size;
      largest = std::max(largest, size);
    }
  }
  void Style(std::string_view name, std::string_view value) {
    // Sprites set transforms on their elements only; from a style sheet one would compound
    // through every group of its class.
    if (name == "transform" && fault.empty()) fault = "a style sets a transform; give it to the element instead";
    if (name == "stroke-width") {
      if (const std::optional<double> width = Length(value)) {
        widestStroke = std::max(widestStroke, std::fabs(*width));
        elementStroke = std::fabs(*width);
      }
    } else if (name == "stroke-dasharray") {
      double period = 0;
      for (const double dash : Numbers(value)) period += std::fabs(dash);
      // The rasteriser draws a pattern this short as a plain line.
      if (period > 1e-6 && (finestDash == 0 || period < finestDash)) finestDash = period;
    }
  }
};

constexpr const char* kSmallestSideText = "0.001";

// Why the <svg> element with these attributes gives no picture of a size; empty when it does.
[[nodiscard]] std::string WhyNoSize(const std::vector<Attribute>& attributes, double& side) {
  std::optional<double> width, height;
  bool absoluteWidth = false, absoluteHeight = false;
  double viewWidth = 0, viewHeight = 0;
  for (const Attribute& attribute : attributes) {
    if (attribute.name == "width" || attribute.name == "height") {
      bool absolute = false;
      const std::optional<double> length = Length(attribute.value, &absolute);
      if (!length || !(*length >= SvgBounds::kSmallestSide))
        return "its " + std::string(attribute.name) + " is not a length of at least " + kSmallestSideText;
      (attribute.name == "width" ? width : height) = length;
      (attribute.name == "width" ? absoluteWidth : absoluteHeight) = absolute;
    } else if (attribute.name == "viewBox") {
      const std::optional<std::vector<double>> box = ViewBox(attribute.value);
      if (!box || !((*box)[2] >= SvgBounds::kSmallestSide) || !((*box)[3] >= SvgBounds::kSmallestSide))
        return std::string("its viewBox is not four numbers with a size of at least ") + kSmallestSideText;
      viewWidth = (*box)[2];
      viewHeight = (*box)[3];
    }
  }
  if (viewWidth > 0) {
    side = std::max(viewWidth, viewHeight);
    return {};
  }
  // A percentage or an em of nothing measured is nothing.
  if (width && height && absoluteWidth && absoluteHeight) {
    side = std::max(*width, *height);
    return {};
  }
  return "its <svg> gives no size: it needs a viewBox, or a width and a height in pixels";
}

}  // namespace

std::string WhySvgIsRefused(std::string_view text) {
  if (text.size() > SvgBounds::kBytes)
    return "it is " + std::to_string(text.size() / 1024) + " KiB, more than the " + std::to_string(SvgBounds::kBytes / 1024) +
           " KiB a sprite may take";
  // The rasteriser reads the file as one C string: it sees nothing past a zero byte.
  text = text.substr(0, text.find('\0'));
  Tally tally;
  // The transform in force inside each open group, outermost first: as in the rasteriser, only
  // groups carry one to what they hold, and only their own end tags close them.
  std::vector<Linear> groups{Linear{}};
  std::vector<double> groupStroke{1.0};  // the stroke width a shape inherits, 1 unless set
  bool inStyle = false;
  bool inDefs = false;
  // Tags end at the first '>', quotes or not, as the rasteriser reads them.
  std::size_t k = 0;
  while (k < text.size()) {
    const std::size_t lt = text.find('<', k);
    const std::size_t contentEnd = lt == std::string_view::npos ? text.size() : lt;
    if (inStyle) {
      const std::string_view sheet = text.substr(k, contentEnd - k);
      if (!UrlsClose(sheet)) return "a url( in its style sheet is not closed";
      tally.Count(sheet);
      tally.elementStroke = 0;
      Declarations(sheet, [&tally](std::string_view name, std::string_view value) { tally.Style(name, value); });
      // A class may give any shape this width.
      tally.sheetStroke = std::max(tally.sheetStroke, tally.elementStroke);
    }
    if (lt == std::string_view::npos) break;
    const std::size_t gt = text.find('>', lt);
    if (gt == std::string_view::npos) break;  // the rasteriser drops an unclosed tag
    std::string_view tag = text.substr(lt + 1, gt - lt - 1);
    k = gt + 1;
    while (!tag.empty() && IsSpace(tag.front())) tag.remove_prefix(1);
    const bool endTag = !tag.empty() && tag.front() == '/';
    if (endTag) tag.remove_prefix(1);
    if (tag.empty() || tag.front() == '?' || tag.front() == '!') continue;
    // The name runs to the first space: "<rect/>" is an element "rect/", as the rasteriser sees it.
    std::size_t nameEnd = 0;
    while (nameEnd < tag.size() && !IsSpace(tag[nameEnd])) ++nameEnd;
    const std::string_view name = tag.substr(0, nameEnd);
    if (endTag) {
      if (name == "g" && groups.size() > 1) {
        groups.pop_back();
        groupStroke.pop_back();
      }
      if (name == "style") inStyle = false;
      if (name == "defs") inDefs = false;
      continue;
    }
    if (++tally.elements > SvgBounds::kElements)
      return "it has more than " + std::to_string(SvgBounds::kElements) + " elements";
    bool closed = false;
    const std::vector<Attribute> attributes = Attributes(tag.substr(nameEnd), closed);
    const bool shape = IsShape(name);
    // Inside <defs> the rasteriser reads gradients and styles only: a group there is never
    // opened (though its end tag still closes one) and an <svg> gives no picture.
    const bool read = !inDefs || name == "linearGradient" || name == "radialGradient" || name == "stop" || name == "style";
    Linear transform = groups.back();
    const int numbersBefore = tally.numbers;
    tally.elementStroke = 0;
    bool hasClass = false;
    for (const Attribute& attribute : attributes) {
      const std::string_view n = attribute.name;
      hasClass = hasClass || n == "class";
      if (n == "id" || n == "class" || n == "href" || n == "xlink:href" || n == "version" || n.rfind("xmlns", 0) == 0)
        continue;
      tally.Count(attribute.value);
      if (!UrlsClose(attribute.value)) return "a url( in its <" + std::string(name.substr(0, 20)) + "> is not closed";
      if (n == "style") {
        Declarations(attribute.value, [&tally](std::string_view key, std::string_view value) { tally.Style(key, value); });
      } else if (n == "stroke-width" || n == "stroke-dasharray") {
        tally.Style(n, attribute.value);
      } else if (n == "transform" || n == "gradientTransform") {
        const std::optional<Linear> step = TransformOf(attribute.value);
        if (!step)
          return "its <" + std::string(name.substr(0, 20)) +
                 "> has a transform that is not a list of matrix, translate, scale, rotate and skew steps with their numbers";
        if (n == "gradientTransform") continue;
        // Any other element's transform would stay on the rasteriser's state for every shape
        // after it, not just its own.
        if (read && name != "g" && !shape)
          return "its <" + std::string(name.substr(0, 20)) + "> has a transform; only groups and shapes may";
        transform = transform.Then(*step);
      }
    }
    if (!tally.fault.empty()) return tally.fault;
    if (tally.numbers - numbersBefore > SvgBounds::kNumbersInAShape)
      return "its <" + std::string(name.substr(0, 20)) + "> has " + std::to_string(tally.numbers - numbersBefore) +
             " numbers, more than the " + std::to_string(SvgBounds::kNumbersInAShape) + " one shape may take";
    const double magnification = transform.Magnification();
    if (magnification > SvgBounds::kLargestMagnification)
      return "its transforms magnify a shape " + std::to_string(static_cast<long long>(std::min(magnification, 1e15))) +
             " times, more than " + std::to_string(static_cast<int>(SvgBounds::kLargestMagnification));
    // The rasteriser inverts a shape's transform to lay a gradient over it, and reads what it
    // never wrote when that transform squashes the shape (nearly) flat.
    if (shape && !(std::fabs(transform.Determinant()) >= SvgBounds::kFlattestTransform))
      return "its transforms squash a <" + std::string(name) + "> flat";
    if (name == "svg" && read) {
      double side = 0;
      if (const std::string why = WhyNoSize(attributes, side); !why.empty()) return why;
      if (tally.pictures++ == 0) tally.side = side;
    }
    if (name == "linearGradient" || name == "radialGradient") tally.gradientStops.emplace_back(0, 0);
    if (name == "stop" && !tally.gradientStops.empty()) {
      ++tally.gradientStops.back().first;
      if (inDefs) ++tally.gradientStops.back().second;
    }
    if (name == "defs") inDefs = !closed;
    if (name == "style") inStyle = !closed;
    const double stroke = tally.elementStroke > 0 ? tally.elementStroke : groupStroke.back();
    if (shape)
      tally.strokeLoad += std::max(stroke, hasClass ? tally.sheetStroke : 0.0) * transform.Magnification();
    if (name == "g" && !closed && read) {
      if (groups.size() > static_cast<std::size_t>(SvgBounds::kDepth))
        return "its groups nest more than " + std::to_string(SvgBounds::kDepth) + " deep";
      groups.push_back(transform);
      groupStroke.push_back(stroke);
    }
  }
  if (!tally.fault.empty()) return tally.fault;
  if (tally.pictures == 0) return "it has no <svg> element";
  // The rasteriser fills a one-stop gradient's colour table from past the end of its stops.
  for (const auto& [all, inDefinitions] : tally.gradientStops)
    if (all == 1 || inDefinitions == 1) return "a gradient has a single stop (give it two, or use a plain colour)";
  if (tally.numbers > SvgBounds::kNumbers)
    return "it has " + std::to_string(tally.numbers) + " numbers, more than the " + std::to_string(SvgBounds::kNumbers) +
           " a sprite may take";
  if (tally.largest > SvgBounds::kLargestNumber) return "it holds a number larger than a million";
  if (tally.widestStroke > SvgBounds::kWidestStroke * tally.side)
    return "a stroke is wider than half the picture";
  if (tally.strokeLoad > SvgBounds::kStrokeLoad * tally.side)
    return "its strokes add up to " + std::to_string(static_cast<int>(tally.strokeLoad / tally.side)) +
           " times the picture's width, more than " + std::to_string(static_cast<int>(SvgBounds::kStrokeLoad));
  if (tally.finestDash > 0 && 8 * tally.numberSum / tally.finestDash > SvgBounds::kMostDashes)
    return "its dashes are too fine for the length of its lines";
  return {};
}

}  // namespace engine
