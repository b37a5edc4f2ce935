/*
 * Measures the banner picture on screen at five window sizes. Each size reaches the fixture as the
 * test parameter, the play screen opens with ads set to fill, and one helper checks the picture's
 * rectangle. The window is then turned and the same helper runs again.
 */
#include <string>

#include "board/Board.h"
#include "content/Configure.h"
#include "engine/GameObject.h"
#include "engine/UIElement.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

// The banner's picture, 720 × 96 with a cookie at each end, in windows of every phone shape and
// through a turn: whole inside the window, at its own shape, along the window's foot.
class BannerLayout : public GameFixture, public ::testing::WithParamInterface<engine::Vec2> {
 protected:
  void SetUp() override {
    screenSize = GetParam();
    GameFixture::SetUp();
  }

  void ExpectThePictureWhole() {
    const engine::Vec2 screen = backend->ScreenSize();
    engine::GameObject* art = engine->Find("Banner Art");
    ASSERT_NE(art, nullptr);
    const engine::Rect r = art->GetComponent<engine::UIElement>()->ScreenRect();
    EXPECT_GE(r.x, -1);
    EXPECT_LE(r.x + r.w, screen.x + 1);
    // 720 / 96 = 7.5, so a picture stretched in one direction fails here.
    EXPECT_NEAR(r.w / r.h, 7.5f, 0.05f);
    EXPECT_NEAR(r.x + r.w / 2, screen.x / 2, 1);
    EXPECT_LE(r.y + r.h, screen.y + 1);
    // The picture may stop short of the window's foot by up to its own height, but no more.
    EXPECT_GE(r.y + r.h, screen.y - r.h);
  }
};

TEST_P(BannerLayout, ThePictureIsWholeInAnyWindowAndAfterATurn) {
  configure().adFillRate = 1;
  Open(kStillBoard);
  ASSERT_FALSE(HasFatalFailure());
  RunFor(1);
  {
    SCOPED_TRACE("as opened");
    ExpectThePictureWhole();
  }
  // Width and height change places: 540 × 1170 becomes 1170 × 540.
  backend->SetScreenSize({GetParam().y, GetParam().x});
  RunFor(0.5);
  SCOPED_TRACE("turned");
  ExpectThePictureWhole();
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, BannerLayout,
                         ::testing::Values(engine::Vec2{540, 1170}, engine::Vec2{360, 640}, engine::Vec2{412, 915},
                                           engine::Vec2{1080, 2400}, engine::Vec2{540, 960}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info) {
                           // Test names may hold only letters, digits and underscores, hence
                           // 540x1170 from whole numbers.
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace testing_support
