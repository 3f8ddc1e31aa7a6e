/*
 * Builds the parts that the meeting screens share: the stage with its four plinths, the modal
 * frame, the waiting and starting notices, the emote row, the way back and the button that opens a
 * meeting. The functions meet in one MeetingScreen component, whose fields they fill and whose
 * SendEmote and Back the controls call. The stage is found by name in the menu's scene, so wiring
 * a screen and adding its button may come in either order and still share one stage. The picked
 * emote travels through a shared StringVariable rather than as an argument.
 */
#include "content/online/meeting_screen.h"

#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/global_variable.h"
#include "game/online/freeroam/emotes.h"
#include "game/online/meeting/meeting_screen.h"
#include "game/ui/widgets/lang_text.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

constexpr Color kPlatform = Color::Hex(0x2A303B);
constexpr Color kRim = Color::Hex(0xFFB020);
constexpr const char* kStage = "AllCars";
constexpr float kPlinthHeight = 0.16f;  ///< Metres; the car spot stands on the plinths' height.
constexpr float kDeckHalfWidth = 28, kDeckDepth = 2, kDeckLength = 36;  ///< Metres.
constexpr float kDeckNear = -6;  ///< Metres from the car spot toward the camera where the deck begins.
/// Emotes offered on the meeting screen, by their picture names.
constexpr const char* kMeetingEmotes[] = {"happy", "like", "fire", "angry", "trophy", "car"};

// Sets the ignore flag on a node's LangText, for a label whose words come from code, such as the
// queue timer. A node without a LangText is left as it is.
void FilledByCode(const kit::Node& node) {
  if (Ref<LangText> lang = node.object.Get<LangText>()) lang->ignore = true;
}

void AddEmoteRow(SceneObject& parent, std::function<void()> send) {
  kit::Node emotes = kit::Group(parent, "Emotes", kit::Flow::Row, 16);
  emotes.Height(96);
  // This spacer and the one after the loop share the spare width equally, which keeps the buttons
  // in the middle of the row.
  kit::Spacer(emotes).Grow();
  const Asset<StringVariable> current = Resources::Load<StringVariable>(emote_assets::kCurrentEmoteId);
  for (const char* id : kMeetingEmotes) {
    kit::ButtonNode button = kit::IconButton(emotes, std::string("Emote_") + id, 0, kit::Secondary, 88);
    SceneObject& picture = AddStretchedChild(button.object, "Picture", {10, 10, 10, 10});
    Image& face = kit::parts::AddImage(picture, Resources::Load<Sprite>(std::string("Sprites/EmoteSprites/") + id),
                                       colors::kWhite);
    face.preserveAspect = true;
    // The picture lies over the button, so it must not catch the tap meant for the button below
    // it.
    face.raycastTarget = false;
    button.OnClick([current, send, emoteId = std::string(id)] {
      // The id has to be stored before the send, because send takes no argument. WireMeetingScreen
      // loads the same variable into the screen's realtimeEmoteId.
      if (current) current->SetValue(emoteId);
      send();
    });
  }
  kit::Spacer(emotes).Grow();
}

}  // namespace

// Adds a new tween that scales the object from 0 to 1 in 0.3 seconds, so call it once for an
// object. The starting state is left to the caller; AddMeetingNotices closes both of its tweens
// itself.
UiTween& MeetingFadeTween(SceneObject& object) {
  UiTween& tween = object.Add<UiTween>();
  tween.scale.enabled = true;
  tween.scale.closed = {0, 0};
  tween.scale.opened = {1, 1};
  tween.duration = 0.3f;
  return tween;
}

SceneObject& AddMeetingStage(MainMenu& menu) {
  if (Ref<SceneObject> made = menu.scene.Find(kStage)) return *made;
  SceneObject& stage = menu.scene.Add(kStage);
  // The platform's origin lies 0.16 m under the car spot, the same figure as kPlinthHeight, so a
  // plinth top at local height 0.16 comes level with the spot. Change the two together.
  SceneObject& platform = stage.AddChild(meeting_stage::kPlatform, meeting_stage::kCarSpot - Vec3(0, 0.16f, 0));
  // The stage: a deck level with the plinths' tops, where the display cars drive, that begins a little ahead of the
  // meeting camera.
  const Vec3 deckCentre{0, kPlinthHeight - kDeckDepth / 2, kDeckNear + kDeckLength / 2};
  // The box is given by its centre and full size. In height the centre is 0.16 - 1 = -0.84 and the
  // top -0.84 + 1 = 0.16; in length it runs from -6 to 30.
  const Vec3 deckSize{2 * kDeckHalfWidth, kDeckDepth, kDeckLength};
  MeshBuilder deck;
  deck.SetColor(kPlatform.Scaled(0.7f)).Box(deckCentre, deckSize);
  AddMesh(platform, "Deck", deck.Build("MeetingDeck"), Material::Glossy(kPlatform.Scaled(0.7f), 0.05f, 0.3f));
  // One box carries the cars over the whole deck. The plinths get no collider here and need none,
  // as their tops are level with it.
  platform.AddChild("Ground", deckCentre).Add<BoxCollider>(deckSize);
  // Four plinths in a row, one for each player of a meeting.
  for (int i = 0; i < 4; ++i) {
    MeshBuilder plinth;
    // The centres come out at x = -5.6, -0.4, 4.8 and 10. At a radius of 2.2 m that leaves 0.8 m
    // between neighbours.
    const Vec3 at{(i - 1.5f) * 5.2f + 2.2f, 0, 0};
    plinth.SetColor(kPlatform).Cylinder(at, at + Vec3(0, kPlinthHeight, 0), 2.2f, 40);
    // The rim lies 5 mm above the plinth's top, since two faces in the same plane would flicker.
    plinth.SetColor(kRim).Ring(at + Vec3(0, kPlinthHeight + 0.005f, 0), kUp, 2.08f, 2.14f, 64);
    AddMesh(platform, "Plinth" + std::to_string(i), plinth.Build("MeetingPlinth" + std::to_string(i)),
            Material::Glossy(kPlatform, 0.3f, 0.8f));
  }
  // The camera mark hangs from the stage, not from the platform, so the platform's offset does not
  // move it.
  stage.AddChild(meeting_stage::kCamera, meeting_stage::kTrafficCameraPosition);
  return stage;
}

kit::ModalNode AddMeetingModal(MainMenu& menu, std::string name, std::string_view title, Vec2 size, bool seeThrough) {
  kit::ModalNode modal = kit::Modal(menu.screens, std::move(name), title, size);
  if (Ref<SceneObject> panel = modal.root.Find("Panel")) {
    panel->Require<Image>().color = seeThrough ? Color::Hex(0x000000, 0.0f) : kit::palette::kPanelSolid;
  }
  // Over the stage only a light shade stays, so that the words read against the sky.
  if (seeThrough) modal.root.Require<Image>().color = Color::Hex(0x0B0E13, 0.35f);
  return modal;
}

void WireMeetingScreen(MainMenu& menu, const kit::ModalNode& modal, MeetingScreen& screen, const kit::Node& from) {
  screen.PRM = modal.root;
  // Climbs to the ancestor that sits directly under menu.screens, so that a whole screen is
  // covered even when `from` is a node deep inside it. If the climb does not meet menu.screens, it
  // ends at the topmost object.
  Ref<SceneObject> covered = from.object;
  while (covered && covered->Parent() && covered->Parent() != Ref<SceneObject>(&menu.screens)) covered = covered->Parent();
  screen.coveredScreen = covered;
  screen.view.allCarsObj = AddMeetingStage(menu);
  screen.view.cameraAll = menu.scene.Find("Main Camera");
  screen.realtimeEmoteId = Resources::Load<StringVariable>(emote_assets::kCurrentEmoteId);
}

Ref<Text> AddMeetingNotices(const kit::Node& modal, MeetingScreen& screen, std::string_view waitingText, bool clock) {
  kit::Node states = kit::Group(modal, "States", kit::Flow::Free);
  states.Height(110);
  kit::Node waiting = kit::Group(states, "Waiting", kit::Flow::Row, 16);
  waiting.Size({900, 100}).Place({0.5f, 0.5f});
  kit::Spacer(waiting).Grow();
  // With a clock the label gives up 300 units, which makes room for the 120 wide timer in the 900
  // wide row.
  kit::Label(waiting, waitingText, kit::metrics::kHeadingSize, kit::palette::kAccent).Width(clock ? 560 : 860);
  // Stays empty without a clock, so a caller that passes false gets an empty Ref back.
  Ref<Text> timer;
  if (clock) {
    kit::Node value = kit::Value(waiting, "QueueTimer", "60", kit::metrics::kHeadingSize, kit::palette::kText);
    value.Width(120);
    FilledByCode(value);
    timer = value.object.Get<Text>();
  }
  kit::Spacer(waiting).Grow();
  screen.waitingTween = MeetingFadeTween(waiting.object);
  kit::Node starting = kit::Label(states, "THE RACE IS STARTING", kit::metrics::kHeadingSize, kit::palette::kGood);
  starting.Size({900, 100}).Place({0.5f, 0.5f});
  starting.object.Get<Text>()->alignment = TextAnchor::MiddleCenter;
  screen.startingTween = MeetingFadeTween(starting.object);
  // Both notices stand on the same spot, so both start closed, at scale 0, until one of the tweens
  // is opened.
  for (const Ref<UiTween>& tween : {screen.waitingTween, screen.startingTween}) tween->SetOpenNow(false);
  return timer;
}

void AddMeetingControls(const kit::ModalNode& modal, MeetingScreen& screen) {
  // The handlers keep a Ref and test it on each tap, so a tap after the component has gone does
  // nothing.
  const Ref<MeetingScreen> meeting = screen;
  AddEmoteRow(modal.object, [meeting] {
    if (meeting) meeting->SendEmote();
  });
  const auto back = [meeting] {
    if (meeting) meeting->Back();
  };
  kit::ButtonNode button = kit::Button(modal, "BACK", kit::Secondary, kit::icons::kBack);
  screen.backButton = button.button;
  button.OnClick(back);
  modal.close.OnClick(back);
}

void AddMeetingButton(kit::Node& onlineScreen, std::string name, std::string_view label, MainMenu& menu,
                      MeetingScreen& screen, std::function<void()> open) {
  kit::ButtonNode button = kit::Button(onlineScreen, label, kit::Secondary, kit::icons::kCar);
  button.object.SetName(std::move(name));
  // The stage is built when the button is added, not at the tap. `open` is called without a test,
  // so it must hold a function.
  button.OnClick([screenRef = Ref<MeetingScreen>(&screen), stage = Ref<SceneObject>(&AddMeetingStage(menu)), open] {
    if (!screenRef) return;
    // The stage has to be active before the screen opens and looks at it.
    if (stage) stage->SetActive(true);
    screenRef->OpenCloseParkingRaceMeetingGo();
    screenRef->StopAllAudio();
    open();
  });
}

}  // namespace zt
