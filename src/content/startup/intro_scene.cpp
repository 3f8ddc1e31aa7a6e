/*
 * Registers the "Intro" scene and builds it when the scene is set up: service objects first, then
 * a canvas with the animated logo. Intro and IntroClip share that canvas; Intro's clipFrame is
 * bound to the clip's ShowFrame, which works on the logo and stripe handed to it here.
 */
#include "content/startup/intro_scene.h"

#include "content/developer/developer_tools.h"
#include "engine/base/color.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/intro.h"
#include "game/core/intro_clip.h"
#include "game/core/language_handler.h"
#include "game/core/scene_loader.h"

namespace zt {

namespace {

constexpr Color kBackdrop = Color::Hex(0x0d1016);
constexpr Color kAccent = Color::Hex(0xffb020);

// The largest size for best fit equals the requested one, so long words shrink to fit the box
// while short ones do not grow beyond fontSize.
Text& Words(SceneObject& parent, std::string name, std::string words, Vec2 size, int fontSize, Color color) {
  Text& text = AddRectChild(parent, std::move(name), size).Add<Text>();
  text.text = std::move(words);
  text.fontSize = fontSize;
  text.color = color;
  text.fontStyle = FontStyle::Bold;
  text.bestFit = true;
  text.maxSize = fontSize;
  return text;
}

// Children are added from back to front: backdrop, logo, then the black cover, which must stay
// last to lie over everything.
void AddClip(SceneObject& canvas, Intro& intro) {
  AddStretchedChild(canvas, "Backdrop").Add<Image>().color = kBackdrop;

  SceneObject& logo = AddRectChild(canvas, "Logo", {1200, 360});
  IntroClip& clip = canvas.Add<IntroClip>();
  clip.logo = logo.Add<CanvasGroup>();
  clip.logoRect = RectOf(logo);
  // The logo starts fully transparent and the stripe below starts with a fill of 0, so neither
  // shows until the clip changes them.
  clip.logo->alpha = 0;
  SceneObject& title = Words(logo, "Title", "ZENTARO", {1200, 220}, 180, colors::kWhite).Object();
  RectOf(title).SetAnchoredPosition({0, 40});
  SceneObject& stripe = AddRectChild(logo, "Stripe", {720, 12});
  RectOf(stripe).SetAnchoredPosition({0, -80});
  Image& bar = stripe.Add<Image>();
  bar.color = kAccent;
  bar.type = ImageType::Filled;
  bar.fillAmount = 0;
  clip.stripe = bar;
  SceneObject& tagline =
      Words(logo, "Tagline", "DRIVE THE CITY", {900, 60}, 40, colors::kWhite.WithAlpha(0.7f)).Object();
  RectOf(tagline).SetAnchoredPosition({0, -140});

  intro.image = logo;
  SceneObject& cover = AddStretchedChild(canvas, "BlackImage");
  cover.Add<Image>().color = colors::kBlack;
  intro.blackImage = cover;
  intro.clipFrame.Bind(clip, &IntroClip::ShowFrame);
}

}  // namespace

void AddIntroScene() {
  Scenes::Register("Intro", [](Scene& scene) {
    // The detector outlives the intro: a start counts as good only after it has run for a while.
    SceneObject& detector = scene.Add("AppStartCrashDetection");
    detector.Add<AppStartCrashDetection>().DestroyObjectAfterStart = true;
    // Moving the detector is left until the scene is built. The Ref is checked because the object
    // may be gone by then.
    scene.AfterBuild([kept = Ref<SceneObject>(detector)] {
      if (kept) kept->KeepAcrossScenes();
    });
    scene.Add("SceneLoader", [](SceneObject& o) { o.Add<SceneLoader>(); });
    scene.Add("LanguageHandler", [](SceneObject& o) {
      o.Add<LanguageHandler>();
      o.Add<LanguageDetection>();
    });
    AddDeveloperTools(scene);
    SceneObject& canvas = AddScreenCanvas("IntroCanvas");
    // Intro is added to the canvas first, because AddClip fills in its image, blackImage and
    // clipFrame.
    AddClip(canvas, canvas.Add<Intro>());
  });
}

}  // namespace zt
