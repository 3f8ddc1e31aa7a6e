/*
 * Supplies the screen that RewardedVideo presents: AddRewardedVideoScreen hands it ShowVideo,
 * which builds a new canvas on each call. The RewardedVideoScreen component on that canvas holds
 * the outcome callback, the countdown text and the collect button, and both buttons call its
 * methods.
 */
#include "content/progression/video_screen.h"

#include "content/kit/kit_parts.h"
#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/progression/rewarded_video_screen.h"

namespace zt {

namespace {

using namespace kit::parts;

void ShowVideo(std::function<void(RewardedVideo::Outcome)> done) {
  kit::Node canvas = kit::Canvas("RewardedVideoScreen", 900);
  AddImage(AddStretchedChild(canvas, "Backdrop"), {}, Color::Hex(0x05070A, 0.97f));
  RewardedVideoScreen& video = canvas.object.Add<RewardedVideoScreen>();
  // The callback moves into the component, so `done` must not be used further down.
  video.done = std::move(done);
  kit::Node screen = kit::Screen(canvas, "Video");
  kit::Node middle = kit::Group(screen, "Middle", kit::Flow::Column, 24);
  middle.Size({900, 420}).Place({0.5f, 0.5f});
  kit::Icon(middle, kit::icons::kPlay, 140, kit::palette::kAccent).Height(160);
  AddText(kit::Group(middle, "Title").Height(70).object, "VIDEO", kit::metrics::kTitleSize, kit::palette::kText, true);
  AddText(kit::Group(middle, "Hint").Height(48).object, "Watch to the end to earn the reward.", kit::metrics::kBodySize,
          kit::palette::kTextMuted);
  // The component keeps a reference to this text; "5" is just the caption it starts with.
  video.countdown = kit::Value(middle, "Countdown", "5", kit::metrics::kTitleSize, kit::palette::kAccent)
                        .Height(70)
                        .object.Get<Text>();
  kit::ButtonNode collect = kit::Button(screen, "COLLECT REWARD", kit::Primary, kit::icons::kGift);
  collect.Size({480, kit::metrics::kButtonHeight}).Place({0.5f, 0.12f});
  // Both buttons are bound to the component created above, so it has to exist before they are
  // wired.
  collect.OnClick(video, &RewardedVideoScreen::Collect);
  video.collectButton = collect.object;
  kit::ButtonNode close = kit::IconButton(screen, "CloseVideo", kit::icons::kClose);
  close.Place({1, 1}, {-40, -40});
  close.OnClick(video, &RewardedVideoScreen::CloseEarly);
}

}  // namespace

void AddRewardedVideoScreen() { RewardedVideo::SetPresenter(ShowVideo); }

}  // namespace zt
