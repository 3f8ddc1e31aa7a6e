/*
 * Holds the mission and badge tables, paints their pictures and builds the menu widgets that show
 * them. AddMissions registers the painted sprites by name and then hands AddMissionsScreen to the
 * main menu as a feature. That function fills a shared store and the panel's own lists from the
 * same two definition functions, so the keys in both agree. The row, badge and popup builders
 * create widgets and put references to them into a game component, which then works on those
 * references without searching the scene.
 */
#include "content/progression/missions.h"

#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/progression/cash_gold_slider.h"
#include "game/progression/game_mission_manager.h"
#include "game/progression/mission_panel.h"
#include "game/progression/total_infos.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

namespace {

using namespace kit::parts;

/// Mission pictures by name, each an icon on a tinted disc.
struct MissionPicture {
  // The last part of the sprite's path under "Sprites/MissionSprites", and the word that the
  // picture column of MissionDefinitions uses. One entry may serve many missions, as "car" does.
  const char* name;
  char32_t icon;
  Color color;
};

// The table is built on the first call and shared by later ones. Being local to the function, it
// copies the kit's palette colours at that moment and not during the start-up of this file's
// globals.
const std::vector<MissionPicture>& MissionPictures() {
  static const std::vector<MissionPicture> pictures = {{"level", 0xE153, Color::Hex(0xFFB020)},
                                                       {"speed", 0xE9E4, Color::Hex(0x3AA0FF)},
                                                       {"shield", 0xE9E0, Color::Hex(0x46D36B)},
                                                       {"night", 0xE51C, Color::Hex(0x8A7CFF)},
                                                       {"day", kit::icons::kSun, Color::Hex(0xFFD25A)},
                                                       {"car", kit::icons::kCar, Color::Hex(0xFF7A45)},
                                                       {"paint", kit::icons::kPalette, Color::Hex(0xFF5FA2)},
                                                       {"online", kit::icons::kPublic, Color::Hex(0x3AC8D8)},
                                                       {"quiz", 0xE887, Color::Hex(0xB05CFF)},
                                                       {"gold", kit::icons::kGold, kit::palette::kGold},
                                                       {"cash", kit::icons::kCash, kit::palette::kCash},
                                                       {"star", kit::icons::kStar, Color::Hex(0xFFB020)},
                                                       {"gift", kit::icons::kGift, Color::Hex(0xFF6B3A)},
                                                       {"people", kit::icons::kPeople, Color::Hex(0x3AA0FF)},
                                                       {"video", 0xE04B, Color::Hex(0xE5484D)},
                                                       {"drift", 0xE52F, Color::Hex(0xFF8A3A)},
                                                       {"person", kit::icons::kPerson, Color::Hex(0x46D36B)}};
  return pictures;
}

// Shared by the mission pictures and the badge medals. Icon and colour are captured by value, so
// the painting function does not lean on this call's locals if it runs after the return.
Asset<Sprite> IconDisc(char32_t icon, Color color, const std::string& name) {
  return Sprite::Painted(
      128, 128,
      [icon, color](Painter& painter) {
        // The disc is the icon's own hue at 30 percent, fully opaque: a channel of 1.0 becomes
        // 0.3. The bright icon therefore stands out on it without a second colour in the table.
        painter.Circle({64, 64}, 60).Fill(Color(color.r * 0.3f, color.g * 0.3f, color.b * 0.3f, 1));
        // A radius of 60 in a picture 128 wide leaves 4 units on each side. Half of the line's 5
        // reaches 62.5, so the outline is not cut off at the edge.
        painter.Circle({64, 64}, 60).Stroke(color, 5);
        painter.Icon(icon, {64, 64}, 72).Fill(color);
      },
      name);
}

// Registers two folders, each as a list of names and a function that paints one picture from its
// name. Both must be in place before a screen loads a sprite from them.
void AddMissionPictures() {
  std::vector<std::string> names;
  for (const MissionPicture& picture : MissionPictures()) names.push_back(picture.name);
  // The function captures nothing and goes back to the static table by name, so it does not matter
  // that `names` ends with this call.
  Resources::RegisterFolder<Sprite>("Sprites/MissionSprites", names, [](const std::string& name) {
    for (const MissionPicture& picture : MissionPictures()) {
      // The left side is a std::string, so this compares the letters and not two pointers.
      if (name == picture.name) return IconDisc(picture.icon, picture.color, name);
    }
    // A name that is not in the table still gets a picture, an accent-coloured star, so the
    // function has a result for whatever it is asked.
    return IconDisc(kit::icons::kStar, kit::palette::kAccent, name);
  });
  // One medal per badge, in the badge's colour.
  static const std::vector<std::pair<std::string, Color>> medals = {{"badge1", Color::Hex(0xFFB020)},
                                                                    {"badge2", Color::Hex(0x3AA0FF)},
                                                                    {"badge3", Color::Hex(0xFF5FA2)},
                                                                    {"badge4", Color::Hex(0x46D36B)},
                                                                    {"badge5", Color::Hex(0xB05CFF)}};
  std::vector<std::string> badgeNames;
  for (const auto& [name, color] : medals) badgeNames.push_back(name);
  // `medals` is static, so the function can read it without a capture and after AddMissionPictures
  // has returned.
  Resources::RegisterFolder<Sprite>("Sprites/BadgeSprites", badgeNames, [](const std::string& name) {
    for (const auto& [medal, color] : medals) {
      if (medal == name) return IconDisc(0xEA23, color, name);
    }
    // As with the missions, an unknown name gets the common medal icon in the accent colour.
    return IconDisc(0xEA23, kit::palette::kAccent, name);
  });
}

}  // namespace

// Each call returns a new list, so its callers can change theirs without touching another's. In a
// row the target stands before the picture name and the gold after it: key "12" goes from 0 to 10
// cars and pays 30. The last value ties the mission to a badge, and an empty one to none. Keys
// have gaps, so a position is not a key: index 14 holds key "15". Where the text names an amount
// but the target is 1, as in "38" to "41", the amount is not in the table.
std::vector<MissionInfo> MissionDefinitions() {
  // Key, text, target, gold, picture, badge. Keys 14, 25, 26 and 37 have no reporter and no mission.
  return {
      {"0", "Sign in to the game", 0, 1, "person", 5, ""},
      {"1", "Finish an offline level", 0, 1, "level", 5, "driver"},
      {"2", "Unlock 10 parking levels", 0, 10, "level", 20, "driver"},
      {"3", "Unlock 10 time-attack levels", 0, 10, "speed", 20, "driver"},
      {"4", "Unlock 7 city driving levels", 0, 7, "level", 20, "city"},
      {"5", "Unlock 30 city night levels", 0, 30, "night", 40, "city"},
      {"6", "Unlock 25 city day levels", 0, 25, "day", 40, "city"},
      {"7", "Finish 10 levels without going over 80 km/h", 0, 10, "speed", 15, "driver"},
      {"8", "Finish 10 levels without a crash", 0, 10, "shield", 15, "driver"},
      {"9", "Unlock 52 day levels in all", 0, 52, "day", 50, "city"},
      {"10", "Reach the last city night level", 0, 30, "night", 50, "city"},
      {"11", "Buy a car", 0, 1, "car", 5, "collector"},
      {"12", "Own 10 cars", 0, 10, "car", 30, "collector"},
      {"13", "Own 20 cars", 0, 20, "car", 60, ""},
      {"15", "Own 5 sports cars", 0, 5, "car", 25, "collector"},
      {"16", "Own 5 hatchbacks", 0, 5, "car", 25, "collector"},
      {"17", "Own 5 saloons", 0, 5, "car", 25, ""},
      {"18", "Own 5 classic cars", 0, 5, "car", 25, ""},
      {"19", "Own 5 luxury cars", 0, 5, "car", 25, ""},
      {"20", "Own 5 supercars", 0, 5, "car", 25, ""},
      {"21", "Own 5 SUVs", 0, 5, "car", 25, ""},
      {"22", "Paint a car", 0, 1, "paint", 5, "collector"},
      {"23", "Paint 5 different cars", 0, 5, "paint", 20, ""},
      {"24", "Drive in the online city", 0, 1, "online", 5, "online"},
      {"27", "Play a parking race", 0, 1, "online", 5, "online"},
      {"28", "Win a parking race", 0, 1, "online", 10, "online"},
      {"29", "Win 30 parking races", 0, 30, "online", 50, ""},
      {"30", "Play an online traffic race", 0, 1, "online", 5, "online"},
      {"31", "Win an online traffic race", 0, 1, "online", 10, "online"},
      {"32", "Play a quiz duel", 0, 1, "quiz", 5, "social"},
      {"33", "Win a quiz duel", 0, 1, "quiz", 10, "social"},
      {"34", "Win 30 quiz duels", 0, 30, "quiz", 50, ""},
      {"35", "Answer 30 quiz questions correctly", 0, 30, "quiz", 20, "social"},
      {"36", "Win a quiz rematch after a loss", 0, 1, "quiz", 15, ""},
      {"38", "Earn 1,000 gold in all", 0, 1, "gold", 20, ""},
      {"39", "Earn 1,000,000 cash in all", 0, 1, "cash", 30, ""},
      {"40", "Reach player level 10", 0, 1, "star", 20, ""},
      {"41", "Reach player level 50", 0, 1, "star", 60, ""},
      {"42", "Open 5 free chests", 0, 5, "gift", 15, ""},
      {"43", "Rate the game", 0, 1, "star", 5, ""},
      {"44", "Buy a profile icon", 0, 1, "person", 5, "social"},
      {"45", "Add a friend", 0, 1, "people", 5, "social"},
      {"46", "Invite 3 friends", 0, 3, "people", 15, ""},
      {"47", "Invite 5 friends", 0, 5, "people", 25, ""},
      {"48", "Invite 10 friends", 0, 10, "people", 50, ""},
      {"49", "Double a level's cash with a video 20 times", 0, 20, "video", 20, ""},
      {"50", "Play a drift mission", 0, 1, "drift", 5, "online"},
      {"51", "Win a drift mission", 0, 1, "drift", 10, ""},
      {"52", "Win 30 drift missions", 0, 30, "drift", 50, ""},
      {"53", "Score 10,000,000 drift points", 0, 10000000, "drift", 60, ""},
      {"54", "Change car at the valet", 0, 1, "car", 5, ""},
  };
}

// The second value is the one that missions carry in their last column, so "city" gathers keys
// "4", "5", "6", "9" and "10". The fourth must be a name from the medal table above, because
// AddProgressStrip builds the sprite's path from it. Renaming either one means changing both
// places.
std::vector<BadgeInfo> BadgeDefinitions() {
  return {{"1", "driver", "Road Rookie", "badge1"},
          {"2", "city", "City Master", "badge2"},
          {"3", "collector", "Collector", "badge3"},
          {"4", "online", "Street Star", "badge4"},
          {"5", "social", "Crowd Favourite", "badge5"}};
}

namespace {

constexpr int kBadgeLines = 5;

/// A mission row: picture, text and progress on the left, the gold reward, then the claim button or the tick.
void BuildMissionRow(SceneObject& root) {
  // Picture, reward and state have fixed widths, 92 + 130 + 230 = 452, and only the texts grow.
  // The columns therefore line up from row to row, however long a mission's text is.
  kit::Stack(root, kit::Flow::Row, 18);
  AskSize(root, {-1, 112});
  AddImage(root, Rounded(18), kit::palette::kRaised);
  root.Require<HorizontalLayout>().padding = {18, 18, 10, 10};
  // Collects references to the widgets made below. It has to exist before the claim button, whose
  // click is bound to it.
  MissionInfoItem& item = root.Add<MissionInfoItem>();

  kit::Node picture = kit::Picture(root, "Icon", {});
  // The row is 112 high, and 10 + 10 of padding leaves 92, so this width makes the picture's space
  // square.
  picture.Width(92);
  item.missionIcon = picture.object.Get<Image>();

  kit::Node texts = kit::Group(root, "Texts", kit::Flow::Column, 4);
  texts.Grow();
  kit::Node text = kit::Label(texts, "", kit::metrics::kBodySize);
  text.Grow();
  text.object.Require<Text>().alignment = TextAnchor::MiddleLeft;
  // Turned off on the labels whose words are handed to a component to change later. Fixed captions
  // such as COMPLETED keep the default.
  text.object.Require<LangText>().checkForCache = false;
  item.missionText = text.object.Get<Text>();
  kit::Node value = kit::Value(texts, "Value", "0/1", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  value.Height(34);
  value.object.Require<Text>().alignment = TextAnchor::MiddleLeft;
  item.currentValue = value.object.Get<Text>();

  kit::Node reward = kit::Group(root, "Reward", kit::Flow::Row, 6);
  reward.Width(130);
  kit::Icon(reward, kit::icons::kGold, 36, kit::palette::kGold).Width(40);
  item.rewardCount =
      kit::Value(reward, "Amount", "", kit::metrics::kBodySize, kit::palette::kGold).Grow().object.Get<Text>();

  // A free group does not line its children up, so the claim button and the tick can share one
  // place: both are centred and 220 by 76. Only one of them should be active at a time.
  kit::Node state = kit::Group(root, "State", kit::Flow::Free);
  state.Width(230);
  kit::ButtonNode claim = kit::Button(state, "CLAIM", kit::Primary, kit::icons::kGift);
  claim.Place({0.5f, 0.5f}).Size({220, 76});
  claim.object.SetName("Claim");
  // The click goes to the item of this same row, so no mission key has to be passed along.
  claim.OnClick(item, &MissionInfoItem::CompleteMission);
  item.completedButton = claim.button;
  kit::Node tick = kit::Group(state, "Done", kit::Flow::Row, 8);
  tick.Place({0.5f, 0.5f}).Size({220, 76});
  kit::Icon(tick, kit::icons::kCheck, 44, kit::palette::kGood).Width(48);
  kit::Label(tick, "COMPLETED", kit::metrics::kSmallSize, kit::palette::kGood).Grow();
  // A new row starts with the claim button showing and the tick hidden. The item holds references
  // to both, so that it can swap them.
  tick.object.SetActive(false);
  item.tik = tick.object;
}

/// A badge: medal and name on the left, its missions with ticks, and the claim or wear button.
void BuildBadgeElement(SceneObject& root) {
  kit::Stack(root, kit::Flow::Row, 24);
  // The height is set for the mission lines in the middle column, which share it between them.
  AskSize(root, {-1, 290});
  AddImage(root, Rounded(18), kit::palette::kRaised);
  root.Require<HorizontalLayout>().padding = {24, 24, 16, 16};
  BadgeItemHandler& badge = root.Add<BadgeItemHandler>();

  kit::Node medal = kit::Group(root, "Medal", kit::Flow::Column, 8);
  medal.Width(220);
  kit::Node picture = kit::Picture(medal, "Icon", {});
  picture.Grow();
  badge.icon = picture.object.Get<Image>();
  kit::Node name = kit::Label(medal, "", kit::metrics::kBodySize, kit::palette::kAccent);
  name.Height(44);
  // The badge's name is filled in per badge, so this label is treated like the mission texts.
  name.object.Require<LangText>().checkForCache = false;
  badge.badgeText = name.object.Get<Text>();

  kit::Node lines = kit::Group(root, "Missions", kit::Flow::Column, 4);
  lines.Grow();
  // The lines are made in advance with empty texts, and the handler gets them as a list. It fills
  // lines that exist and does not need to build any.
  for (int i = 0; i < kBadgeLines; ++i) {
    kit::Node line = kit::Group(lines, "Line" + std::to_string(i), kit::Flow::Row, 10);
    // The lines share the height equally: 290 less 16 + 16 of padding is 258, and four gaps of 4
    // leave 242, about 48 for each of the five. That is room enough for the icon of 32.
    line.Grow();
    kit::Node tick = kit::Icon(line, kit::icons::kCheck, 32, kit::palette::kGood);
    tick.Width(36);
    kit::Node text = kit::Label(line, "", kit::metrics::kSmallSize, kit::palette::kText);
    text.Grow();
    text.object.Require<Text>().alignment = TextAnchor::MiddleLeft;
    text.object.Require<LangText>().checkForCache = false;
    // Text and tick go in as one pair and from top to bottom, so index i is the object "Line" + i.
    // Both are still active here.
    badge.badgeMissions.push_back({text.object.Get<Text>(), tick.object});
  }

  kit::Node side = kit::Group(root, "Side", kit::Flow::Free);
  side.Width(240);
  kit::ButtonNode add = kit::Button(side, "CLAIM", kit::Primary, kit::icons::kStar);
  add.Place({0.5f, 0.5f}).Size({230, 80});
  // The object's name stays "Wear" whatever the caption says. The caption starts as CLAIM, and the
  // handler can change it through addText.
  add.object.SetName("Wear");
  add.OnClick(badge, &BadgeItemHandler::OnClickAdd);
  badge.add = add.button;
  badge.addText = add.label;
  // The label reference is tested before use, so a button without a label would simply skip this
  // step.
  if (badge.addText) badge.addText->Require<LangText>().checkForCache = false;
}

/// Above the tabs: the career share of the offline levels, the lifetime cash and the badge the player wears.
void AddProgressStrip(SceneObject& screen) {
  kit::Node strip = kit::Group(screen, "Progress", kit::Flow::Row, 24);
  strip.Height(70);
  kit::Label(strip, "CAREER", kit::metrics::kSmallSize, kit::palette::kTextMuted).Width(150);
  // The component sits on the strip and gets both the bar and the bar's own value text, so the
  // track and the number can be set from one place.
  CareerSlider& career = strip.object.Add<CareerSlider>();
  // The range is 0 to 1, so the career share is given as a fraction: half of the way is 0.5, not
  // 50.
  kit::SliderNode bar = kit::Slider(strip, "CareerBar", "", 0, 1, 0);
  bar.Width(340);
  // The strip's own label names the bar: the row's empty caption would only push the track to the right.
  if (Ref<SceneObject> caption = bar.object.Find("Label")) caption->SetActive(false);
  // The bar only displays a value, so the player must not be able to drag it.
  bar.slider.interactable = false;
  career.careerSlider = bar.slider;
  career.careerSliderText = bar.value;
  kit::Label(strip, "EARNED", kit::metrics::kSmallSize, kit::palette::kTextMuted).Width(150);
  kit::Icon(strip, kit::icons::kCash, 34, kit::palette::kCash).Width(40);
  TotalInfos& total = strip.object.Add<TotalInfos>();
  total.totalEarnedCashText =
      kit::Value(strip, "Earned", "0", kit::metrics::kBodySize, kit::palette::kCash).Width(220).object.Get<Text>();
  // This empty group takes up the spare width and so pushes the medal to the strip's right end.
  kit::Group(strip, "Space").Grow();
  // The worn badge: one medal per badge, the worn one shown.
  kit::Node worn = kit::Group(strip, "Worn", kit::Flow::Free);
  worn.Width(70);
  BadgeUIManager& badges = worn.object.Add<BadgeUIManager>();
  // Drops whatever entries the component starts with, so that the list holds just the ids added
  // below, in the order of BadgeDefinitions.
  badges.badges.clear();
  for (const BadgeInfo& badge : BadgeDefinitions()) {
    // Loads from the folder that AddMissionPictures registers, which is why AddMissions calls that
    // first.
    kit::Node medal =
        kit::Picture(worn, "Badge" + badge.badgeId, Resources::Load<Sprite>("Sprites/BadgeSprites/" + badge.iconName));
    // The medals lie on top of each other in the same spot. Nothing is hidden here; the manager
    // gets each object with its badge id, so that it can pick the one to show.
    medal.Place({0.5f, 0.5f}).Size({64, 64});
    badges.badges.push_back(badge.badgeId);
    badges.badgeUI.push_back({badge.badgeId, medal.object});
  }
}

/// The progress popup: it drops in under the top bar, fills its bar, and goes up again; one queued mission at a time.
void AddMissionPopup(MainMenu& menu) {
  // The holder hangs from the middle of the canvas's top edge and is the part that moves. The card
  // is its child, so it travels along and keeps its own layout.
  SceneObject& holder = AddRectChild(menu.canvas, "MissionPopup", {760, 150}, {0.5f, 1});
  SceneObject& card = AddRectChild(holder, "Card", {760, 150}, {0.5f, 0.5f});
  kit::Stack(card, kit::Flow::Row, 20);
  card.Require<HorizontalLayout>().padding = {20, 24, 16, 16};
  AddImage(card, Rounded(22), kit::palette::kPanel);
  GameMissionUIManager& popup = holder.Add<GameMissionUIManager>();
  kit::Node picture = kit::Picture(card, "Icon", {});
  picture.Width(110);
  popup.popupSprite = picture.object.Get<Image>();
  kit::Node texts = kit::Group(card, "Texts", kit::Flow::Column, 10);
  texts.Grow();
  kit::Node info = kit::Label(texts, "", kit::metrics::kBodySize, kit::palette::kText);
  info.Grow();
  info.object.Require<Text>().alignment = TextAnchor::MiddleLeft;
  info.object.Require<LangText>().checkForCache = false;
  popup.popupInfoText = info.object.Get<Text>();
  kit::SliderNode bar = kit::Slider(texts, "Progress", "", 0, 1, 0);
  bar.Height(40);
  // The bar reports progress and takes no input, like the career bar.
  bar.slider.interactable = false;
  popup.slider = bar.slider;

  // Out of sight above the screen until a popup comes; half way it waits for the bar.
  constexpr float kHidden = 200, kShown = -(kit::metrics::kTopBarHeight + 100);
  // The functions below live on in the animator after this call, so they keep a Ref, which can be
  // tested, and not a plain reference to the holder.
  Ref<RectTransform> rect = RectOf(holder);
  const auto place = [rect](float y) {
    if (rect) rect->SetAnchoredPosition({0, y});
  };
  // Puts the holder out of sight at once, without waiting for the animator's first step. Heights
  // count up from the top edge, so 200 clears a card that is 150 high.
  place(kHidden);
  Animator& animator = holder.Add<Animator>();
  Ref<GameMissionUIManager> self = popup;
  animator.states.push_back({"Idle", 1, true, [place](float) { place(kHidden); }});
  // The time t runs from 0 to 1 over a length of 2.4. The card slides in during the first 15
  // percent, 0.36, stands still, and slides out during the last 0.36.
  animator.states.push_back({"Show",
                             2.4f,
                             false,
                             [place](float t) {
                               const float in = std::clamp(t / 0.15f, 0.0f, 1.0f),
                                           out = std::clamp((t - 0.85f) / 0.15f, 0.0f, 1.0f);
                               // Both parts are 0 at the start, which gives kHidden. From t = 0.15
                               // to 0.85 the first is 1 and the second 0, which gives kShown. At t
                               // = 1 they cancel out and the card is back at kHidden. At t = 0.075
                               // `in` is 0.5 and the card is half way down.
                               place(kHidden + (kShown - kHidden) * (SmoothStep(0, 1, in) - SmoothStep(0, 1, out)));
                             },
                             {{0.5f,
                               [self] {
                                 // This comes at t = 0.5, in the stretch where the height does not
                                 // change, so a stop here leaves the card resting in its shown
                                 // place.
                                 if (self) self->PopupAnimationPause();
                               }},
                              {1.0f, [self] {
                                 if (self) self->PopupAnimationStop();
                               }}}});
  // Show and Idle are linked in both directions through the same "Popup" parameter, so the popup
  // can be played again for the next mission in the queue.
  animator.transitions.push_back({"Idle", "Show", "Popup", 1});
  animator.transitions.push_back({"Show", "Idle", "Popup", -1});
  animator.keepsStateWhenInactive = true;
  popup.anim = animator;
}

void AddMissionsScreen(MainMenu& menu) {
  // A store that already exists is left alone. Building the menu again therefore neither makes a
  // second store nor puts fresh definitions over the first one's missions.
  if (!GameMissionManager::Instance()) {
    GameMissionManager& store = SceneObject::Create("GameMissionManager").Add<GameMissionManager>();
    store.Missions = MissionDefinitions();
    store.Badges = BadgeDefinitions();
  }

  kit::ModalNode screen = kit::Modal(menu.screens, "Missions", "MISSIONS", {1500, 900});
  MissionInfoManager& panel = screen.root.Add<MissionInfoManager>();
  // The panel gets lists of its own, separate from the store's. A change made in one is not seen
  // in the other; what links them is the mission and badge keys.
  panel.missions = MakeAsset<MissionInfoLists>();
  panel.missions->Missions = MissionDefinitions();
  panel.missions->Badges = BadgeDefinitions();
  panel.missionRow = MakeTemplate("MissionRow", BuildMissionRow);
  panel.badgeElement = MakeTemplate("BadgeElement", BuildBadgeElement);
  // Added before the tabs, so that the strip comes first in the screen's layout. The tabs then
  // grow into the height that is left.
  AddProgressStrip(screen);
  kit::TabsNode tabs = kit::Tabs(screen, "Tabs", {"MISSIONS", "BADGES"});
  tabs.Grow();
  // The pages follow the order of the captions: 0 is MISSIONS and 1 is BADGES.
  kit::Stack(*tabs.pages[0], kit::Flow::Column);
  kit::Stack(*tabs.pages[1], kit::Flow::Column);
  kit::ListNode rows = kit::ScrollList(*tabs.pages[0], "MissionList");
  rows.Grow();
  // Both fields point at the same object, the content of the mission list.
  panel.gridM = rows.content;
  panel.grid = rows.content;
  // At the foot of the list, in the rows' empty middle: which way the list goes on.
  SceneObject& arrow = AddRectChild(rows.object, "ScrollArrow", {64, 64}, {0.5f, 0});
  // The arrow is a child of the list but not one of its rows, so it has to stay out of any layout
  // there and keep to its anchor.
  arrow.GetOrAdd<LayoutElement>().ignoreLayout = true;
  RectOf(arrow).SetPivot({0.5f, 0.5f});  // It turns about its middle.
  // Measured from the middle of the list's lower edge. With the pivot in its centre, the arrow of
  // 64 covers the heights from 44 to 108.
  RectOf(arrow).SetAnchoredPosition({60, 76});
  // The arrow and its glyph ignore the pointer, so a drag or tap that starts on them still reaches
  // the list underneath.
  AddImage(arrow, kit::parts::Disc(), kit::palette::kPanel).raycastTarget = false;
  SceneObject& glyph = AddStretchedChild(arrow, "Glyph");
  AddIconText(glyph, 0xE5DB, 48, kit::palette::kAccent).raycastTarget = false;
  panel.down = arrow;
  // Measured from the list's top: back there, the arrow points down again.
  panel.scrolledUpY = 1;
  kit::ListNode badges = kit::ScrollList(*tabs.pages[1], "BadgeList");
  badges.Grow();
  panel.badgesGridTranform = badges.content;

  // The menu's button, with the completed count and the dot of a waiting reward.
  kit::ButtonNode open = kit::Button(menu.sideButtons, "MISSIONS", kit::Secondary, 0xE153);
  open.object.SetName("MissionsButton");
  MenuGameMissionUI& badge = open.object.Add<MenuGameMissionUI>();
  // The count sits across the button's top edge, clear of a long label, the dot on its other corner.
  SceneObject& counter = AddRectChild(open.object, "Counter", {76, 34}, {1, 1});
  RectOf(counter).SetAnchoredPosition({-50, 17});
  // The counter and the dot lie over the button, so they must let taps through to it.
  AddImage(counter, Rounded(19), kit::palette::kAccent).raycastTarget = false;
  badge.currentMissionText = AddText(counter, "0/0", kit::metrics::kSmallSize, kit::palette::kAccentText, true,
                                     TextAnchor::MiddleCenter, false);
  SceneObject& dot = AddRectChild(open.object, "Dot", {26, 26}, {0, 1});
  RectOf(dot).SetAnchoredPosition({8, -8});
  AddImage(dot, kit::parts::Disc(), kit::palette::kDanger).raycastTarget = false;
  // Hidden until MenuGameMissionUI, which gets the reference on the next line, has a reason to
  // show it.
  dot.SetActive(false);
  badge.notificationObject = dot;

  zt::menu::OpensScreen(menu, open, screen, MenuPanelState::mission);
  // The popup is a child of the canvas and not of the missions screen, so it does not need that
  // screen to be open.
  AddMissionPopup(menu);
}

}  // namespace

// The pictures come first, because AddMissionsScreen loads the medal sprites while it builds the
// strip.
void AddMissions() {
  AddMissionPictures();
  AddMainMenuFeature("Missions", AddMissionsScreen);
}

}  // namespace zt
