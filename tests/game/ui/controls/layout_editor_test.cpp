/*
 * Exercises the control layout editor from selection through drag, resize and fade to undo, reset
 * and save. Each test builds a screen, starts the editor and sends it pointer positions, then
 * reads the controls' places and scales. Saved layouts travel through the shared database, which
 * outlasts a scene, so records stored before `Build` or saved before `NextDrive` are applied when
 * the next screen wakes.
 */
#include "engine/application.h"
#include "engine/base/color.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/language_table.h"
#include "game/data/database.h"
#include "game/ui/controls/ui_properties_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A race screen with two controls at the bottom and the editor, on a 1280x720 screen at one canvas unit a pixel.
class LayoutEditorTest : public EngineTest {
 protected:
  // Fixes the bounds for the off-screen checks. A control of 200 units at x = 1000 ends at 1200,
  // inside the 1280.
  void SetUp() override { Screen::SetSize(1280, 720); }

  struct Screenful {
    Ref<UIPropertiesSystem> editor;
    Ref<UIProperty> gas;
    Ref<UIProperty> wheel;
  };

  /// Built dormant, as a template is, so that it wakes with its fields set.
  static UIProperty& AddControl(SceneObject& canvas, const std::string& key, Vec2 position, bool prefab = false) {
    // Filled in by the callback below, which has to run before `AddChild` returns, as the pointer
    // is dereferenced right after it.
    UIProperty* made = nullptr;
    canvas.AddChild(key, [&](SceneObject& root) {
      RectTransform& rect = RectOf(root);
      // With anchors and pivot in the lower left corner, the anchored position is that corner in
      // pixels, so tests can compare it with pointer positions directly.
      rect.SetAnchors({0, 0}, {0, 0});
      rect.SetPivot({0, 0});
      rect.SetSizeDelta({200, 200});
      rect.SetAnchoredPosition(position);
      Image& face = root.AddChild("Face").Add<Image>();
      RectOf(face.Object()).Stretch();
      face.color = Color{0.2f, 0.6f, 1, 0.9f};
      SceneObject& outlines = AddStretchedChild(root, "outlines");
      outlines.Add<Image>().color = colors::kWhite;
      outlines.SetActive(false);
      AddStretchedChild(root, "selectUI").SetActive(false);
      UIProperty& control = root.Add<UIProperty>();
      control.key = key;
      control.isPrefabUI = prefab;
      control.reference->key = key;
      control.reference->uiTransparentImage = {face};
      control.defaultTransparentImage = {{face, face.color}};
      // Called after the key, image and colour are set.
      control.GetReferences();
      made = &control;
    });
    return *made;
  }

  Screenful Build() {
    SceneObject& canvas = AddScreenCanvas("RaceScreen");
    canvas.Require<Canvas>().scaling = CanvasScaling::ConstantPixels;
    Screenful screen;
    screen.gas = AddControl(canvas, "Gas", {1000, 100});
    screen.wheel = AddControl(canvas, "SteeringWheel", {100, 100});
    UIPropertiesSystem& editor = SceneObject::Create("Editor").Add<UIPropertiesSystem>();
    // The editor finds controls by key, and the same key names their records in a stored profile.
    editor.uireference["Gas"] = screen.gas;
    editor.uireference["SteeringWheel"] = screen.wheel;
    screen.editor = editor;
    // Lets the editor and controls wake and the stored layout be applied, so a test may check
    // positions as soon as `Build` returns.
    RunFrames(2);
    return screen;
  }

  static Vec2 Position(const Ref<UIProperty>& control) { return control->reference->uiParent->AnchoredPosition(); }

  // A whole drag in one move. Without a pointer press before it there is no grip offset, so the
  // lower left corner lands on `to`. The check that the control is still on the screen shows its
  // effect after `EndDrag`.
  void Drag(const Ref<UIProperty>& control, Vec2 to) {
    PointerEvent event;
    event.position = to;
    control->DragUI(event);
    control->EndDrag();
  }

  /// Ends the scene, so that the next `Build` is a new drive.
  void NextDrive() {
    // The test must have registered "Empty" beforehand. Objects of the old scene go with it, so
    // references from an earlier `Build` must not be used afterwards.
    Scenes::Load("Empty");
    RunFrames(2);
  }
};

TEST_F(LayoutEditorTest, MovedResizedAndFadedControlsAreSavedAndTheNextDriveUsesThem) {
  Scenes::Register("Empty", [](Scene&) {});
  Screenful screen = Build();
  screen.editor->StartUIPropertySystem();
  screen.gas->SelectUI();
  Drag(screen.gas, {900, 300});
  // The size is given in percent: 80 becomes a scale of 0.8.
  screen.editor->SetCurrentUIScale(80);
  screen.editor->SetCurrentUIColorTransparent(0.4f);
  EXPECT_TRUE(screen.editor->isChanging);
  screen.editor->Save();
  screen.editor->StopUIPropertySystem();

  NextDrive();
  screen = Build();
  EXPECT_EQ(Position(screen.gas), Vec2(900, 300)) << "the pivot went to the pointer";
  EXPECT_FLOAT_EQ(screen.gas->reference->uiParent->Object().LocalScale().x, 0.8f);
  EXPECT_FLOAT_EQ(screen.gas->reference->uiTransparentImage[0]->color.a, 0.4f);
  EXPECT_EQ(Position(screen.wheel), Vec2(100, 100)) << "a control without a record keeps its design";
  EXPECT_TRUE(Database::Instance().GamePlayUIProperty().at("Profile0").contains("Gas"));
}

TEST_F(LayoutEditorTest, ADraggedControlKeepsThePointWhereTheFingerTookHoldUnderTheFinger) {
  Screenful screen = Build();
  screen.editor->StartUIPropertySystem();
  PointerEvent down;
  down.position = {1050, 185};  // inside the gas pedal, 50 right and 85 up from its corner
  screen.gas->OnPointerDown(down);
  screen.gas->SelectUI();
  Drag(screen.gas, {950, 385});
  // The grip is 50 right and 85 up from the corner, so a pointer at (950, 385) puts the corner at
  // (900, 300).
  EXPECT_EQ(Position(screen.gas), Vec2(900, 300));
}

// The list holds up to six entries: the state at selection, marked `isFirstData`, and five
// changes. A sixth change pushes out the oldest, here the selection.
TEST_F(LayoutEditorTest, UndoKeepsFiveChangesAndStepsBackThroughThem) {
  Screenful screen = Build();
  screen.editor->StartUIPropertySystem();
  screen.gas->SelectUI();
  screen.gas->SelectUI();
  EXPECT_EQ(screen.editor->uiBackInfo.size(), 1u) << "a second selection of the same control repeats the first";
  for (int i = 1; i <= 5; ++i) Drag(screen.gas, {1000.0f - 50 * i, 300});
  EXPECT_EQ(screen.editor->uiBackInfo.size(), 6u);
  Drag(screen.gas, {600, 300});
  ASSERT_EQ(screen.editor->uiBackInfo.size(), 6u) << "the oldest went";
  EXPECT_FALSE(screen.editor->uiBackInfo.front().isFirstData);

  screen.editor->BackProperty();  // Back to the fifth drag; two entries go.
  // The fifth drag went to 1000 - 50 * 5 = 750.
  EXPECT_EQ(Position(screen.gas), Vec2(750, 300));
  EXPECT_EQ(screen.editor->uiBackInfo.size(), 4u);
  while (screen.editor->uiBackInfo.size() > 1) screen.editor->BackProperty();
  // Whether the loop leaves one entry or none, this call must end with an empty list and cope with
  // one.
  screen.editor->BackProperty();
  EXPECT_TRUE(screen.editor->uiBackInfo.empty());

  // A run of size changes is one step.
  screen.wheel->SelectUI();
  for (float size : {90.0f, 80.0f, 70.0f}) screen.editor->SetCurrentUIScale(size);
  screen.editor->BackProperty();
  // Were each size its own step, one undo would leave 0.8 instead of 1.
  EXPECT_FLOAT_EQ(screen.wheel->reference->uiParent->Object().LocalScale().x, 1);
}

TEST_F(LayoutEditorTest, ResetThenCloseWithoutSavingPutsTheSavedLayoutBack) {
  Scenes::Register("Empty", [](Scene&) {});
  Screenful screen = Build();
  screen.editor->StartUIPropertySystem();
  screen.gas->SelectUI();
  Drag(screen.gas, {700, 400});
  screen.editor->Save();

  // Goes back to the designed places, not to the saved ones, and leaves the store alone until
  // `Save`. That is why stopping the editor brings 700, 400 back.
  screen.editor->Reset();
  EXPECT_EQ(Position(screen.gas), Vec2(1000, 100));
  screen.editor->StopUIPropertySystem();
  EXPECT_EQ(Position(screen.gas), Vec2(700, 400)) << "the screen agrees with the store";
}

TEST_F(LayoutEditorTest, OffScreenPlacesAreRefusedAndSizesSnapBack) {
  UILayout stored;
  // Scaled by 1.5 the control is 300 wide, so at x = 1200 it would end at 1500, beyond the 1280.
  // Place and size are handled apart: only the place is refused.
  stored["Profile0"]["Gas"] = {{1200, 100, 0}, Vec3(1.5f), 1, true};
  Database::Instance().SetGamePlayUIProperty(stored);
  Screenful screen = Build();
  EXPECT_EQ(Position(screen.gas), Vec2(1000, 100)) << "its designed place";
  EXPECT_FLOAT_EQ(screen.gas->reference->uiParent->Object().LocalScale().x, 1.5f) << "the stored size stays";

  screen.editor->StartUIPropertySystem();
  screen.wheel->SelectUI();
  // 400 percent makes the control 800 high; from y = 100 it would reach 900 on a screen of 720.
  screen.editor->SetCurrentUIScale(400);
  EXPECT_FLOAT_EQ(screen.wheel->reference->uiParent->Object().LocalScale().x, 1) << "the border would leave the screen";

  screen.wheel->SelectUI();
  Drag(screen.wheel, {-50, 300});
  EXPECT_EQ(Position(screen.wheel), Vec2(100, 100)) << "a drag that ends off screen goes back";
}

TEST_F(LayoutEditorTest, ARunTimeControlKeepsItsDesignWhenItsStoredLayoutIsApplied) {
  UILayout stored;
  stored["Profile0"]["Horn"] = {{500, 300, 0}, Vec3(0.5f), 0.3f, true};
  Database::Instance().SetGamePlayUIProperty(stored);
  Screenful screen = Build();
  SceneObject& canvas = *FindObject("/RaceScreen");
  // Added after the editor has started and not entered in `uireference` by the test, yet both the
  // stored layout and `Reset` reach it.
  Ref<UIProperty> horn = AddControl(canvas, "Horn", {400, 100}, true);
  RunFrames();
  EXPECT_EQ(Position(horn), Vec2(500, 300));
  // The defaults must be taken before the stored record is applied. Taken afterwards they would be
  // 500, 300 and 0.5, and `Reset` would return to the stored layout instead of the design.
  EXPECT_EQ(horn->reference->defaultParentPos, Vec3(400, 100, 0));
  EXPECT_FLOAT_EQ(horn->reference->defaultParentScale.x, 1);
  screen.editor->Reset();
  EXPECT_EQ(Position(horn), Vec2(400, 100));
  EXPECT_FLOAT_EQ(horn->reference->uiParent->Object().LocalScale().x, 1) << "no compounding";
}

TEST_F(LayoutEditorTest, TheInfoTextsOfTheSelectedControlReadInThePlayersLanguage) {
  // The table is shared by the whole program, so a copy is kept and put back at the end, together
  // with the language.
  const LanguageTable saved = LanguageTable::Shared();
  // Each line holds one text, with the languages separated by "@"; language 1 is the part after
  // it. The placeholders are filled after the translation is chosen.
  LanguageTable::Shared().Load(
      "IsActive : Active@Durum : Etkin\nPosition {0} --- {1}@Konum {0} --- {1}\nScale {0} --- {1}@Boyut {0} --- {1}\n"
      "Name : {0}@Ad : {0}\n");
  Database::Instance().SetLang(1);
  Screenful screen = Build();
  SceneObject& info = SceneObject::Create("Info");
  screen.editor->currentName = info.AddChild("Name").Add<Text>();
  screen.editor->currentPosition = info.AddChild("Position").Add<Text>();
  screen.editor->currentScale = info.AddChild("Scale").Add<Text>();
  screen.editor->currentIsActive = info.AddChild("IsActive").Add<Text>();
  screen.editor->StartUIPropertySystem();
  screen.gas->SelectUI();
  screen.editor->SetCurrentUIScale(80);
  // A frame passes so that the texts show the new size.
  RunFrames(1);
  EXPECT_EQ(screen.editor->currentName->text, "Ad : Gas") << "the key is a name and stays";
  EXPECT_EQ(screen.editor->currentPosition->text, "Konum 1000 --- 100");
  EXPECT_EQ(screen.editor->currentScale->text, "Boyut 0.8 --- 0.8");
  EXPECT_EQ(screen.editor->currentIsActive->text, "Durum : Etkin");
  Database::Instance().SetLang(0);
  LanguageTable::Shared() = saved;
}

}  // namespace
}  // namespace zt
