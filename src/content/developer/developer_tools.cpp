/*
 * Builds the developer's overlay on one canvas: a command console, a cheat panel behind an access
 * code, and separate windows for car, backend and scene tools. Small helpers make the texts,
 * fields, buttons, rows and windows, and the window builders attach components and bind the
 * buttons to them. The cheat panel is the hub, as its buttons open the other tool windows, while
 * the panel itself is shown by an event of `AnalyticsManager`. The canvas outlives scene changes,
 * so handlers that need something from the open scene look it up when pressed. Most handlers hold
 * a `Ref` and test it before use.
 */
#include "content/developer/developer_tools.h"

#include <span>

#include "engine/base/color.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/backend/socket_api_tester.h"
#include "game/core/analytics_manager.h"
#include "game/core/cheat_system.h"
#include "game/core/dev_console.h"
#include "game/core/developer_settings.h"
#include "game/core/triggers.h"
#include "game/online/net/realtime_lobby_handler.h"
#include "game/ui/settings/quality_aids.h"
#include "game/vehicle/developer_car_tools.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_light.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/world/optimisation.h"
#include "game/world/scene_audit_tools.h"
#include "game/world/scene_tools_panel.h"

namespace zt {

namespace {

// The alpha of 0.92 lets a little of the game show through the windows.
constexpr Color kWindow = Color::Hex(0x0b0e13, 0.92f);
constexpr Color kField = Color::Hex(0x222834);
constexpr Color kAccent = Color::Hex(0xffb020);

// `fontSize` is both the starting size and the upper limit of the best fit, so long words can
// shrink to stay inside `size` but short ones don't grow past it.
Text& Words(SceneObject& parent, std::string name, std::string words, Vec2 size, int fontSize = 28) {
  Text& text = AddRectChild(parent, std::move(name), size).Add<Text>();
  text.text = std::move(words);
  text.fontSize = fontSize;
  text.bestFit = true;
  text.maxSize = fontSize;
  return text;
}

// Builds the box, the typed text and the hint as three objects, then hands both texts to the
// `InputField`. The two texts use the same insets, size and alignment, so typed words appear
// exactly where the hint stood.
InputField& Field(SceneObject& parent, std::string name, std::string hint, Vec2 size) {
  SceneObject& box = AddRectChild(parent, std::move(name), size);
  box.Add<Image>().color = kField;
  InputField& field = box.Add<InputField>();
  Text& text = AddStretchedChild(box, "Text", {16, 4, 16, 4}).Add<Text>();
  text.fontSize = 28;
  text.alignment = TextAnchor::MiddleLeft;
  // With rich text off, tags typed into the field show as plain characters instead of styling the
  // text.
  text.richText = false;
  field.textComponent = text;
  Text& placeholder = AddStretchedChild(box, "Placeholder", {16, 4, 16, 4}).Add<Text>();
  placeholder.text = std::move(hint);
  placeholder.fontSize = 28;
  placeholder.alignment = TextAnchor::MiddleLeft;
  placeholder.color = colors::kWhite.WithAlpha(0.4f);
  field.placeholder = placeholder;
  return field;
}

// The label also serves as the object's name. It is copied for the name first and moved into the
// text afterwards, so the move must stay the last use of `label`.
Button& Press(SceneObject& parent, std::string label, Vec2 size, Color color = kField) {
  SceneObject& box = AddRectChild(parent, label, size);
  box.Add<Image>().color = color;
  Button& button = box.Add<Button>();
  Text& text = AddStretchedChild(box, "Label").Add<Text>();
  text.text = std::move(label);
  text.fontSize = 26;
  text.fontStyle = FontStyle::Bold;
  text.bestFit = true;
  text.maxSize = 26;
  // The accent colour is bright and gets black words; any other background gets white ones.
  text.color = color == kAccent ? colors::kBlack : colors::kWhite;
  return button;
}

// The layout places its children but leaves their sizes alone, so callers must make the widths add
// up. Two buttons of 342 with the gap of 16 fill a row of 700 exactly.
SceneObject& Row(SceneObject& parent, std::string name, Vec2 size) {
  SceneObject& row = AddRectChild(parent, std::move(name), size);
  HorizontalLayout& layout = row.Add<HorizontalLayout>();
  layout.spacing = 16;
  layout.controlChildWidth = false;
  layout.controlChildHeight = false;
  return row;
}

/// A plain slider track with its fill, `width` wide, at the end of a row.
Slider& AddSlider(SceneObject& row, float width) {
  // Sets no range and binds nothing; the caller does both on the slider it gets back. The fill
  // must be a child of the track, as it is stretched over it before the slider takes charge of it.
  SceneObject& track = AddRectChild(row, "Slider", {width, 24});
  track.Add<Image>().color = kField;
  Slider& slider = track.Add<Slider>();
  SceneObject& fill = AddStretchedChild(track, "Fill");
  fill.Add<Image>().color = kAccent;
  slider.fillRect = RectOf(fill);
  return slider;
}

/// A dark window that stacks its children under a title and takes their height.
SceneObject& Window(SceneObject& canvas, std::string name, std::string title, float width, Vec2 anchor, float spacing) {
  // The height starts at 0 and the size fitter raises it to what the stacked children need.
  // Because the stack doesn't control their height, each child has to come with a height of its
  // own.
  SceneObject& window = AddRectChild(canvas, std::move(name), {width, 0}, anchor);
  window.Add<Image>().color = kWindow;
  VerticalLayout& stack = window.Add<VerticalLayout>();
  stack.padding = {24, 24, 24, 24};
  stack.spacing = spacing;
  stack.controlChildHeight = false;
  window.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  // The title is 60 narrower than the window, which matches the rows of the callers: 700 in a
  // window of 760 and 1440 in one of 1500.
  Words(window, "Title", std::move(title), {width - 60, 50}, 36).fontStyle = FontStyle::Bold;
  return window;
}

/// The window's last row, the button that hides it; the window waits hidden until it is opened.
void AddClose(SceneObject& window, float width) {
  // Call this after the other rows have been added, since the stack places children in the order
  // they were made. The handler holds a `Ref` to the window and does nothing once the window is
  // gone.
  Press(window, "CLOSE", {width, 64}).onClick.Bind(window, [self = Ref<SceneObject>(window)] {
    if (self) self->SetActive(false);
  });
  window.SetActive(false);
}

/// A button that opens `window`.
void Opens(Button& button, SceneObject& owner, SceneObject& window) {
  // Opening only activates `window`; the one that holds the button stays as it is, so several
  // windows can be open together.
  button.onClick.Bind(owner, [shown = Ref<SceneObject>(window)] {
    if (shown) shown->SetActive(true);
  });
}

/// Buttons in rows of `perRow`, each calling its operation on `target`.
template <typename Target>
void ButtonRows(SceneObject& parent, const std::string& name, Target& target,
                std::span<const std::pair<const char*, void (Target::*)()>> operations, int perRow, float width) {
  // The gap must equal the spacing set in `Row`, or the buttons would no longer fill the width.
  // Four to a row in 1440 gives (1440 - 3 * 16) / 4 = 348 for each button.
  constexpr float kGap = 16;
  const float buttonWidth = (width - kGap * static_cast<float>(perRow - 1)) / static_cast<float>(perRow);
  SceneObject* row = nullptr;
  for (size_t i = 0; i < operations.size(); ++i) {
    // The first pass has `i` at 0 and always makes a row, so `row` is never null when a button is
    // added. With four to a row, new rows start at 0, 4 and 8 and take the suffixes 0, 1 and 2.
    // `perRow` must not be zero.
    if (i % perRow == 0) row = &Row(parent, fmt::format("{}{}", name, i / perRow), {width, 64});
    Press(*row, operations[i].first, {buttonWidth, 64}).onClick.Bind(target, operations[i].second);
  }
}

/// One button per backend event, with a field for the events that take a name or an id.
SceneObject& AddBackendTests(SceneObject& canvas) {
  SceneObject& window = Window(canvas, "BackendTests", "BACKEND TESTS", 1500, {0.5f, 0.5f}, 12);
  Socket_API_TESTER& tester = window.Add<Socket_API_TESTER>();
  SceneObject& argumentRow = Row(window, "Argument", {1440, 64});
  InputField& argument = Field(argumentRow, "Text", "name or id number (0: your own)", {1440, 64});
  // Each change of the field is copied to the tester, so an operation finds the current text there
  // without reading the field itself.
  argument.onValueChanged.Bind(tester, [&tester](const std::string& text) { tester.argument = text; });

  using Operation = std::pair<const char*, void (Socket_API_TESTER::*)()>;
  // The entries hold pointers to member functions and no object; `ButtonRows` joins them to the
  // tester. Adding a backend test takes one more entry, and the rows grow by themselves.
  static const Operation operations[] = {
      {"GET USER", &Socket_API_TESTER::TestEmitGetUserData},
      {"SET USER", &Socket_API_TESTER::TestEmitSetUserData},
      {"GET INFOS", &Socket_API_TESTER::TestEmitGetInfos},
      {"SERVER TIME", &Socket_API_TESTER::TestEmitGetServerTime},
      {"CHECK CONNECTION", &Socket_API_TESTER::TestEmitCheckConnectivity},
      {"HEALTH PONG", &Socket_API_TESTER::TestEmitHealthPong},
      {"REDIS EXPIRE", &Socket_API_TESTER::REDISEXPIRE},
      {"DELETE SESSION", &Socket_API_TESTER::DeleteSession},
      {"RESET DATABASE", &Socket_API_TESTER::TestEmitDatabaseReset},
      {"UPDATE VARIABLES", &Socket_API_TESTER::UpdateVariables},
      {"QUIZ RESULT", &Socket_API_TESTER::QuizResultOfTen},
      {"SOCIAL REWARDS", &Socket_API_TESTER::TestEmitGetSocialRewards},
      {"LEADERBOARD", &Socket_API_TESTER::TestEmitGetLederboard},
      {"MY POSITION", &Socket_API_TESTER::TestEmitGetMyPosition},
      {"CLAIM REWARD", &Socket_API_TESTER::TestEmitClaimReward},
      {"SEARCH PLAYER", &Socket_API_TESTER::SearchPlayerWithArgument},
      {"FRIENDS", &Socket_API_TESTER::GetFriendsWithArgument},
      {"FRIEND REQUESTS", &Socket_API_TESTER::GetFriendRequestsWithArgument},
      {"ONLINE FRIENDS", &Socket_API_TESTER::TestEmitOnlineFriends},
      {"INVITE STATS", &Socket_API_TESTER::TestEmitGetInviteStats},
      {"WHO IS THIS", &Socket_API_TESTER::WhoIsThisWithArgument},
      {"FIND ROOM", &Socket_API_TESTER::TestEmitFindRoom},
      {"HEARTBEAT", &Socket_API_TESTER::TestEmitHeartBeat},
      {"CREATE CLAN", &Socket_API_TESTER::CreateClanWithArgument},
      {"RANDOM CLANS", &Socket_API_TESTER::TestEmitRandomClans},
      {"CLAN INVITES", &Socket_API_TESTER::MyClanInvites},
      {"CLAN LEADERBOARD", &Socket_API_TESTER::ClansLeaderboard},
      {"MATCH RESULT", &Socket_API_TESTER::MatchWonAgainstArgument},
      {"LEAGUE PLAYERS", &Socket_API_TESTER::GetLeaugePlayers},
      {"LAST MATCHES", &Socket_API_TESTER::GetLastMatches},
      {"CAR SALE POINT", &Socket_API_TESTER::CarSalePointWithArgument},
  };
  // The template argument has to be written out, because the compiler can't deduce `Target` from a
  // plain array passed where a span is expected.
  ButtonRows<Socket_API_TESTER>(window, "Row", tester, operations, 4, 1440);
  AddClose(window, 1440);
  return window;
}

/// Looks through the scene that is open, rearranges it and frees memory; each button says what it found or did.
SceneObject& AddSceneTools(SceneObject& canvas) {
  SceneObject& window = Window(canvas, "SceneTools", "SCENE TOOLS", 760, {0.5f, 0.5f}, 14);
  Text& result = Words(window, "Result", "", {700, 50}, 26);
  Ref<Text> shown = result;
  // The lambda keeps its own `Ref` to the result text, so handlers can copy it and use it long
  // after this function has returned.
  auto say = [shown](std::string words) {
    if (shown) shown->text = std::move(words);
  };
  FinddAllObjectInHierarchy& finder = window.Add<FinddAllObjectInHierarchy>();
  // Fixes the layer that `FindLayer` looks for, which is what the ROAD OBJECTS button counts.
  finder.layerInt = layer::kRoad;
  HierarchyImageControl& pictures = window.Add<HierarchyImageControl>();
  GCControl& collector = window.Add<GCControl>();
  OptimizationPanel& panel = window.Add<OptimizationPanel>();
  Ref<FinddAllObjectInHierarchy> find = finder;
  Ref<HierarchyImageControl> list = pictures;
  Ref<OptimizationPanel> freeing = panel;
  SceneObject& look = Row(window, "Look", {700, 64});
  Press(look, "ROAD OBJECTS", {342, 64}).onClick.Bind(window, [find, say] {
    if (find) say(fmt::format("{} objects on the road layer", find->FindLayer().size()));
  });
  Press(look, "PICTURES", {342, 64}).onClick.Bind(window, [list, say] {
    if (!list) return;
    // `Collect` has to run first, since the message reads `count` from the component afterwards.
    list->Collect();
    say(fmt::format("{} pictures on screens", list->count));
  });
  SceneObject& people = Row(window, "People", {700, 64});
  Press(people, "NO PEDESTRIANS", {342, 64}).onClick.Bind(window, [freeing, say] {
    if (!freeing) return;
    freeing->DeletePublic();
    say("pedestrians off");
  });
  Press(people, "NO ANIMALS", {342, 64}).onClick.Bind(window, [freeing, say] {
    if (!freeing) return;
    freeing->DeleteAnimals();
    say("animals removed");
  });
  SceneObject& memory = Row(window, "Memory", {700, 64});
  Press(memory, "UNLOAD UNUSED", {342, 64}).onClick.Bind(panel, &OptimizationPanel::GCResources);
  Press(memory, "FREE MEMORY", {342, 64}).onClick.Bind(collector, &GCControl::GC);

  // The layout tools work on the object named here, and some place the template named beside it.
  SceneToolsPanel& tools = window.Add<SceneToolsPanel>();
  // The outlines sit on the canvas and not in the window, so closing the window doesn't deactivate
  // them. They start disabled, and `tools` gets a reference so that its OUTLINES button can reach
  // them.
  GizmoOutlines& outlines = canvas.Add<GizmoOutlines>();
  outlines.SetEnabled(false);
  tools.outlines = outlines;
  SceneObject& names = Row(window, "Names", {700, 64});
  // Both fields write straight into the panel on each change, so the names must be typed before a
  // tool is pressed. The tools take no arguments and work from these stored strings.
  Field(names, "Target", "object name or path", {342, 64})
      .onValueChanged.Bind(tools, [&tools](const std::string& text) { tools.target = text; });
  Field(names, "Template", "template path", {342, 64}).onValueChanged.Bind(tools, [&tools](const std::string& text) {
    tools.templatePath = text;
  });
  using Tool = std::string (SceneToolsPanel::*)();
  // Each tool returns the sentence to show as its result, so a new one must have the same
  // signature: no arguments and a string back.
  const std::pair<const char*, Tool> layout[] = {
      {"GATHER ROAD LAYER", &SceneToolsPanel::GatherRoadLayer},
      {"SET ON GROUND", &SceneToolsPanel::SetOnGround},
      {"REPLACE MODELS", &SceneToolsPanel::ReplaceModels},
      {"LIFT OUT OF PARENT", &SceneToolsPanel::LiftOutOfParent},
      {"PAPER TREES", &SceneToolsPanel::ChangePaperTrees},
      {"SHARE SKELETON", &SceneToolsPanel::ShareSkeleton},
      {"CAR MATERIAL SLOTS", &SceneToolsPanel::CarMaterialSlots},
      {"CAR SPOTLIGHTS", &SceneToolsPanel::CarSpotlights},
      {"OUTLINES", &SceneToolsPanel::ToggleOutlines},
  };
  Ref<SceneToolsPanel> panelTools = tools;
  SceneObject* layoutRow = nullptr;
  // Two buttons share a row, so the nine tools take five rows and the last row holds one. The
  // member pointer is copied into each handler, because the array is gone once this function
  // returns.
  for (size_t i = 0; i < std::size(layout); ++i) {
    if (i % 2 == 0) layoutRow = &Row(window, fmt::format("Layout{}", i / 2), {700, 64});
    Press(*layoutRow, layout[i].first, {342, 64}).onClick.Bind(window, [panelTools, say, tool = layout[i].second] {
      if (panelTools) say(((*panelTools).*tool)());
    });
  }
  AddClose(window, 700);
  return window;
}

/// The driving camera of the scene that is open, if it has one.
Ref<KVD_Camera> DrivingCamera() {
  // The camera that the scene manager names as active comes first. The search through the scene is
  // the fallback when there is no manager or it has no active camera, and the result can still be
  // null, so callers must test it.
  if (Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance()) {
    if (registry->activePlayerCamera) return registry->activePlayerCamera;
  }
  return FindComponent<KVD_Camera>();
}

/// Views and lamps of the car being driven, and the street to try it on. Its rows are numbered, so that a developer
/// can name one in a note.
SceneObject& AddCarTools(SceneObject& canvas) {
  // The height here is fixed and not fitted to the content. The title, result line, five numbered
  // rows and close button need 484, with seven gaps of 14 and the padding of 48 making 630 of the
  // 780, so a few more rows fit before the height has to change.
  SceneObject& window = AddRectChild(canvas, "CarTools", {760, 780}, {0.5f, 0.5f});
  window.Add<Image>().color = kWindow;
  window.Add<CarDebugger>();
  VerticalLayout& stack = window.Add<VerticalLayout>();
  stack.padding = {24, 24, 24, 24};
  stack.spacing = 14;
  stack.controlChildHeight = false;
  Words(window, "Title", "CAR TOOLS", {700, 50}, 36).fontStyle = FontStyle::Bold;
  Text& result = Words(window, "Result", "", {700, 50}, 26);
  Ref<Text> shown = result;
  auto say = [shown](std::string words) {
    if (shown) shown->text = std::move(words);
  };
  ToolsNumberController& numbers = window.Add<ToolsNumberController>();
  // Makes a row that begins with an empty number text and adds that text to the controller's list.
  // The order of the calls is therefore the order of the list. The number takes 40 and a gap 16,
  // which leaves 644 for one button or twice 314 with a gap between them.
  auto numbered = [&](std::string name) -> SceneObject& {
    SceneObject& row = Row(window, std::move(name), {700, 64});
    Text& number = Words(row, "Number", "", {40, 64});
    number.color = kAccent;
    numbers.txtList.push_back(number);
    return row;
  };

  SceneObject& view = numbered("View");
  Press(view, "TOP VIEW", {644, 64}).onClick.Bind(window, [say] {
    // The camera is looked up on each press and not kept, because the window lives on through
    // scene changes while the camera belongs to the open scene.
    Ref<KVD_Camera> rig = DrivingCamera();
    if (!rig) return say("no driving camera here");
    if (!rig->useTopCameraMode) return say("this scene has no top view");
    rig->ToggleTopCamera();
    // The mode is read after the toggle, so the words describe the view that is now in use.
    say(rig->cameraMode == KVD_Camera::CameraMode::TOP ? "top view" : "back to the chosen view");
  });
  SceneObject& pivot = numbered("Pivot");
  const auto place = [say](int where) {
    Ref<KVD_Camera> rig = DrivingCamera();
    // A missing camera and a camera without a pivot controller both end in an empty `Ref`, so one
    // test and one message cover the two cases.
    Ref<CameraPivotController> pivots =
        rig ? rig->Object().GetInChildren<CameraPivotController>() : Ref<CameraPivotController>();
    if (!pivots) return say("no camera pivot here");
    pivots->Pvt(where);
    say(where == 5 ? "lens out in front" : "lens back at the rig");
  };
  Press(pivot, "LENS IN FRONT", {314, 64}).onClick.Bind(window, [place] { place(5); });
  Press(pivot, "LENS BACK", {314, 64}).onClick.Bind(window, [place] { place(0); });

  LightSettings& lights = window.Add<LightSettings>();
  Ref<LightSettings> stored = lights;
  SceneObject& lamps = numbered("Lamps");
  Press(lamps, "LAMP CHOICE", {260, 64}).onClick.Bind(window, [stored, say] {
    if (!stored) return;
    stored->SetLight();
    // `SetLight` runs before `lightState` is read, so the message tells the choice as it stands
    // after the press.
    say(stored->lightState ? "lamps wanted" : "lamps not wanted");
  });
  Words(lamps, "Label", "REACH", {110, 64});
  Slider& reach = AddSlider(lamps, 170);
  // The range is set before the value, so that the default is placed on the scale from 10 to 200.
  reach.SetRange(10, 200);
  reach.SetValueWithoutNotify(LightSettings::kDefaultDistance);
  Text& metres = Words(lamps, "Metres", fmt::format("{} m", LightSettings::kDefaultDistance), {80, 64});
  Ref<Text> metresShown = metres;
  reach.onValueChanged.Bind(window, [stored, metresShown](float value) {
    // The slider's value is passed on with its fraction, while the label drops it: 57.8 is shown
    // as "57 m".
    if (stored) stored->SetDistance(value);
    if (metresShown) metresShown->text = fmt::format("{} m", static_cast<int>(value));
  });
  // The main beam's reach as stored, each time the window opens.
  window.Add<TriggerOnEnable>().OnTriggered.Bind(window, [slider = Ref<Slider>(reach), metresShown] {
    // The stored value is read again on each opening, so a change made elsewhere shows up here.
    // The slider is set without notifying, as its handler would otherwise pass the value straight
    // back to `SetDistance`.
    const int stored = LightSettings::StoredDistance();
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(stored));
    if (metresShown) metresShown->text = fmt::format("{} m", stored);
  });

  SceneObject& orbit = numbered("Orbit");
  Press(orbit, "ORBIT VIEW", {314, 64}).onClick.Bind(window, [say] {
    Ref<CarOrbitView> view = FindComponent<CarOrbitView>();
    if (!view) return say("no orbit view here");
    // `Open` reports whether there was a car to circle, and its answer picks the message.
    say(view->Open() ? "orbit view: the mouse circles the car" : "no car to orbit here");
  });
  Press(orbit, "DRIVING VIEW", {314, 64}).onClick.Bind(window, [say] {
    // The message appears even if the scene has no orbit view, since there is then nothing to
    // close.
    if (Ref<CarOrbitView> view = FindComponent<CarOrbitView>()) view->Close();
    say("driving view");
  });
  SceneObject& street = numbered("Street");
  Press(street, "TEST STREET", {644, 64}).onClick.Bind(window, [] { Scenes::Load("TestStreet"); });

  Press(window, "CLOSE", {700, 64}).onClick.Bind(window, [self = Ref<SceneObject>(window)] {
    if (self) self->SetActive(false);
  });
  window.SetActive(false);
  return window;
}

// `DevConsole` is attached to the canvas and only refers to the window through `UIObject`, so the
// component stays active while the window is hidden. Whether an exception brings up the console is
// read from the settings once, when this is built.
void AddConsole(SceneObject& canvas) {
  SceneObject& window = AddRectChild(canvas, "DevConsole", {1800, 620}, {0.5f, 1});
  RectOf(window).SetAnchoredPosition({0, -20});
  window.Add<Image>().color = kWindow;
  DevConsole& console = canvas.Add<DevConsole>();
  console.UIObject = window;
  console.ShowOnException = DeveloperSettings::Current().console;

  // The larger inset of 100 keeps the scrolling lines clear of the command row.
  SceneObject& lines = AddStretchedChild(window, "Lines", {20, 100, 20, 20});
  ScrollView& scroll = lines.Add<ScrollView>();
  lines.Add<RectMask>();
  scroll.horizontal = false;
  // The content starts with no height and grows with its lines, which is what gives the vertical
  // scroll something to move. It hangs from the top edge, so the lines build up downwards.
  SceneObject& content = AddRectChild(lines, "Content", {1760, 0}, {0.5f, 1});
  VerticalLayout& stack = content.Add<VerticalLayout>();
  stack.controlChildHeight = false;
  content.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  scroll.content = RectOf(content);
  console.Lines = scroll;

  SceneObject& line = Row(window, "CommandLine", {1760, 64});
  // Both anchors go to the middle of the window's bottom edge, and the offset of 52 is then
  // counted from there. The field of 1560, the gap of 16 and the button of 184 fill the 1760 of
  // the row.
  RectOf(line).SetAnchorMin({0.5f, 0});
  RectOf(line).SetAnchorMax({0.5f, 0});
  RectOf(line).SetAnchoredPosition({0, 52});
  console.CmdInput = Field(line, "Command", "command", {1560, 64});
  // The cast picks the `Send` that takes no arguments, so the binding stays clear if the name has
  // overloads.
  Press(line, "SEND", {184, 64}, kAccent).onClick.Bind(console, static_cast<void (DevConsole::*)()>(&DevConsole::Send));
}

// Builds the panel from top to bottom: title, frame figures, access code, the tools kept hidden
// for now, and the close button. The car, backend and scene windows are created along the way as
// children of the canvas, not of this panel, so they stay open when the panel is closed.
void AddCheats(SceneObject& canvas) {
  SceneObject& window = Window(canvas, "CheatPanel", "DEVELOPER", 760, {1, 0.5f}, 16);
  RectOf(window).SetAnchoredPosition({-400, 0});
  CheatSystem& cheats = window.Add<CheatSystem>();

  // The frame time, the engine's target rate and the player's chosen one.
  SceneObject& frames = Row(window, "Frames", {700, 50});
  FPS& fps = window.Add<FPS>();
  fps.fpsText = Words(frames, "Time", "", {360, 50});
  fps.currentFrameText = Words(frames, "Target", "", {160, 50});
  fps.databaseFrameText = Words(frames, "Chosen", "", {160, 50});
  SceneObject& key = Row(window, "Key", {700, 64});
  cheats.keyPanel = Field(key, "Code", "access code", {520, 64});
  Press(key, "OPEN", {164, 64}, kAccent).onClick.Bind(cheats, &CheatSystem::OpenPanel);

  // Shown once the access code is given; the window grows to hold it.
  SceneObject& tools = AddRectChild(window, "Tools", {700, 0});
  // The tools have a stack and a size fitter of their own inside the window's stack. Their height
  // follows their rows, and the window's height follows theirs.
  VerticalLayout& toolStack = tools.Add<VerticalLayout>();
  toolStack.spacing = 16;
  toolStack.controlChildHeight = false;
  tools.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  cheats.panel = tools;
  SceneObject& car = Row(tools, "Car", {700, 64});
  cheats.field = Field(car, "CarId", "car id", {480, 64});
  Press(car, "ADD CAR", {204, 64}).onClick.Bind(cheats, &CheatSystem::AddCar);
  SceneObject& logs = Row(tools, "Logs", {700, 64});
  Press(logs, "QUEST LOG", {220, 64}).onClick.Bind(cheats, &CheatSystem::DailyQuestLog);
  Press(logs, "INCOME LOG", {220, 64}).onClick.Bind(cheats, &CheatSystem::EarningMoneyLog);
  Press(logs, "RANDOM QUALITY", {228, 64}).onClick.Bind(cheats, &CheatSystem::ChangeQualityRandom);
  // A made-up member card in a waiting room lobby, to look at the cards without a second player.
  SceneObject& room = Row(tools, "Room", {700, 64});
  Press(room, "ROOM LOBBY TEST MEMBER", {700, 64}).onClick.Bind(window, [] {
    // The lobby is looked up on each press, and without one the button does nothing.
    if (Ref<RealtimeLobbyHandler> lobby = RealtimeLobbyHandler::Instance()) lobby->EditorPlayerJoined();
  });
  SceneObject& cameras = Row(tools, "Cameras", {700, 64});
  Press(cameras, "CAMERA DEBUG", {342, 64}).onClick.Bind(cheats, &CheatSystem::CameraDebug);
  // The capture is evaluated while the panel is being built, so the car tools window is created
  // once, here, and each press only shows it.
  Press(cameras, "CAR TOOLS", {342, 64}).onClick.Bind(window, [car = Ref<SceneObject>(&AddCarTools(canvas))] {
    if (car) car->SetActive(true);
  });
  // The graphics settings in force, logged and applied again.
  GraphicsDebug& graphics = window.Add<GraphicsDebug>();
  using Check = std::pair<const char*, void (GraphicsDebug::*)()>;
  static const Check checks[] = {
      {"LOG GRAPHICS", &GraphicsDebug::LogTheCurrentGrahpicOptions},
      {"FULL SCALE", &GraphicsDebug::SetResolutionScale},
      {"QUALITY AGAIN", &GraphicsDebug::SetQualityLevel},
      {"QUALITY EVENT", &GraphicsDebug::InvokeQualityChanged},
      {"APPLY QUALITY", &GraphicsDebug::SetQualityAlternative},
      {"CAR LIGHTS", &GraphicsDebug::KvdLight},
  };
  // Three to a row in 700 gives (700 - 2 * 16) / 3, or about 222.7, for each button, and the six
  // checks fill two rows.
  ButtonRows<GraphicsDebug>(tools, "Graphics", graphics, checks, 3, 700);
  // C++ doesn't fix which of the two arguments is built first. That does no harm here, because the
  // button goes into `tools` and the window into the canvas, so neither changes the order of the
  // other's siblings.
  Opens(Press(tools, "BACKEND TESTS", {700, 64}), window, AddBackendTests(canvas));
  Opens(Press(tools, "SCENE TOOLS", {700, 64}), window, AddSceneTools(canvas));
  SceneObject& voice = Row(tools, "Voice", {700, 64});
  Words(voice, "Label", "VOICE THRESHOLD", {300, 64});
  Slider& slider = AddSlider(voice, 260);
  slider.SetRange(0, 1);
  slider.onValueChanged.Bind(cheats, &CheatSystem::SetVoiceDetectorThreshold);
  cheats.voiceDetectSlider = slider;
  cheats.voiceDetectionValue = Words(voice, "Value", "0.1", {100, 64});
  // Deactivated only after its rows are built and bound; `cheats.panel` keeps the reference
  // through which the tools can be shown later.
  tools.SetActive(false);
  // `AddClose` below leaves the window hidden, and this event is what shows it. The event belongs
  // to the class and not to an object, so the handler tests its `Ref` in case the window no longer
  // exists.
  AnalyticsManager::showCheatPanel.Bind(window, [panel = Ref<SceneObject>(window)] {
    if (panel) panel->SetActive(true);
  });
  AddClose(window, 700);
}

}  // namespace

// The canvas is built at once, but it is marked to survive scene changes only after `scene` has
// been built. The console and cheat windows are its children, so that one call keeps them all.
void AddDeveloperTools(Scene& scene) {
  SceneObject& canvas = AddScreenCanvas("DeveloperTools", 1000);
  canvas.Add<AnalyticsManager>();
  canvas.Add<PushNotification>();
  AddConsole(canvas);
  AddCheats(canvas);
  scene.AfterBuild([tools = Ref<SceneObject>(canvas)] {
    if (tools) tools->KeepAcrossScenes();
  });
}

}  // namespace zt
