/*
 * Loads the given files one after another through a single LevelLoader on a headless engine and
 * reports each as a line of text or JSON. A level that loads must also pass the tutorial check
 * before it is called ok; a file the loader refuses is sniffed for a tileset before it counts as
 * failed. The loader holds one level at a time, so all that is printed about a file is read before
 * the next one loads.
 */
#include "app/CheckLevelCommand.h"

#include "app/TutorialLint.h"

#include <iostream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "content/EnumNames.h"
#include "content/LevelLoader.h"
#include "content/LevelSummary.h"
#include "content/TileCatalog.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace {

// Looks only for a top-level "type": "tileset", and stops there: the file may be anything.
struct TilesetSniffer : nlohmann::json_sax<nlohmann::json> {
  // Counts objects and arrays alike, so 1 means directly inside the outermost one.
  int depth = 0;
  // Set only between a top-level "type" key and its value; whatever value follows clears it.
  bool typeKey = false;
  bool tileset = false;

  bool Value() {
    typeKey = false;
    return true;
  }
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  // Returning false makes the parser stop, so the rest of a tileset is not parsed.
  bool string(string_t& value) override {
    if (typeKey && value == "tileset") tileset = true;
    Value();
    return !tileset;
  }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    typeKey = false;
    ++depth;
    return true;
  }
  bool key(string_t& name) override {
    typeKey = depth == 1 && name == "type";
    return true;
  }
  bool end_object() override {
    --depth;
    return true;
  }
  bool start_array(std::size_t) override {
    typeKey = false;
    ++depth;
    return true;
  }
  bool end_array() override {
    --depth;
    return true;
  }
  // Broken JSON ends the parse quietly instead of throwing; the flag keeps what was found up to
  // there.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

bool IsTileset(const std::string& path) {
  const std::optional<std::string> text = engine::ReadFile(path);
  if (!text) return false;
  TilesetSniffer sniffer;
  // The result is ignored because it is false both for a tileset found and for broken text; only
  // the flag tells them apart.
  nlohmann::json::sax_parse(text->begin(), text->end(), &sniffer, nlohmann::json::input_format_t::json, true);
  return sniffer.tileset;
}

std::string Plural(int count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string TargetText(TARGET_TYPE type, int amount, int color) {
  // Carries its own trailing space, so a target without a colour word leaves no double space.
  const std::string colour = ColorWord(color).empty() ? "" : std::string(ColorWord(color)) + " ";
  switch (type) {
    // Empty text tells Overview to leave the slot out.
    case TARGET_TYPE::NONE: return "";
    case TARGET_TYPE::SCORE: return "a score of " + std::to_string(amount);
    case TARGET_TYPE::COOKIE: return std::to_string(amount) + " " + colour + (amount == 1 ? "cookie" : "cookies");
    case TARGET_TYPE::MARSHMALLOW: return Plural(amount, "marshmallow", "marshmallows");
    case TARGET_TYPE::WAFFLE: return Plural(amount, "waffle layer", "waffle layers");
    case TARGET_TYPE::COLLECTIBLE:
      // For a collectible the colour is printed as a plain number after the noun: "2 collectibles
      // 3".
      return Plural(amount, "collectible", "collectibles") + (color > 0 ? " " + std::to_string(color) : "");
    case TARGET_TYPE::COLUMN_ROW_BREAKER: return Plural(amount, "stripe breaker", "stripe breakers");
    case TARGET_TYPE::BOMB_BREAKER: return Plural(amount, "bomb breaker", "bomb breakers");
    case TARGET_TYPE::X_BREAKER: return Plural(amount, "X breaker", "X breakers");
    case TARGET_TYPE::CAGE: return Plural(amount, "cage", "cages");
    case TARGET_TYPE::RAINBOW: return Plural(amount, "rainbow", "rainbows");
    case TARGET_TYPE::GINGERBREAD: return std::to_string(amount) + " " + colour + "gingerbread";
    case TARGET_TYPE::CHOCOLATE: return std::to_string(amount) + " chocolate";
    case TARGET_TYPE::ROCK_CANDY: return std::to_string(amount) + " " + colour + "rock candy";
  }
  return std::string(NameOf(type));
}

// "9×9, 30 moves, 5 colours, targets: 12 blue cookies, a score of 3000"
std::string Overview(const LevelData& d) {
  int colours = 0;
  // A colour with weight 0 is not counted, nor is one that lacks an entry in either list.
  for (std::size_t k = 0; k < d.usingColors.size() && k < d.cookieWeight.size(); ++k)
    if (d.cookieWeight[k] > 0) ++colours;
  std::string targets;
  const TARGET_TYPE types[] = {d.target1Type, d.target2Type, d.target3Type, d.target4Type};
  const int amounts[] = {d.target1Amount, d.target2Amount, d.target3Amount, d.target4Amount};
  const int colors[] = {d.target1Color, d.target2Color, d.target3Color, d.target4Color};
  for (int k = 0; k < 4; ++k) {
    const std::string text = TargetText(types[k], amounts[k], colors[k]);
    if (text.empty()) continue;
    targets += (targets.empty() ? "" : ", ") + text;
  }
  // Width first: 9 columns and 7 rows read "9×7".
  return std::to_string(d.column) + "\u00d7" + std::to_string(d.row) + ", " + Plural(d.moves, "move", "moves") + ", " +
         Plural(colours, "colour", "colours") + ", targets: " + (targets.empty() ? "none" : targets);
}

// A shipped level's number is its file's name ("levels/3.json"); 0 for any other name.
int LevelNumberOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  // Cuts at the first dot, so "3.old.json" also gives 3; without a dot the whole name is tried.
  const std::size_t dot = name.find('.');
  const std::string stem = name.substr(0, dot);
  // Six digits at most keep stoi within an int; "1234567.json" gives 0 instead of throwing.
  if (stem.empty() || stem.size() > 6 || stem.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(stem);
}

}  // namespace

int RunCheckLevel(const std::vector<std::string>& files, bool json) {
  // The loader is a scene component, so it needs a running engine; a headless one does.
  std::optional<engine::HeadlessBackend> backend;
  // Declared after the backend so that it is destroyed before it, as the engine works on that
  // backend.
  std::unique_ptr<engine::Engine> ownEngine;
  // An engine already running is used as it is; a second one is not made.
  if (!engine::Engine::Exists()) {
    backend.emplace();
    engine::EngineOptions options;
    options.seed = 1;
    ownEngine = std::make_unique<engine::Engine>(*backend, options);
  }
  engine::GameObject* holder = engine::GameObject::Create("LevelChecker");
  LevelLoader* loader = holder->AddComponent<LevelLoader>();
  int failed = 0;
  for (const std::string& file : files) {
    std::string fault;
    if (loader->LoadLevelFile(file, fault)) {
      const std::vector<std::string> tutorial = TutorialLevelFaults(*loader, LevelNumberOf(file));
      if (!tutorial.empty()) {
        // Flushed before writing to stderr, so both streams keep the order of the files when they
        // share a terminal.
        std::cout.flush();
        for (const std::string& line : tutorial) std::cerr << "crumbleway: " << file << ": " << line << '\n';
        // One failure per file, however many faults were listed; warnings do not count.
        ++failed;
        continue;
      }
      if (json) {
        std::cout << LevelSummary(*loader) << '\n';
        continue;
      }
      std::cout << "ok  " << file << "  " << Overview(*loader) << '\n';
      for (const std::string& warning : loader->warnings) std::cout << "    warning: " << warning << '\n';
    } else if (IsTileset(file)) {
      // Only the levels' own tilesets are read, so a separate one has nothing to check here.
      if (json)
        std::cerr << "crumbleway: " << file << ": a tileset, not a level; skipped\n";
      else
        std::cout << "skip  " << file << "  a tileset, not a level\n";
    } else {
      std::cout.flush();
      std::cerr << "crumbleway: " << fault << '\n';
      ++failed;
    }
  }
  std::cout.flush();
  // The holder and its loader go now, while the engine still exists; ownEngine ends only on
  // return.
  engine::DestroyImmediate(holder);
  return failed == 0 ? 0 : 1;
}
