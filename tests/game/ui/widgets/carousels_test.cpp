/*
 * Checks two carousels: one slides a wide strip of pages under a view, the other swaps sprites
 * between a current and a next image and marks the position with dots. Both wrap at either end and
 * also advance by themselves. Changes are animated, so positions are read after half a second,
 * when the slide has come to rest, while currentIndex is checked right after a swipe.
 */
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/ui/widgets/carousels.h"
#include "engine/application.h"
#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class CarouselsTest : public EngineTest {
 protected:
  CarouselsTest() { Screen::SetSize(1920, 1080); }

  SceneObject& canvas = AddScreenCanvas("Canvas");
};

TEST_F(CarouselsTest, PagesRestAtTheirOwnPlaceWhicheverWayTheyChangeAndSwipesNeedMoreThanTheThreshold) {
  SceneObject& content = AddRectChild(canvas, "Content", {1800, 300}, {0, 0.5f});
  CustomCarouselController& carousel = canvas.AddChild("Carousel").Add<CustomCarouselController>();
  carousel.content = RectOf(content);
  for (int i = 0; i < 3; ++i) carousel.childs.push_back(RectOf(AddRectChild(content, "Page", {600, 300})));
  // The resting place is the page index times this width to the left: page 0 at 0, page 1 at -600,
  // page 2 at -1200. It must match the width of the pages.
  carousel.childWidth = 600;
  RunFrames();
  struct Step {
    void (CustomCarouselController::*change)();
    float x;
  };
  // The steps continue from one another: 0 to 1, 2 and 0 forwards, then 2 and 1 backwards. The
  // loop therefore ends on page 1, where the swipes below begin.
  for (const Step& step : {Step{&CustomCarouselController::NextImage, -600},
                           {&CustomCarouselController::NextImage, -1200},
                           {&CustomCarouselController::NextImage, 0},
                           {&CustomCarouselController::PreviousImage, -1200},
                           {&CustomCarouselController::PreviousImage, -600}}) {
    (carousel.*step.change)();
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(RectOf(content).AnchoredPosition().x, step.x) << "page " << carousel.currentIndex;
  }

  PointerEvent drag;
  drag.position = {500, 500};
  carousel.OnBeginDrag(drag);
  // 500 to 450 is a swipe of 50, which does not count. The next one, to 449, is 51 to the left and
  // moves on to page 2.
  drag.position = {450, 500};
  carousel.OnEndDrag(drag);
  EXPECT_EQ(carousel.currentIndex, 1) << "exactly the threshold snaps back";
  drag.position = {500, 500};
  carousel.OnBeginDrag(drag);
  drag.position = {449, 500};
  carousel.OnEndDrag(drag);
  EXPECT_EQ(carousel.currentIndex, 2);

  for (const auto& page : carousel.childs) page->Object().Destroy();
  // The destroyed pages must leave the list as well, so that the restarted carousel sees an empty
  // one.
  carousel.childs.clear();
  carousel.RestartCarousel();
  RunSeconds(6);  // The automatic slide finds no page and does nothing.
}

TEST_F(CarouselsTest, ThePictureInViewIsTheOneItsDotMarksAndTheSlideWaitsForFiveSeconds) {
  CarouselController& carousel = canvas.AddChild("Pictures").Add<CarouselController>();
  carousel.currentImage = AddRectChild(canvas, "Current", {1920, 600}).Add<Image>();
  carousel.nextImage = AddRectChild(canvas, "Next", {1920, 600}).Add<Image>();
  for (int i = 0; i < 3; ++i) {
    carousel.images.push_back(Sprite::Of(Texture::White()));
    carousel.dots.push_back(AddRectChild(canvas, "Dot").Add<Image>());
  }
  RunFrames();
  RunSeconds(4.9f);
  EXPECT_EQ(carousel.currentIndex, 0);
  // This brings the total to 5.5 s, which covers the five-second wait and leaves half a second for
  // the slide to finish.
  RunSeconds(0.6f);
  EXPECT_EQ(carousel.currentIndex, 1);
  EXPECT_EQ(carousel.currentImage->sprite, carousel.images[1]);
  EXPECT_EQ(carousel.currentImage->Rectangle().AnchoredPosition(), Vec2(0, 0)) << "in view";
  EXPECT_EQ(carousel.dots[1]->color, colors::kWhite);
  EXPECT_EQ(carousel.dots[0]->color, (Color{0.5f, 0.5f, 0.5f, 1}));
  // The second press comes while the first slide is still under way. The index goes from 1 to 0 to
  // 2, and the sprite in view must match the last press, not the interrupted one.
  carousel.PreviousImage();
  carousel.PreviousImage();
  RunSeconds(0.5f);
  EXPECT_EQ(carousel.currentIndex, 2) << "previous from the first is the last";
  EXPECT_EQ(carousel.currentImage->sprite, carousel.images[2]);
}

}  // namespace
}  // namespace zt
