/*
 * Switches a menu between its list of mode tiles and one open mode, with the tile's picture colour
 * as the state. ChangeMode reads that colour to decide whether to open or close, so code that
 * repaints tiles also changes what the next press does. BackButtonMode closes the mode by sending
 * the open tile through ChangeMode again, then toggles its grid and rewinds the scroll views.
 * SlideScroll only sets a target, which OnUpdate moves frame by frame.
 */
#include "game/levels/level_button_ui.h"

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"

namespace zt {

namespace {

// An object carrying both a text and an image gets both coloured.
void Paint(const SceneObject& object, Color colour) {
  if (Ref<Text> text = object.Get<Text>()) text->color = colour;
  if (Ref<Image> image = object.Get<Image>()) image->color = colour;
}

Ref<Image> Picture(const Ref<SceneObject>& tile) { return tile ? tile->Get<Image>() : Ref<Image>(); }

}  // namespace

Color LevelButtonUI::ModeColour(const SceneObject& tile) const {
  if (tile.Name() == "CityNight") return Black;
  if (tile.Name() == "CityDay") return Yellow;
  return Pink;
}

void LevelButtonUI::ChangeMode(Ref<SceneObject> TargetMode) {
  ActiveMode = TargetMode;
  if (!TargetMode) return;
  SceneObject& tile = *TargetMode;
  Ref<Image> picture = Picture(TargetMode);
  // An exact colour match means that this tile is open and the press closes it. A tile without a
  // picture can never match and takes the opening path each time.
  if (picture && picture->color == Pink) {
    Log::Info("Pink object!");
    CheckForSecondPage(tile);
    for (const Ref<SceneObject>& mode : LevelModes) {
      if (mode) mode->SetActive(true);
    }
    picture->color = White;
    TargetModeName = tile.Name();
    const Color colour = ModeColour(tile);
    for (int i = 0; i < tile.ChildCount(); ++i) Paint(tile.Child(i), colour);
    // Painted after the tile's children, so black wins if a title is one of them.
    if (HardModeTitle) Paint(*HardModeTitle, Black);
    if (HardcoreModeTitle) Paint(*HardcoreModeTitle, Black);
    DestroyLevels();
    if (BackButtonObj) BackButtonObj->SetActive(true);
    if (Scrollb) Scrollb->SetActive(true);
    if (BackButtonObjMode) BackButtonObjMode->SetActive(false);
    return;
  }
  if (BackButtonObj) BackButtonObj->SetActive(false);
  if (Scrollb) Scrollb->SetActive(false);
  if (BackButtonObjMode) BackButtonObjMode->SetActive(true);
  // Every tile is reset and hidden first. The chosen one is painted pink and shown after the loop,
  // since the loop would otherwise turn it white and hide it again.
  for (const Ref<SceneObject>& mode : LevelModes) {
    if (!mode) continue;
    if (Ref<Image> image = mode->Get<Image>()) image->color = White;
    if (Ref<Text> text = mode->GetInChildren<Text>(Inactive::Include)) {
      text->color = Pink;
      if (mode->Name() == "CityDay") text->color = Yellow;
      if (mode->Name() == "CityNight") text->color = Black;
    }
    if (Ref<Button> button = mode->Get<Button>()) button->interactable = true;
    mode->SetActive(false);
  }
  if (picture) picture->color = Pink;
  tile.SetActive(true);
  if (Ref<SceneObject> page = tile.Parent()) {
    if (Ref<RectTransform> rect = page->Get<RectTransform>()) SlideToRight(*rect);
  }
  for (int i = 0; i < tile.ChildCount(); ++i) Paint(tile.Child(i), White);
}

void LevelButtonUI::SlideToRight(RectTransform& GO) {
  Vec2 position = GO.AnchoredPosition();
  Log::Info("{} at {}, {}", GO.Object().Name(), position.x, position.y);
  // Shifts the page 80 units towards smaller x, so an anchored x of 0 becomes -80.
  // CheckForSecondPage undoes a move by restoring a saved position, not by adding 80 back.
  position.x -= 80;
  GO.SetAnchoredPosition(position);
  Log::Info("{} now at {}, {}", GO.Object().Name(), position.x, position.y);
}

void LevelButtonUI::CheckForSecondPage(SceneObject& GO) {
  if (Ref<LevelScrollSecondPageElement> page = GO.Get<LevelScrollSecondPageElement>()) page->ResetPos();
}

void LevelButtonUI::DestroyLevels() {
  for (const Ref<SceneObject>& button : LevelButtons) {
    if (button) button->Destroy();
  }
  // Emptying the list drops the references to the destroyed buttons and makes a repeated call
  // harmless.
  LevelButtons.clear();
}

void LevelButtonUI::BackButtonMode() {
  if (!ActiveMode) return;
  Ref<SceneObject> page = ActiveMode->Parent();
  if (Ref<SceneObject> list = page ? page->Parent() : Ref<SceneObject>()) {
    // The list's scroll view is rewound before the mode closes. InsideScroll comes last, so when
    // it is set it ends up as ActiveScroll.
    if (Ref<ScrollView> scroll = list->GetInParents<ScrollView>()) ResetScroll(scroll);
  }
  const Ref<SceneObject> tile = ActiveMode;
  ChangeMode(tile);
  // The grid is picked by its place on the page: child 0 for "StarterMode", child 1 for other
  // tiles. OpenCloseGrid toggles, so a grid that is showing gets hidden here.
  const int gridIndex = tile->Name() == "StarterMode" ? 0 : 1;
  if (page && page->ChildCount() > gridIndex) OpenCloseGrid(page->Child(gridIndex));
  if (InsideScroll) ResetScroll(InsideScroll);
}

void LevelButtonUI::BackButton() {
  Object().SetActive(false);
  if (openOptionsButton) openOptionsButton->Raise();
}

void LevelButtonUI::OpenCloseGrid(Ref<SceneObject> Grid) {
  Log::Info("Open close grid...");
  if (!Grid) return;
  if (Grid->ActiveSelf()) {
    Grid->SetActive(false);
    ActiveGrid = {};
    DestroyLevels();
  } else {
    Grid->SetActive(true);
    ActiveGrid = Grid;
  }
}

void LevelButtonUI::ResetScroll(Ref<ScrollView> Scroll) {
  Log::Info("Resetting scroll");
  if (!Scroll) return;
  // Switching the view off and on again stops whatever motion it still had.
  Scroll->SetEnabled(false);
  Scroll->SetEnabled(true);
  Scroll->SetVelocity({});
  Scroll->SetHorizontalNormalizedPosition(0);
  ActiveScroll = Scroll;
}

void LevelButtonUI::SlideScroll(Ref<ScrollView> TS) {
  TargetScroll = TS;
  // A null view cancels a slide in progress.
  SlideScrollToLeft = static_cast<bool>(TS);
}

void LevelButtonUI::OnUpdate() {
  if (!SlideScrollToLeft) return;
  if (!TargetScroll) {
    SlideScrollToLeft = false;
    return;
  }
  Log::Info("Sliding...");
  // The step is per frame: a full slide from 1 to 0 takes about 200 frames, whatever their length.
  // The last step snaps to exactly 0 and ends the slide.
  const float position = TargetScroll->HorizontalNormalizedPosition() - 0.005f;
  if (position <= 0) {
    TargetScroll->SetHorizontalNormalizedPosition(0);
    SlideScrollToLeft = false;
  } else {
    TargetScroll->SetHorizontalNormalizedPosition(position);
  }
}

void LevelButtonUI::LevelsImageOpenClose(Ref<SceneObject> img) {
  Ref<SceneObject> selected = EventSystem::Selected();
  // The picture flips its own state, while the background and the selected object's children
  // follow isActive, which flips at the end of each call.
  if (img) img->SetActive(!img->ActiveSelf());
  if (background) background->SetActive(isActive);
  Log::Info("{}", selected ? selected->Name() : std::string("nothing selected"));
  if (selected) {
    // The last child is left alone: of three children, 0 and 1 are switched.
    for (int i = 0; i + 1 < selected->ChildCount(); ++i) selected->Child(i).SetActive(isActive);
  }
  isActive = !isActive;
}

void LevelButtonUI::ToggleTitles() {
  Log::Info("Toggling titles");
  // Each title flips on its own, so they alternate only if exactly one of them was showing at the
  // start.
  if (HardcoreTitle) HardcoreTitle->SetActive(!HardcoreTitle->ActiveSelf());
  if (NormalTitle) NormalTitle->SetActive(!NormalTitle->ActiveSelf());
}

void LevelScrollSecondPageElement::OnWake() {
  // Taken once on waking, so the position must be the unshifted one at that moment.
  if (Parent) SavedPos = Parent->LocalPosition();
}

void LevelScrollSecondPageElement::ResetPos() {
  if (Parent) Parent->SetLocalPosition(SavedPos);
}

}  // namespace zt
