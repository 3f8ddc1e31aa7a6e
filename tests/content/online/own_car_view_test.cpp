#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "content/driving/driving_hud.h"
#include "content/online/drag_race.h"
#include "engine/application.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "game/online/freeroam/drag_race_test.h"
#include "game/online/freeroam/emotes.h"
#include "game/online/freeroam/name_syncer.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "tests/support/drag_race_canvas.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// What the driving camera shows over and round the own car of a city room: its plate, its emote bubble and the
/// notices of the driving screen, on a screen of 1280 by 720.
class OwnCarViewTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    if (const char* folder = std::getenv("ZENTARO_SHOTS")) {
      shots = folder;
      window.emplace(WindowOptions{.width = 1280, .height = 720, .offscreen = true});
    }
    Screen::SetSize(1280, 720);
    car = &StartTestStreet().Object();
    Resources::Load<Template>("Serializer")->Instantiate(*car);
    RunFrames(3);
    camera = FindComponent<Camera>();
    ASSERT_TRUE(camera);
    // The driving screen of the city, whose top row the bubble and the notices keep under.
    AddDrivingHud(Scenes::Active());
    RunFrames(3);
    const Ref<SceneObject> drift = FindObject("DriftButton");
    ASSERT_TRUE(drift) << "the controls along the top";
    topControls = BoxOf(*drift);
  }

  /// The pixels that a picture covers, y up, as the camera shows it: its sprite's size at its object's scale, turned
  /// toward the camera, as the plate and the bubble are.
  ScreenBox Seen(const Ref<SpriteRenderer>& picture) {
    EXPECT_TRUE(picture && picture->sprite);
    if (!picture || !picture->sprite) return {};
    const Sprite& sprite = *picture->sprite;
    const Vec3 scale = picture->Object().Scale();
    const Vec2 size = sprite.rect.Size() / sprite.pixelsPerUnit * Vec2(std::abs(scale.x), std::abs(scale.y));
    const Vec3 centre = picture->Object().Position(), right = camera->Object().Right(), up = camera->Object().Up();
    ScreenBox seen{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
      const Vec3 point =
          camera->WorldToScreen(centre + right * (corner.x * size.x / 2) + up * (corner.y * size.y / 2));
      EXPECT_GT(point.z, 0) << "ahead of the camera";
      seen = {std::min(seen.left, point.x), std::min(seen.bottom, point.y), std::max(seen.right, point.x),
              std::max(seen.top, point.y)};
    }
    return seen;
  }
  /// The own plate, shown as the own car of a room shows it.
  ScreenBox Plate() {
    const Ref<NameSyncer> plate = car->GetInChildren<NameSyncer>(Inactive::Include);
    EXPECT_TRUE(plate && plate->cerceve);
    if (!plate || !plate->cerceve) return {};
    plate->DrawUnderOthers();
    plate->OpenCloseMyTitle(true);
    RunFrames(2);
    return Seen(plate->cerceve);
  }

  /// With ZENTARO_SHOTS set, a picture of the screen into that folder, for looking at.
  void Shoot(const std::string& name) {
    if (window) window->Capture().SavePng(shots + "/" + name + ".png");
  }

  std::string shots;
  std::optional<Window> window;
  SceneObject* car = nullptr;
  Ref<Camera> camera;
  ScreenBox topControls{};
};

// The own bubble stood 3.3 m over the roof, where the chase camera put it at the top of the screen, half under the
// controls there and the event's banner, and cut by the screen's edge.
TEST_F(OwnCarViewTest, TheOwnEmoteShowsWholeUnderTheTopControls) {
  const Ref<SceneObject> bubble = car->Find("Serializer(Clone)/EmoteCanvas");
  ASSERT_TRUE(bubble);
  const Ref<SpriteRenderer> picture = bubble->GetInChildren<SpriteRenderer>(Inactive::Include);
  ASSERT_TRUE(picture);
  // As it stands at the end of its pop.
  const ScreenBox plate = Plate();
  const Ref<EmoteSyncer> syncer = Ref<EmoteSyncer>(&car->Add<EmoteSyncer>());
  picture->sprite = Resources::Load<Sprite>("Sprites/EmoteSprites/happy");
  ASSERT_TRUE(picture->sprite);
  bubble->SetLocalPosition(syncer->RestingPlace());
  bubble->SetLocalScale(Vec3(EmoteSyncer::kBubbleScale));
  bubble->SetActive(true);
  RunFrames(2);
  const ScreenBox seen = Seen(picture);
  EXPECT_GT(seen.top - seen.bottom, 40) << "large enough to read";
  EXPECT_LE(seen.top, topControls.bottom) << "under the controls along the top";
  EXPECT_GE(seen.left, 0);
  EXPECT_LE(seen.right, 1280);
  EXPECT_GE(seen.bottom, plate.top - 0.5f) << "over the own plate, not on it";
  Shoot("own_car_emote");
}

// The challenger's "waiting for the answer" covered the top half of his own plate.
TEST_F(OwnCarViewTest, TheChallengersNoticeStandsBetweenTheTopControlsAndTheOwnPlate) {
  Ref<DragRaceTest> race = AddDragRaceCanvas();
  ASSERT_TRUE(race && race->waitingAnswer);
  race->waitingAnswer->SetActive(true);
  RunFrames(2);
  const ScreenBox notice = BoxOf(*race->waitingAnswer), plate = Plate();
  EXPECT_LE(notice.top, topControls.bottom) << "under the controls along the top";
  EXPECT_GE(notice.bottom, plate.top) << "clear of the own plate";
  Shoot("own_car_drag_waiting");
}

}  // namespace
}  // namespace zt
