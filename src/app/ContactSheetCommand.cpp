/*
 * Two commands that turn the sprite catalogue into pictures. For the contact sheet, Sections makes
 * a cell for each catalogue entry, holding a label, a box and a closure that can draw the picture
 * at a given centre; Compose then places the cells in rows and fills the draw list. The page
 * height comes out of that layout, so the offscreen backend is opened only afterwards. For the
 * tiles, the tileset is walked and each tile's sprite is rasterised to a PNG. Both commands set
 * the shared asset folder first, because the path helpers read it.
 */
#include "app/ContactSheetCommand.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SpriteCatalogue.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SvgCheck.h"
#include "engine/backend/sdl/SvgExport.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::Vec2;

// Sprites are shown at their own canvas size (128 pixels a cell), large screen art shrunk to fit.
constexpr float kCanvasPixelsPerUnit = 128 / 0.95f;
// Applies to the longer side, whatever the picture's proportions.
constexpr float kLargestPicture = 360;
constexpr float kPageWidth = 2400;
// Keeps room for the label under small icons: 168 / 7.4 gives lines of 22 characters.
constexpr float kNarrowestCell = 168;
constexpr float kEffectBox = 150;
constexpr float kGap = 12;
constexpr float kInset = 6;
constexpr float kLabelPixels = 13;
constexpr float kLineHeight = 17;
constexpr float kLabelCharWidth = 7.4f;  // a typical glyph of the UI font at kLabelPixels
constexpr float kHeadingPixels = 26;
constexpr float kHeadingHeight = 46;

const Color kPage = Color::Hex("#4a3a42");
const Color kFloor = Color::Hex("#fff3de");  // what pieces are seen on in the game
const Color kNight = Color::Hex("#2a1f26");  // white particles need a dark ground
const Color kInk = Color::Hex("#fff3de");
const Color kHeadingInk = Color::Hex("#ffc4dc");

// The tallest page drawn: 300 MB of pixels at the page's width.
constexpr float kTallestPage = 32768;

// Set at the start of each command, before the first call to AssetFolder or SpriteFile; a path
// built earlier would lack its folder.
std::string gAssets;  // the folder the command reads, for the whole run
[[nodiscard]] const std::string& AssetFolder() { return gAssets; }
[[nodiscard]] std::string SpriteFile(const std::string& name) { return AssetFolder() + "/sprites/" + name; }

// Why a sprite's file cannot be drawn, as the renderer would find it, so that the sheet can leave
// it out and say so once; empty when it can be.
[[nodiscard]] std::string WhyNotDrawn(const std::string& file) {
  std::string whyNot;
  const std::optional<std::string> text = engine::ReadFile(file, &whyNot);
  if (!text) return "cannot read the file: " + whyNot;
  // The ending is compared as written, in lower case. Files with another ending only have to be
  // readable.
  const bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
  if (!svg) return {};
  // Only the first 4096 bytes are searched; substr copes with shorter files.
  if (text->substr(0, 4096).find("<svg") == std::string::npos) return "not an SVG file: no <svg> tag near its start";
  const std::string why = engine::WhySvgIsRefused(*text);
  return why.empty() ? why : "not rasterised: " + why;
}

// Each picture file's verdict, looked at once however many entries show it.
class SpriteChecks {
 public:
  // The verdict is worked out on the first request for a path and served from the map afterwards,
  // so a bad file shared by several entries is read, logged and counted once.
  bool Drawable(const std::string& file) {
    // Inserts a provisional true; `added` tells a new path from one already judged, and a refusal
    // below overwrites the value in place.
    auto [at, added] = verdicts_.try_emplace(file, true);
    if (added) {
      if (const std::string why = WhyNotDrawn(file); !why.empty()) {
        engine::LogError(file + ": " + why + "; left out of the contact sheet");
        at->second = false;
        ++refused_;
      }
    }
    return at->second;
  }
  // Counts distinct files, not entries. RunContactSheet turns a count above zero into a failing
  // exit status.
  [[nodiscard]] int refused() const { return refused_; }

 private:
  std::map<std::string, bool> verdicts_;
  int refused_ = 0;
};


// Takes the top left corner while draw commands are placed by their centre: corner (10, 20) with
// size (100, 40) becomes centre (60, 40).
[[nodiscard]] DrawCommand Rect(Vec2 topLeft, Vec2 size, Color color) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::RECT;
  command.center = {topLeft.x + size.x / 2, topLeft.y + size.y / 2};
  command.size = size;
  command.color = color;
  return command;
}

[[nodiscard]] DrawCommand Sprite(const std::string& file, Vec2 center, Vec2 size, Color tint = {}, float rotation = 0) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::SPRITE;
  command.sprite = file;
  command.center = center;
  command.size = size;
  command.color = tint;
  command.rotation = rotation;
  return command;
}

// `center` is the middle of a box `width` wide and one text height tall, whatever the alignment,
// so a heading passes the middle of the page although it uses another `align` than the cell names.
[[nodiscard]] DrawCommand Label(const std::string& text, Vec2 center, float width, float pixels, Color color, int align) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::TEXT;
  command.text = text;
  command.center = center;
  command.size = {width, pixels};
  command.fontPixels = pixels;
  command.color = color;
  command.align = align;
  return command;
}

// Asset paths have no spaces to wrap at, so they are broken after '/', '_' and ' ' into lines
// of about `chars` characters.
[[nodiscard]] std::vector<std::string> BreakPath(const std::string& path, std::size_t chars) {
  // First the path is cut into pieces that keep their separator, then the pieces are packed
  // greedily. With 22 characters, "Prefabs/" and "PlayScene/" share a line of 18, and "Popups/"
  // would make 25, so it starts the next.
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : path) {
    piece += c;
    if (c == '/' || c == '_' || c == ' ') {
      pieces.push_back(piece);
      piece.clear();
    }
  }
  // The tail after the last separator, usually the file's own name.
  if (!piece.empty()) pieces.push_back(piece);
  // Starting with one empty line means that even an empty path yields a line, and that back()
  // below is valid.
  std::vector<std::string> lines{""};
  for (const std::string& p : pieces) {
    // A piece longer than the limit is not split; it gets a line to itself and overruns. The test
    // for an empty line keeps such a piece from leaving a blank line above it.
    if (!lines.back().empty() && lines.back().size() + p.size() > chars) lines.emplace_back();
    lines.back() += p;
  }
  return lines;
}

// One picture on the sheet and its name under it.
struct Cell {
  // Also the sort key within the section.
  std::string label;
  // Without the inset, which Compose adds on each side for the coloured panel.
  Vec2 box;     // the picture's room, pixels
  Color ground;
  // Called by Compose once the cell's place is known. It holds copies of what it draws, and
  // appends nothing for a refused picture, whose panel and label still appear.
  std::function<void(std::vector<DrawCommand>&, Vec2 center)> draw;
};

struct Section {
  std::string title;
  std::vector<Cell> cells;
};

[[nodiscard]] Vec2 Fit(Vec2 size, float largest) {
  // The cap of 1 means small pictures are never enlarged. A 720 by 1280 picture with a limit of
  // 360 is scaled by 0.28125 to 202.5 by 360.
  const float scale = std::min(1.0f, largest / std::max(size.x, size.y));
  return {size.x * scale, size.y * scale};
}

[[nodiscard]] Cell SpriteCell(const std::string& label, const std::string& sprite, Vec2 worldSize, SpriteChecks& checks) {
  // World units become pixels before the limit applies: a piece of 0.95 units comes out at 128
  // pixels.
  const Vec2 box = Fit({worldSize.x * kCanvasPixelsPerUnit, worldSize.y * kCanvasPixelsPerUnit}, kLargestPicture);
  const std::string file = SpriteFile(sprite);
  // Judged while the cell is built, not while it is drawn, so the closure only carries the answer.
  const bool drawable = checks.Drawable(file);
  return {label, box, kFloor, [file, box, drawable](std::vector<DrawCommand>& out, Vec2 center) {
            if (drawable) out.push_back(Sprite(file, center, box));
          }};
}

// The particle picture once per colour of the effect: round the centre for bursts, side by side for
// the beams of stripes.
[[nodiscard]] Cell EffectCell(const std::string& label, const ParticleLook& effect, SpriteChecks& checks) {
  const std::string file = SpriteFile(effect.sprite);
  // rfind with position 0 is a test for the prefix.
  const bool beams = effect.shape.rfind("stripe_", 0) == 0;
  const bool drawable = checks.Drawable(file);
  return {label, {kEffectBox, kEffectBox}, kNight, [file, effect, beams, drawable](std::vector<DrawCommand>& out, Vec2 center) {
            // A refused picture counts as having no colours, which makes both loops below do
            // nothing.
            const std::size_t count = drawable ? effect.colors.size() : 0;
            if (beams) {
              // One share more than there are beams leaves a margin at the sides. Three colours
              // give shares of 37.5 pixels, centred at -37.5, 0 and 37.5 from the middle; each
              // beam is drawn 1.3 shares wide, so neighbours overlap a little.
              const float width = kEffectBox / static_cast<float>(count + 1);
              for (std::size_t i = 0; i < count; ++i) {
                const float x = center.x + (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * width;
                out.push_back(Sprite(file, {x, center.y}, {width * 1.3f, kEffectBox}, effect.colors[i]));
              }
              return;
            }
            // Half as large again as at sprite scale, then held between 30 and 56 pixels so that
            // tiny particles can be seen and large ones leave room for the ring. A height of 0.2
            // units gives about 40.
            const float size = std::clamp(effect.size.y * kCanvasPixelsPerUnit * 1.5f, 30.0f, 56.0f);
            // Leaves 4 pixels between the outermost particle and the box edge: at size 56 the
            // radius is 75 - 28 - 4 = 43. A single colour sits in the middle.
            const float radius = count > 1 ? kEffectBox / 2 - size / 2 - 4 : 0;
            for (std::size_t i = 0; i < count; ++i) {
              // Equal steps of a full turn. The first copy is straight above the centre, since y
              // grows down the page, and the rest follow clockwise.
              const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
              const Vec2 at{center.x + radius * std::sin(angle), center.y - radius * std::cos(angle)};
              out.push_back(Sprite(file, at, {size, size}, effect.colors[i], static_cast<float>(i) * 23.0f));
            }
          }};
}

// "collectible_2" before "collectible_10".
[[nodiscard]] bool NaturalLess(const std::string& a, const std::string& b) {
  // The two positions move separately, because runs of digits can differ in length.
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    // isdigit is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII; hence the casts.
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      std::size_t endA = i, endB = j;
      while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA]))) ++endA;
      while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB]))) ++endB;
      const std::string numberA = a.substr(i, endA - i), numberB = b.substr(j, endB - j);
      // A longer run of digits counts as the larger number, so "2" comes before "10"; runs of
      // equal length compare correctly as text. Nothing is converted to an integer, so long runs
      // cannot overflow.
      if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
      if (numberA != numberB) return numberA < numberB;
      i = endA;
      j = endB;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // One string ran out first: the one with less left goes first. Equal strings give false, as
  // std::stable_sort requires of its comparison.
  return a.size() - i < b.size() - j;
}

// Low pictures share rows with low ones, so a tall screen picture does not stretch a row of icons.
constexpr float kLowPicture = 200;

void Arrange(Section& section) {
  // Height decides first, with exactly 200 still low, and the label second. Cells with equal
  // labels keep their catalogue order.
  std::stable_sort(section.cells.begin(), section.cells.end(), [](const Cell& a, const Cell& b) {
    const bool lowA = a.box.y <= kLowPicture, lowB = b.box.y <= kLowPicture;
    if (lowA != lowB) return lowA;
    return NaturalLess(a.label, b.label);
  });
}

[[nodiscard]] std::string SectionOf(const std::string& path) {
  const std::size_t first = path.find('/');
  // Prefabs are grouped one folder deeper: "Prefabs/PlayScene/Popups/X" goes under
  // "Prefabs/PlayScene", other paths under their first folder. If a slash is missing, find returns
  // npos and the whole path is the title.
  if (path.rfind("Prefabs/", 0) == 0) return path.substr(0, path.find('/', first + 1));
  return path.substr(0, first);
}

[[nodiscard]] std::vector<Section> Sections(const SpriteCatalogue& catalogue, SpriteChecks& checks) {
  std::vector<Section> sections;
  std::set<std::string> shown;
  // Finds or appends, so sections stand in the order their titles first turn up. The reference is
  // good only until the next call, which may grow the vector and move its elements.
  auto sectionFor = [&](const std::string& title) -> Section& {
    for (Section& section : sections)
      if (section.title == title) return section;
    return sections.emplace_back(Section{title, {}});
  };
  for (const CatalogueEntry& entry : catalogue.entries) {
    Section& section = sectionFor(SectionOf(entry.path));
    if (entry.effect) {
      section.cells.push_back(EffectCell(entry.path, *entry.effect, checks));
    } else {
      section.cells.push_back(SpriteCell(entry.path, entry.sprite, entry.size, checks));
      // Only sprites shown as plain cells are recorded; a picture used just by an effect can still
      // get a cell of its own among the tiles.
      shown.insert(entry.sprite);
    }
  }
  // The level editor's own pictures (the empty cell, the random piece) are drawn nowhere else.
  for (const auto& [name, sprite] : catalogue.tiles)
    if (shown.insert(sprite).second) sectionFor("Level editor tiles").cells.push_back(SpriteCell("tiles/" + name, sprite, {0.95f, 0.95f}, checks));
  for (Section& section : sections) Arrange(section);
  return sections;
}

// Lays the sections out in rows across the page and draws them; returns the page's height.
float Compose(const std::vector<Section>& sections, std::vector<DrawCommand>& out) {
  // The running top edge, in pixels down the page.
  float y = kGap;
  for (const Section& section : sections) {
    out.push_back(Label(section.title, {kPageWidth / 2, y + kHeadingHeight / 2}, kPageWidth - 2 * kGap, kHeadingPixels, kHeadingInk, -1));
    y += kHeadingHeight;
    std::size_t next = 0;
    while (next < section.cells.size()) {
      // As many cells as fit across, all sharing the row's picture height and label block.
      std::size_t end = next;
      // The first pass over a row only measures: the pictures are centred on the tallest one,
      // which is not known until the row is full.
      float x = kGap, tallest = 0, deepest = 0;
      std::vector<std::vector<std::string>> labels;
      std::vector<float> widths;
      while (end < section.cells.size()) {
        const Cell& cell = section.cells[end];
        const float width = std::max(cell.box.x + 2 * kInset, kNarrowestCell);
        // The first cell of a row is accepted whatever its width, so every row takes at least one
        // and the outer loop ends.
        if (end > next && x + width > kPageWidth - kGap) break;
        const auto chars = static_cast<std::size_t>(std::max(8.0f, width / kLabelCharWidth));
        labels.push_back(BreakPath(cell.label, chars));
        widths.push_back(width);
        tallest = std::max(tallest, cell.box.y + 2 * kInset);
        deepest = std::max(deepest, static_cast<float>(labels.back().size()) * kLineHeight);
        x += width + kGap;
        ++end;
      }
      x = kGap;
      for (std::size_t i = next; i < end; ++i) {
        const Cell& cell = section.cells[i];
        const float width = widths[i - next];
        const Vec2 panel{cell.box.x + 2 * kInset, cell.box.y + 2 * kInset};
        // Centred in the row's full picture height, so lower pictures float in the middle beside a
        // tall one.
        const Vec2 center{x + width / 2, y + tallest / 2};
        out.push_back(Rect({center.x - panel.x / 2, center.y - panel.y / 2}, panel, cell.ground));
        cell.draw(out, center);
        const std::vector<std::string>& lines = labels[i - next];
        for (std::size_t line = 0; line < lines.size(); ++line) {
          // Text is placed by its centre, hence the half line; the first line is centred 12.5
          // pixels below the picture area.
          const float lineY = y + tallest + 4 + kLineHeight * (static_cast<float>(line) + 0.5f);
          out.push_back(Label(lines[line], {center.x, lineY}, width, kLabelPixels, kInk, 0));
        }
        x += width + kGap;
      }
      // The 4 is the same space between picture and label as in the line position above; the two
      // must change together.
      y += tallest + 4 + deepest + kGap;
      next = end;
    }
    y += kGap;
  }
  return y;
}

}  // namespace

int RunContactSheet(const std::string& file, const std::string& assetFolder) {
  // An empty argument means the engine's default folder.
  gAssets = assetFolder.empty() ? engine::EngineOptions{}.assetFolder : assetFolder;
  std::string fault;
  const std::optional<SpriteCatalogue> catalogue = LoadSpriteCatalogue(AssetFolder() + "/" + kSpriteCatalogueFile, fault);
  if (!catalogue) {
    engine::LogError(fault);
    return 1;
  }
  // Outlives the layout because its count of refusals decides the exit status at the end.
  SpriteChecks checks;
  engine::DrawList page;
  page.clearColor = kPage;
  const float height = Compose(Sections(*catalogue, checks), page.commands);
  // Checked before the backend is opened, so an oversized page costs no pixel memory.
  if (height > kTallestPage) {
    engine::LogError("cannot draw the contact sheet " + file + ": the catalogue's " +
                     std::to_string(catalogue->entries.size()) + " entries make a page " +
                     std::to_string(static_cast<long long>(height)) + " pixels tall, more than " +
                     std::to_string(static_cast<int>(kTallestPage)));
    return 1;
  }
  // Rounded up so that a fractional last row is not cut off.
  std::unique_ptr<engine::SdlBackend> backend =
      engine::SdlBackend::OpenOffscreen(static_cast<int>(kPageWidth), static_cast<int>(std::ceil(height)));
  if (!backend) {
    engine::LogError("cannot draw the contact sheet " + file + ": no offscreen picture to draw into");
    return 1;
  }
  backend->Present(page);
  if (!backend->SaveFrame(file)) return 1;
  // Counts catalogue entries, including those left out as undrawable; the extra editor tiles are
  // not in the number.
  std::printf("%s: %zu sprites and effects\n", file.c_str(), catalogue->entries.size());
  // The page has been saved by now even if some pictures were refused; the status still reports
  // them.
  return checks.refused() == 0 ? 0 : 1;
}

// A tile that fails is logged and counted and the loop goes on, so one run reports every bad tile.
// Faults in the catalogue, the tileset or the folder end the command at once.
int RunWriteTiles(const std::string& folder, const std::string& assetFolder) {
  gAssets = assetFolder.empty() ? engine::EngineOptions{}.assetFolder : assetFolder;
  std::string fault;
  const std::optional<SpriteCatalogue> catalogue = LoadSpriteCatalogue(AssetFolder() + "/" + kSpriteCatalogueFile, fault);
  if (!catalogue) {
    engine::LogError(fault);
    return 1;
  }
  const std::string tilesetFile = AssetFolder() + "/levels/tileset.json";
  const std::optional<std::string> text = engine::ReadFile(tilesetFile);
  // With exceptions off, bad JSON gives a discarded value, which is not an object; malformed and
  // unreadable files therefore both end in the error below.
  const nlohmann::json tileset = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  const auto tiles = tileset.is_object() ? tileset.find("tiles") : tileset.end();
  if (!tileset.is_object() || tiles == tileset.end() || !tiles->is_object()) {
    engine::LogError(tilesetFile + ": cannot be read as a tileset with tiles");
    return 1;
  }
  // The fallback covers a missing key as well as a value that is not an integer.
  auto number = [](const nlohmann::json& object, const char* key, int fallback) {
    const auto value = object.find(key);
    return value != object.end() && value->is_number_integer() ? value->get<int>() : fallback;
  };
  const int tileWidth = number(tileset, "tilewidth", 64), tileHeight = number(tileset, "tileheight", 64);
  if (!engine::MakeDirs(folder)) {
    engine::LogError("cannot make the folder " + folder);
    return 1;
  }
  int written = 0, failed = 0;
  for (const auto& [id, tile] : tiles->items()) {
    const auto image = tile.is_object() ? tile.find("image") : tile.end();
    if (!tile.is_object() || image == tile.end() || !image->is_string()) {
      engine::LogError(tilesetFile + ": tile " + id + " has no image");
      ++failed;
      continue;
    }
    // The level loader names a tile by its picture's file name, so that name is the key here too.
    std::string picture = image->get<std::string>();
    // Drops the folders. Without a slash rfind returns npos, and npos + 1 wraps to 0, so nothing
    // is erased.
    picture.erase(0, picture.rfind('/') + 1);
    // Up to the first dot: "../art/crate.png" was cut to "crate.png" and gives the key "crate".
    const std::string name = picture.substr(0, picture.find('.'));
    const std::string* sprite = catalogue->TileSprite(name);
    if (sprite == nullptr) {
      engine::LogError("the sprite catalogue names no sprite for the tile \"" + name + "\"");
      ++failed;
      continue;
    }
    // The tile's own picture size wins over the tileset's common tile size.
    const int width = number(tile, "imagewidth", tileWidth), height = number(tile, "imageheight", tileHeight);
    if (!engine::WriteSvgAsPng(SpriteFile(*sprite), width, height, folder + "/" + picture, fault)) {
      engine::LogError(fault);
      ++failed;
      continue;
    }
    ++written;
  }
  std::printf("%s: %d tile pictures written\n", folder.c_str(), written);
  // A tileset with no tiles counts as a failure too, since nothing was written.
  return failed == 0 && written > 0 ? 0 : 1;
}
