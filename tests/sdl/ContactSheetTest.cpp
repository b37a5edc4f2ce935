// The contact sheet reads the sprite catalogue and every picture it names: hostile ones are
// refused with a line naming their file, quickly, and the rest of the page is still drawn.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ContactSheetCommand.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// The sound picture that the good entry of every catalogue names, so a page that survives a bad
// picture still has something to draw.
constexpr const char* kRed =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><rect width="64" height="64" fill="#ff0000"/></svg>)";

// One path of `count` segments, each across the whole picture.
std::string Crossing(int count) {
  // Even k draws to the top right corner and odd k to the bottom left, so after the first segment
  // the path retraces one diagonal. A segment takes 6 characters: 300000 of them make 1.8 million
  // bytes, about 1757 KiB against the 256 KiB limit the case expects to be named.
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><path fill="#ff0000" d="M0 0)";
  for (int k = 0; k < count; ++k) svg += k % 2 ? " L0 99" : " L99 0";
  return svg + R"( Z"/></svg>)";
}

// A catalogue of a good sprite and one more entry.
std::string Catalogue(const std::string& entry) {
  // The entry is spliced in as the object's second member, so it has to be a complete key and
  // value without a trailing comma.
  return R"({"Prefabs/Cookies/blue": {"sprite": "red.svg", "size": [0.95, 0.95]}, )" + entry + "}";
}

TEST(ContactSheet, AHostileCatalogueOrPictureIsRefusedNamingItsFile) {
  struct Case {
    const char* name;
    std::string catalogue;
    // Matched as a substring, so a case can leave out parts that vary, such as the KiB figure
    // before "more than the 256 KiB".
    const char* says;    // in the one line logged
    const char* file;    // the file that line names
    bool pageWritten;    // the rest is still drawn
  };
  // Members only, without their braces: the case using it appends its count and then closes both
  // the effect and the entry.
  const std::string effect = R"("sprite": "red.svg", "colors": ["#ffffff"], "size": [0.1, 0.2])";
  // The first six cases break the catalogue itself, so no page is written. In the last three the
  // catalogue reads well and only one picture fails, which costs that picture alone.
  const Case cases[] = {
      {"a size of ten thousand", Catalogue(R"("Prefabs/Big": {"sprite": "red.svg", "size": [10000, 10000]})"),
       "needs a sprite and a size pair (each from 0.01 to 32 world units)", "catalogue.json", false},
      {"a size below nothing", Catalogue(R"("Prefabs/Flat": {"sprite": "red.svg", "size": [-1, 0.5]})"),
       "needs a sprite and a size pair", "catalogue.json", false},
      {"a billion particles", Catalogue(R"("Effects/Burst": {"effect": {)" + effect + R"(, "count": 1000000000}})"),
       "has a count that is not a whole number from 1 to 1000", "catalogue.json", false},
      {"a particle a mile wide", Catalogue(R"("Effects/Burst": {"effect": {"sprite": "red.svg", "colors": ["#ffffff"], "size": [0.1, 5000]}})"),
       "needs a sprite, a size pair (each from 0.01 to 32)", "catalogue.json", false},
      {"a sprite outside the sprites", Catalogue(R"("Prefabs/Out": {"sprite": "../../secret.svg", "size": [1, 1]})"),
       "names a sprite that is not a file name in sprites/", "catalogue.json", false},
      {"a spot far off the picture", Catalogue(R"("UI/Map/Strip": {"sprite": "red.svg", "size": [1, 1], "spots": [[1e30, 5]]})"),
       "has a spot that is not a pair of numbers from 0 to 16384", "catalogue.json", false},
      {"a path of 300000 segments", Catalogue(R"("Prefabs/Long": {"sprite": "long.svg", "size": [1, 1]})"),
       "KiB, more than the 256 KiB a sprite may take; left out of the contact sheet", "long.svg", true},
      {"a file that is only <svg>", Catalogue(R"("Prefabs/Empty": {"sprite": "empty.svg", "size": [1, 1]})"),
       "gives no size", "empty.svg", true},
      {"an effect drawn with a missing file", Catalogue(R"("Effects/Gone": {"effect": {"sprite": "gone.svg", "colors": ["#ffffff"], "size": [0.1, 0.2]}})"),
       "cannot read the file", "gone.svg", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path assets = testing_support::MakeTempFolder("crumbleway-sheet");
    fs::create_directory(assets / "sprites");
    // Each temporary stream closes at the end of its statement, so the files are complete on disk
    // before the sheet is run. No gone.svg is written, as its case needs it missing.
    std::ofstream(assets / "sprites" / "catalogue.json") << c.catalogue;
    std::ofstream(assets / "sprites" / "red.svg") << kRed;
    std::ofstream(assets / "sprites" / "long.svg") << Crossing(300000);
    std::ofstream(assets / "sprites" / "empty.svg") << "<svg>";
    std::vector<std::string> logged;
    // The sink holds a reference to this round's vector and copies each line, since a string_view
    // need not outlive the call.
    engine::SetLogSinkForTesting([&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    const fs::path page = assets / "sheet.png";
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStdout();
    const int code = RunContactSheet(page.string(), assets.string());
    testing::internal::GetCapturedStdout();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Unhooked before the checks, because a failing ASSERT returns from the test and would leave
    // the sink pointing at a destroyed vector.
    engine::SetLogSinkForTesting({});
    // The exit code is 1 even where the page was written, so one picture left out still counts as
    // a failure.
    EXPECT_EQ(code, 1);
    // Has to stop the test on a mismatch, as the checks below index the first line.
    ASSERT_EQ(logged.size(), 1u) << (logged.empty() ? "nothing said" : logged.front());
    EXPECT_NE(logged[0].find((assets / "sprites" / c.file).string()), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(c.says), std::string::npos) << logged[0];
    EXPECT_EQ(fs::exists(page), c.pageWritten);
    EXPECT_LT(seconds, 10) << "the refusal comes before any slow work";
    std::error_code ignored;
    fs::remove_all(assets, ignored);
  }
}

}  // namespace
