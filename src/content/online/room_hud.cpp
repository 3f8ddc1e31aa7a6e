#include "content/online/room_hud.h"

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/core/resource_handler.h"
#include "game/online/freeroam/emotes.h"
#include "game/online/freeroam/horn_and_siren.h"
#include "game/quiz/current_game_info.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/kvd_ui_controller.h"

namespace zt {

namespace {

constexpr Color kControl = Color::Hex(0x15181d, 0.62f);  ///< The driving screen's round controls.
constexpr const char* kEmoteButton = "Prefabs/UIElements/EmoteButton";
constexpr const char* kSirenButton = "Prefabs/UIElements/SirenButton";
constexpr float kEmoteButtonSize = 36;  ///< Units of the wheel, which the wheel's scale makes pixels.
constexpr float kWheelScale = 5;
/// The open fan's reach in pixels: the wheel's radius and a button's half width, scaled.
constexpr float kWheelFan = (180 * 0.325f + kEmoteButtonSize * 0.325f) * kWheelScale;

struct EmoteLook {
  const char* id;
  char32_t icon;
  uint32_t colour;
};

/// The emotes in the wheel's order; the id is what travels to the room.
constexpr EmoteLook kEmotes[] = {
    {"happy", 0xE815, 0xFFC93C}, {"smile", 0xE813, 0xFFD866},   {"neutral", 0xE812, 0xC9CED6},
    {"sad", 0xE811, 0x5AA9FF},   {"angry", 0xE814, 0xFF5A4E},   {"love", 0xE87D, 0xFF4F7B},
    {"like", 0xE8DC, 0x46D36B},  {"dislike", 0xE8DB, 0xFF9A3C}, {"fire", 0xE80E, 0xFF7A1A},
    {"star", 0xE838, 0xF7C948},  {"flash", 0xE3E7, 0x49B6FF},   {"trophy", 0xEA23, 0xF2A516},
    {"party", 0xEA65, 0xB07CFF}, {"car", 0xE531, 0x2EC4B6},     {"speed", 0xE9E4, 0x7FD1FF},
};

/// A round badge in the emote's colour with its symbol, as the wheel and the bubbles show it. One pixel is one unit,
/// so that the bubble's small scale gives it about a metre and a quarter over the car.
Asset<Sprite> EmotePicture(const EmoteLook& look) {
  Asset<Sprite> picture = Sprite::Painted(
      256, 256,
      [look](Painter& painter) {
        const Color colour = Color::Hex(look.colour);
        painter.Circle({128, 128}, 120)
            .Fill(Brush::Linear({0, 256}, {0, 0}, colour.Scaled(1.15f), colour.Scaled(0.8f)));
        painter.Circle({128, 128}, 120).Stroke(Color::Hex(0x15181d), 8);
        painter.Icon(look.icon, {128, 128}, 150).Fill(Color::Hex(0x15181d));
      },
      look.id);
  picture->pixelsPerUnit = 1;
  return picture;
}

void RegisterEmoteAssets() {
  std::vector<std::string> names;
  for (const EmoteLook& look : kEmotes) names.emplace_back(look.id);
  Resources::RegisterFolder<Sprite>("Sprites/EmoteSprites", names, [](const std::string& name) {
    for (const EmoteLook& look : kEmotes) {
      if (name == look.id) return EmotePicture(look);
    }
    return Asset<Sprite>();
  });
  // One emote button: its picture, and a first child whose mark the wheel switches off.
  Resources::RegisterTemplate(kEmoteButton, [](SceneObject& root) {
    RectOf(root).SetSizeDelta({kEmoteButtonSize, kEmoteButtonSize});
    Image& face = root.Add<Image>();
    face.preserveAspect = true;
    SceneObject& mark = AddRectChild(root, "Selected", {kEmoteButtonSize, kEmoteButtonSize});
    kit::parts::AddImage(mark, kit::parts::RoundedOutline(18, 3), kit::palette::kAccent).raycastTarget = false;
    root.Add<Button>();
  });
}

/// Dresses a round control of the driving screen: a dark disc with an icon and a caption under it.
void DressRoundControl(SceneObject& control, char32_t icon, std::string_view caption) {
  RectOf(control).SetSizeDelta({104, 104});
  kit::parts::AskSize(control, {104, 104});
  kit::parts::AddImage(control, kit::parts::Disc(), kControl);
  SceneObject& face = AddRectChild(control, "Face", {80, 56});
  RectOf(face).SetAnchoredPosition({0, 10});
  kit::parts::AddIconText(face, icon, 44, kit::palette::kText).raycastTarget = false;
  SceneObject& words = AddRectChild(control, "Caption", {96, 24});
  RectOf(words).SetAnchoredPosition({0, -30});
  // The caption takes taps for its control, which may be no button.
  kit::parts::AddText(words, caption, 18, kit::palette::kTextMuted, true, TextAnchor::MiddleCenter).raycastTarget =
      true;
}

/// A round control of the driving screen with an icon and a caption under it.
SceneObject& RoundControl(SceneObject& parent, std::string name, char32_t icon, std::string_view caption) {
  SceneObject& control = AddRectChild(parent, std::move(name), {104, 104});
  DressRoundControl(control, icon, caption);
  return control;
}

/// Makes a round control a siren button of the given id.
Siren& AddSiren(SceneObject& control, int id) {
  Siren& siren = control.Add<Siren>();
  siren.id = id;
  siren.ImageLoop = control.Get<Image>();
  // Hover and press tint the symbol, so that the disc keeps the looping siren's green.
  siren.targetWidget = control.Find("Face")->Get<Text>();
  return siren;
}

constexpr char32_t kSirenIcon = 0xE7F4;

/// One hold-to-sound siren of the siren wheel, which gives it its id and number: a mark that the wheel switches off
/// first, then the round control.
void RegisterSirenButton() {
  Resources::RegisterTemplate(kSirenButton, [](SceneObject& root) {
    SceneObject& mark = AddRectChild(root, "Selected", {104, 104});
    kit::parts::AddImage(mark, kit::parts::RoundedOutline(52, 3), kit::palette::kAccent).raycastTarget = false;
    DressRoundControl(root, kSirenIcon, "1");
    // The wheel writes the siren's number: no phrase to translate.
    if (Ref<LangText> caption = root.Find("Caption")->Get<LangText>()) caption->ignore = true;
    AddSiren(root, 0);
  });
}

/// In a room the horn switch sounds through the own car's remote calls, so that everybody hears it.
void AddRoomHorn(SceneObject& hud) {
  Ref<SceneObject> switchObject = hud.Find("Horn");
  if (!switchObject) return;
  HornButton& horn = switchObject->Add<HornButton>();
  KVD_KeyButton& key = switchObject->Require<KVD_KeyButton>();
  key.pressed.Bind(horn, &HornButton::PointerDown);
  key.released.Bind(horn, &HornButton::PointerUp);
  horn.playHorn.Bind([] {
    if (Asset<GameEvent> play = Resources::Load<GameEvent>("Events/Realtime/Horn/playNetworkHorn")) play->Raise();
  });
  horn.stopHorn.Bind([] {
    if (Asset<GameEvent> stop = Resources::Load<GameEvent>("Events/Realtime/Horn/stopNetworkHorn")) stop->Raise();
  });
}

/// The siren box under the top row of switches: the siren wheel's four hold-to-sound sirens, then the looping siren
/// and the light bar, opened by its own switch.
void AddSirenBox(SceneObject& canvas) {
  SceneObject& opener = RoundControl(canvas, "SirenBoxButton", 0xE7F7, "SIRENS");
  RectOf(opener).SetAnchors({1, 1}, {1, 1});
  RectOf(opener).SetAnchoredPosition({-80, -370});
  SceneObject& box = kit::Panel(canvas, "SirenBox", kit::Flow::Row, {6 * 104 + 7 * 14, 132}).object;
  RectOf(box).SetAnchors({1, 1}, {1, 1});
  RectOf(box).SetPivot({1, 0.5f});
  RectOf(box).SetAnchoredPosition({-150, -370});
  // A little smaller than the switches, so that the open box ends right of the own car's name plate.
  box.SetLocalScale(Vec3(0.8f));
  // The box's row lays the wheel's buttons out in place of the fan, and the box stands upright on the canvas.
  SirenController& wheel = box.Add<SirenController>();
  wheel.sirenButtonPrefab = Resources::Load<Template>(kSirenButton);
  wheel.mainSirenButton = opener;
  wheel.rotatedVal = {0, 0, 0};
  AddSiren(RoundControl(box, "Siren4", 0xE040, "LOOP"), Siren::kLoopingSiren);
  AddSiren(RoundControl(box, "Siren5", 0xEF56, "LIGHTS"), Siren::kLightBar);
  SirenBoxOpenClose& toggle = opener.Add<SirenBoxOpenClose>();
  toggle.Sirenbox = box;
  // A tap on the opener opens or closes the box; closing it silences the looping siren.
  Button& press = opener.Add<Button>();
  press.onClick.Bind(toggle, &SirenBoxOpenClose::OpenClose);
  press.onClick.Bind([box = Ref<SceneObject>(box)] {
    if (!box || box->ActiveSelf()) return;
    for (const Ref<Siren>& siren : box->GetAllInChildren<Siren>(Inactive::Include)) {
      if (siren) siren->sirenBackClose();
    }
  });
  // The box wakes with the screen, so that the wheel has made its sirens before the box's start looks at them; its
  // switch closes it at the start.
  toggle.closedAtStart = true;
}

/// In a room the light bar's own switch tells the others too, once it has switched the bar here.
void AddRoomLightBar(SceneObject& hud) {
  Ref<SceneObject> switchObject = hud.Find("Siren");
  if (!switchObject) return;
  switchObject->Require<KVD_KeyButton>().pressed.Bind(&Siren::ShareLightBar);
}

/// The emote picker: a strip of numbered emotes over the road that sends the chosen one through the wheel and
/// closes, opened by its button beside the wheel's.
void AddEmotePicker(SceneObject& canvas, EmoteController& wheel) {
  SceneObject& panel = kit::Panel(canvas, "EmotePicker", kit::Flow::Column, {860, 180}).object;
  RectOf(panel).SetAnchors({0.5f, 0}, {0.5f, 0});
  RectOf(panel).SetAnchoredPosition({-30, 330});
  ScrollEmotesSend& picker = panel.Add<ScrollEmotesSend>();
  picker.emoteController = wheel;
  kit::ListNode list = kit::ScrollList(panel, "Emotes", kit::Flow::Row);
  int number = 1;
  for (const EmoteLook& look : kEmotes) {
    SceneObject& entry = AddRectChild(list.content, look.id, {100, 116});
    kit::parts::AskSize(entry, {100, 116});
    SceneObject& face = AddRectChild(entry, "Image", {68, 68});
    RectOf(face).SetAnchoredPosition({0, 14});
    Image& image = face.Add<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    SceneObject& title = AddRectChild(entry, "Title", {96, 28});
    RectOf(title).SetAnchoredPosition({0, -38});
    Text& caption = kit::parts::AddText(title, "", 20, kit::palette::kTextMuted, true, TextAnchor::MiddleCenter, false);
    EmoteSpritesListBox& box = entry.Add<EmoteSpritesListBox>();
    box._image = image;
    box._title = caption;
    box.scrollEmoteController = picker;
    box.UpdateDisplayContent({ResourceHandler::Get<Sprite>(RT::EmoteSpr, look.id), std::to_string(number++)});
    kit::parts::AddImage(entry, kit::parts::Rounded(18), kit::palette::kRaised).raycastTarget = true;
    entry.Add<Button>().onClick.Bind(box, &EmoteSpritesListBox::SendEmote);
  }
  panel.SetActive(false);

  SceneObject& opener = RoundControl(canvas, "EmotePickerButton", 0xE896, "EMOTES");
  RectOf(opener).SetAnchors({1, 1}, {1, 1});
  RectOf(opener).SetAnchoredPosition({-200, -500});
  opener.Add<Button>().onClick.Bind(picker, &ScrollEmotesSend::OpenClosePanel);
}

}  // namespace

void RegisterRoomHudAssets() {
  RegisterEmoteAssets();
  RegisterSirenButton();
}

/// The emote button at the right edge; the emotes fan out in an arch over the middle of the road, clear of the
/// pedals and the switches along the edges.
void AddEmoteWheel(SceneObject& canvas) {
  SceneObject& anchor = AddRectChild(canvas, "EmoteWheel", {0, 0}, {0.5f, 0.5f});
  RectOf(anchor).SetAnchoredPosition({0, -40});
  // A dark half disc behind the open fan, so that the emotes read over the controls under them.
  SceneObject& backdrop = AddRectChild(anchor, "Backdrop", {2 * kWheelFan, 2 * kWheelFan});
  kit::parts::AddImage(backdrop, kit::parts::Disc(), kit::palette::kPanel.WithAlpha(0.55f)).raycastTarget = false;
  backdrop.SetActive(false);
  SceneObject& wheel = AddRectChild(anchor, "Emotes", {0, 0});
  wheel.SetLocalScale(Vec3(kWheelScale));
  EmoteController& controller = wheel.Add<EmoteController>();
  controller.rotatedVal = {0, 0, 0};  // The half wheel's arch stands upright.
  controller.emoteButtonPrefab = Resources::Load<Template>(kEmoteButton);
  controller.info = Resources::Load<CurrentGameInfo>("Data/CustomSO/CurrentGameInfo");
  SceneObject& main = RoundControl(canvas, "EmoteButton", 0xE813, "EMOTE");
  RectOf(main).SetAnchors({1, 1}, {1, 1});
  RectOf(main).SetAnchoredPosition({-80, -500});
  controller.mainButton = main;
  Button& press = main.Add<Button>();
  press.onClick.Bind(controller, &EmoteController::On_ClickButton);
  controller.backdrop = backdrop;
  // The spam lock answers the shared event that the own car raises.
  SceneObject& listener = wheel.AddChild("DisableEmotesListener");
  GameEventListener& lock = listener.Add<GameEventListener>();
  lock.Event = Resources::Load<GameEvent>(emote_assets::kDisableEmotes);
  lock.Response.Bind(controller, &EmoteController::DisableEmotes);
  AddEmotePicker(canvas, controller);
}

void AddRoomHud(SceneObject& canvas, SceneObject& hud) {
  AddRoomHorn(hud);
  AddSirenBox(canvas);
  AddRoomLightBar(hud);
  AddEmoteWheel(canvas);
}

}  // namespace zt
