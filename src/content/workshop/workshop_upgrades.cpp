/*
 * Builds the workshop's upgrade page: four kinds (0 power, 1 grip, 2 brake, 3 nitro), each with a
 * tab and a content panel holding header, pips, next-level row and buy row. The builders create
 * scene objects and hand references to them to the page's controllers, filing them by kind, level
 * or the car's cap. AddUpgradePage adds those controllers and sets their market first, because the
 * row builders write into them and AddBuyRow reads the market back. The kind number indexes the
 * tables below as well as the pointer tables inside the builders, so their order must agree
 * everywhere. Nitro has three levels and one cap where the others have five levels and three caps.
 */
#include "content/workshop/workshop_upgrades.h"

#include <fmt/format.h>

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/workshop/workshop_pages.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/workshop/upgrade_screen.h"
#include "game/workshop/workshop_screen.h"
#include "platform/ui_effects/ui_dissolve.h"
#include "platform/ui_effects/ui_gradient.h"

namespace zt {
namespace {

using kit::parts::AddFlow;
using kit::parts::AddIconText;
using kit::parts::AddImage;
using kit::parts::AddText;
using kit::parts::AskSize;
using kit::parts::Rounded;

// Material icons: the particles, and each kind's emblem: a gauge, a tyre, a disc and a bolt.
constexpr char32_t kParticles = 0xE3EA;
// Indexed by kind, like the three tables below: power, grip, brake, nitro.
constexpr char32_t kEmblems[] = {0xE9E4, 0xE57B, 0xE019, 0xEA0B};
constexpr const char* kKinds[] = {"POWER", "GRIP", "BRAKE", "NITRO"};
// Keys of the controller's upgradeUI and priceInfoObject maps, and the stems of the content and
// tab names. The pips' own map uses the lower-case spellings in kPipRows, so the two tables can't
// stand in for each other.
constexpr const char* kRows[] = {"Power", "Grip", "Brake", "Nitro"};
constexpr const char* kPipRows[] = {"power", "grip", "brake", "nitro"};
// Indexed by level minus one: level 1 is STREET and level 5 is ULTIMATE. Nitro uses the first
// three.
constexpr const char* kLevelNames[] = {"STREET", "SPORT", "RACING", "ELITE", "ULTIMATE"};
// Said when a row is done, by the car's cap: 3, 4, 5.
constexpr const char* kDone[] = {"MAX LEVEL: RACING", "MAX LEVEL: ELITE", "MAX LEVEL: ULTIMATE"};

// What each level gives: power and brake as shares of the catalogue figure, grip as a rating, nitro its tank.
constexpr float kPower[] = {0, 0.03f, 0.07f, 0.12f, 0.18f, 0.25f};
// Entry 0 is a placeholder that keeps the index equal to the level; the brake table on the
// controller is filled from level 1.
constexpr float kBrake[] = {0, 0.03f, 0.04f, 0.05f, 0.06f, 0.08f};
// Entry 0 is the rating before any upgrade, so level 1 lifts grip from 60 to 64.
constexpr float kGrip[] = {60, 64, 69, 74, 80, 86};
// Four entries only, for levels 0 to 3. Code that walks levels must stop at 3 for nitro or it
// reads past the end.
constexpr float kNitro[] = {0, 100, 150, 250};

// Adds a child that takes part in its parent's flow. A negative size component means no request on
// that axis; when both are negative, as by default, no size is asked for at all.
SceneObject& Child(SceneObject& parent, std::string name, Vec2 size = {-1, -1}) {
  SceneObject& child = parent.AddChild(std::move(name));
  child.GetOrAdd<RectTransform>();
  if (size.x >= 0 || size.y >= 0) AskSize(child, size);
  return child;
}

// Adds a child that fills its parent less the insets. It opts out of layout, so it can lie over
// its siblings, or behind them, without taking a place in the parent's flow.
SceneObject& Stretched(SceneObject& parent, std::string name, Vec4 insets = {}) {
  SceneObject& child = parent.AddChild(std::move(name));
  child.Add<LayoutElement>().ignoreLayout = true;
  child.GetOrAdd<RectTransform>().Stretch(insets);
  return child;
}

// Adds a gradient turned by 90 degrees, so that the two colours run vertically instead of across.
UiGradient& Gradient(SceneObject& object, Color bottom, Color top) {
  UiGradient& gradient = object.Add<UiGradient>();
  gradient.color1 = bottom;
  gradient.color2 = top;
  gradient.rotation = 90;
  return gradient;
}

// Adds a text as a flow child of its own. Pass false for `translate` when the text is a figure or
// is filled in later, so that it isn't treated as a phrase to look up.
Text& Caption(SceneObject& parent, std::string name, std::string_view text, int size, Color color, Vec2 ask,
              TextAnchor anchor = TextAnchor::MiddleLeft, bool translate = true) {
  SceneObject& object = Child(parent, std::move(name), ask);
  return AddText(object, text, size, color, true, anchor, translate);
}

/// The level pips of one kind: reached ones opaque, the rest half clear, those above the car's cap locked.
void AddPips(SceneObject& page, int kind, WorkShopUpgradesUI& pips) {
  // Only the height is asked for; the pips below share out the width.
  SceneObject& row = Child(page, "Pips", {-1, 164});
  AddFlow(row, kit::Flow::Row, 10);
  // The same limit as in AddNextLevel: nitro stops at level 3.
  const int levels = kind == 3 ? 3 : 5;
  for (int p = 0; p < levels; ++p) {
    SceneObject& slot = Child(row, fmt::format("Pip{}", p + 1));
    // No fixed size but a grow weight of 1 on the row's axis for each slot, so three nitro pips
    // come out wider than five of another kind.
    AskSize(slot, {-1, -1}, {1, -1});
    // Collected by value and stored in the map at the end of the pass, so each reference must be
    // set before that.
    WorkShopUpgaradeLevelImage pip;
    // The type follows the level number, not the loop index: p = 0 becomes type 1.
    pip.type = static_cast<WorkShopUpgaradeLevelType>(p + 1);
    SceneObject& back = Stretched(slot, "Bg");
    pip.bg = AddImage(back, Rounded(14), colors::kWhite);
    Gradient(back, Color::Hex(0xB86A00), kit::palette::kAccent);
    SceneObject& icon = Stretched(slot, "Icon", {0, 42, 0, 10});
    pip.icon = AddIconText(icon, kit::icons::kStar, 64, colors::kWhite);
    SceneObject& strip = Stretched(slot, "TitleBg", {6, 6, 6, 0});
    // Stretched is used here for its layout opt-out; the anchors and offsets below replace its
    // placement. Anchored to the bottom edge with offsets 6 to 36, the strip is 30 units high and
    // stays 6 in from either side.
    RectTransform& stripRect = strip.GetOrAdd<RectTransform>();
    stripRect.SetAnchors({0, 0}, {1, 0});
    stripRect.SetPivot({0.5f, 0});
    stripRect.SetOffsetMin({6, 6});
    stripRect.SetOffsetMax({-6, 36});
    pip.titleBg = AddImage(strip, Rounded(10), colors::kWhite);
    Gradient(strip, Color::Hex(0x000000, 0.55f), Color::Hex(0x000000, 0.35f));
    SceneObject& title = Stretched(strip, "Text");
    pip.text = AddText(title, kLevelNames[p], kit::metrics::kSmallSize - 4, colors::kWhite, true);
    // Levels from elite up can lie above a car's cap, so these alone get a cover with a lock. It
    // is added last, over the icon and the title, and starts hidden.
    if (pip.type >= WorkShopUpgaradeLevelType::elite) {
      SceneObject& closed = Stretched(slot, "Closed");
      AddImage(closed, Rounded(14), Color::Hex(0x0F131A, 0.72f));
      SceneObject& lock = Stretched(closed, "Lock");
      AddIconText(lock, kit::icons::kLock, 40, kit::palette::kTextMuted);
      closed.SetActive(false);
      pip.closed = closed;
    }
    // Filed under the level number from 1, while kLevelNames above is read from 0.
    pips.upgradeUI[kPipRows[kind]][p + 1] = pip;
  }
}

/// What a level gives, as the page says it.
std::string Gain(int kind, int level) {
  // `level` must lie within the kind's table: up to 5, or up to 3 for nitro. The g format keeps
  // six significant digits, which hides float rounding: power level 2 is 0.07f * 100 and reads
  // "+7%". Grip and nitro are shown as plain figures because their tables hold absolute values.
  switch (kind) {
    case 0:
      return fmt::format("+{:g}%", kPower[level] * 100);
    case 1:
      return fmt::format("{:g}", kGrip[level]);
    case 2:
      return fmt::format("+{:g}%", kBrake[level] * 100);
    default:
      return fmt::format("{:g}", kNitro[level]);
  }
}

/// The next level's chip and what it gives, one pair a level, and the completed texts after them.
void AddNextLevel(SceneObject& page, int kind, WorkShopEngineUIController& upgrades) {
  // The chips and gains of every level are built side by side in this one row and start hidden, as
  // do the completed texts. The controller gets references to them all and can switch between them
  // without building anything.
  SceneObject& row = Child(page, "Next", {-1, 72});
  AddFlow(row, kit::Flow::Row, 12);
  upgrades.nextPrices[static_cast<size_t>(kind)].nextCaption =
      Caption(row, "Caption", "NEXT", kit::metrics::kSmallSize, kit::palette::kTextMuted, {90, -1}).Object();
  const int levels = kind == 3 ? 3 : 5;
  auto& objects = upgrades.upgradeUI[kRows[kind]];
  // One table per kind, in kind order. Writing through it creates the entry for the level;
  // AddUpgradePage later puts the figure into the same entry.
  std::map<int, WorkShopEngineUIProperties>* tables[] = {&upgrades.powerUIProperties, &upgrades.gripUIPoperties,
                                                         &upgrades.brakeUIProperties, &upgrades.nitroUIProperties};
  for (int level = 1; level <= levels; ++level) {
    SceneObject& chip = Child(row, fmt::format("Level{}", level), {170, -1});
    AddImage(chip, Rounded(12), Color::Hex(0xFFB020, 0.18f));
    SceneObject& name = Stretched(chip, "Name");
    AddText(name, kLevelNames[level - 1], kit::metrics::kSmallSize, kit::palette::kAccent, true);
    // The width is fixed at 110 and translation is off, since Gain returns a finished figure.
    Text& gain = Caption(row, fmt::format("Gain{}", level), Gain(kind, level), kit::metrics::kBodySize,
                         kit::palette::kText, {110, -1}, TextAnchor::MiddleLeft, false);
    (*tables[kind])[level].nextWorkShopValueText = gain;
    // Chip and gain are filed together under their level, so that they can be shown and hidden as
    // a pair.
    objects[level] = {chip, gain.Object()};
    chip.SetActive(false);
    gain.Object().SetActive(false);
  }
  // Said once the row is done; the caps 5, 4 and 3.
  Ref<Text> done[3];
  // Slot cap - 3 ties a cap to its text: cap 4 uses slot 1, "MAX LEVEL: ELITE". Nitro runs the
  // loop once, for cap 3, and leaves the other two slots empty.
  for (int cap = 3; cap <= (kind == 3 ? 3 : 5); ++cap) {
    Text& text = Caption(row, fmt::format("Completed{}", cap), kDone[cap - 3], kit::metrics::kSmallSize + 2,
                         kit::palette::kGood, {-1, -1});
    AskSize(text.Object(), {-1, -1}, {1, -1});
    text.Object().SetActive(false);
    done[cap - 3] = text;
    // One flat list across the kinds, appended in build order. Starting from an empty list, power
    // takes 0 to 2, grip 3 to 5, brake 6 to 8 and nitro 9, so brake's text for cap 4 is entry 7.
    upgrades.completedList.emplace_back(text.Object());
  }
  // The field without a number takes the text of cap 5, and the ones ending in 4 and 3 take those
  // of caps 4 and 3.
  switch (kind) {
    case 0:
      upgrades.powerCompletedText = done[2], upgrades.powerCompletedText4 = done[1],
      upgrades.powerCompletedText3 = done[0];
      break;
    case 1:
      upgrades.gripCompletedText = done[2], upgrades.gripCompletedText4 = done[1],
      upgrades.gripCompletedText3 = done[0];
      break;
    case 2:
      upgrades.brakeCompletedText = done[2], upgrades.brakeCompletedText4 = done[1];
      // Despite its ending, this field holds the text of cap 3, from slot 0.
      upgrades.brakeCompletedText5 = done[0];
      break;
    default:
      // Nitro's only cap is 3, so its field without a number takes slot 0 and not slot 2.
      upgrades.nitroCompletedText = done[0];
  }
}

/// The price of the next level, the particles it uses and those held, and the buttons that buy it.
void AddBuyRow(SceneObject& page, int kind, WorkShopEngineUIController& upgrades) {
  SceneObject& row = Child(page, "Buy", {-1, 92});
  AddFlow(row, kit::Flow::Row, 10);
  // A reference into the controller: the assignments below fill the entry in place, beside the
  // caption that AddNextLevel put there.
  WorkShopEngineUIController::NextPrice& next = upgrades.nextPrices[static_cast<size_t>(kind)];
  // Both currency icons are built, each with its own reference, because the currency of the next
  // price isn't known while the page is being built.
  SceneObject& cash = Child(row, "Cash", {40, -1});
  AddIconText(cash, kit::icons::kCash, 34, kit::palette::kCash);
  next.cashIcon = cash;
  SceneObject& gold = Child(row, "Gold", {40, -1});
  AddIconText(gold, kit::icons::kGold, 34, kit::palette::kGold);
  next.goldIcon = gold;
  next.price =
      Caption(row, "Price", "", kit::metrics::kBodySize, kit::palette::kText, {128, -1}, TextAnchor::MiddleLeft, false);
  // One price text is appended per kind, in kind order.
  upgrades.pricesList.emplace_back(next.price->Object());
  // The particles the next level uses up, from the third level on.
  SceneObject& cost = Child(row, "ParticlePrice", {76, -1});
  AddFlow(cost, kit::Flow::Row, 4);
  SceneObject& costIcon = Child(cost, "Icon", {34, -1});
  AddIconText(costIcon, kParticles, 28, kit::palette::kAccent);
  next.particleIcon = costIcon;
  next.particles = Caption(cost, "Count", "", kit::metrics::kBodySize, kit::palette::kAccent, {38, -1},
                           TextAnchor::MiddleLeft, false);
  // The whole group is listed, icon and count together, so that both can be shown or hidden at
  // once.
  upgrades.priceInfoObject[kRows[kind]].emplace_back(cost);
  // The spacer takes up the free width and pushes the held count and the buttons to the far end of
  // the row.
  kit::Spacer(row).Grow();
  // The particles of this kind that the player holds.
  SceneObject& held = Child(row, "Held", {92, -1});
  AddImage(held, Rounded(12), kit::palette::kRaised);
  AddFlow(held, kit::Flow::Row, 4, {10, 10, 0, 0});
  SceneObject& heldIcon = Child(held, "Icon", {34, -1});
  AddIconText(heldIcon, kParticles, 28, kit::palette::kAccent);
  Text& count = Caption(held, "Count", "0", kit::metrics::kSmallSize + 4, kit::palette::kText, {40, -1},
                        TextAnchor::MiddleLeft, false);
  // Chooses the kind's list of count texts. The text is appended, not assigned, since the
  // controller keeps several per kind.
  std::vector<Ref<Text>>* counts[] = {&upgrades.powerCountText, &upgrades.gripCountText, &upgrades.brakeCountText,
                                      &upgrades.nitroCountText};
  counts[kind]->emplace_back(count);
  // One button per cap the car may have; the page shows the one of the car's cap.
  const int buttons = kind == 3 ? 1 : 3;
  for (int b = 0; b < buttons; ++b) {
    kit::ButtonNode buy = kit::Button(row, "UPGRADE", kit::Primary);
    // Named after the cap it serves: b = 0 gives UpgradeButton3, b = 2 gives UpgradeButton5.
    buy.object.SetName(fmt::format("UpgradeButton{}", b + 3));
    buy.Width(210);
    // Each of a kind's buttons calls the same method with the kind alone; the cap is not passed
    // on.
    buy.OnClick(upgrades, &WorkShopEngineUIController::UpgradeButton, kind);
    WorkShopUpgradeButtonController& lock = buy.object.Add<WorkShopUpgradeButtonController>();
    // Copied from the controller, which is why AddUpgradePage sets the market before it builds any
    // row.
    lock.market = upgrades.market;
    std::array<Ref<Button>, 3>* rows[] = {&upgrades.powerUpgradeButton, &upgrades.gripUpgrageButton,
                                          &upgrades.brakeUpgradeButton};
    // Nitro has a single button in a field of its own. The table above has three entries, so kind
    // 3 must not index it.
    if (kind == 3) {
      upgrades.nitroUpgradeButton = buy.button;
    } else {
      (*rows[kind])[static_cast<size_t>(b)] = buy.button;
    }
    // The button for cap 3 starts out as the visible one.
    if (b > 0) buy.object.SetActive(false);
  }
}

/// The emblem, name, figure and level of one kind; the emblem carries the kind's dissolve.
void AddHeader(SceneObject& page, int kind, WorkShopEngineUIController& upgrades) {
  SceneObject& row = Child(page, "Header", {-1, 150});
  AddFlow(row, kit::Flow::Row, 20);
  SceneObject& emblem = Child(row, "Emblem", {150, -1});
  AddImage(emblem, Rounded(20), kit::palette::kRaised);
  SceneObject& glyph = Stretched(emblem, "Glyph");
  AddIconText(glyph, kEmblems[kind], 110, kit::palette::kAccent);
  UiDissolve& dissolve = glyph.Add<UiDissolve>();
  dissolve.edgeColor = Color::Hex(0xFFF1C2);
  // Appended in kind order, one per header, so the position in the list matches the kind as long
  // as the headers are built in that order.
  upgrades.uiDissolveList.emplace_back(dissolve);
  SceneObject& texts = Child(row, "Texts", {-1, -1});
  AskSize(texts, {-1, -1}, {1, -1});
  AddFlow(texts, kit::Flow::Column, 0, {0, 0, 14, 14});
  Caption(texts, "Name", kKinds[kind], kit::metrics::kBodySize, kit::palette::kTextMuted, {-1, 50});
  // Left empty and untranslated; the controller gets the reference and supplies the figure.
  Text& figure = Caption(texts, "Current", "", kit::metrics::kTitleSize - 4, kit::palette::kText, {-1, 72},
                         TextAnchor::MiddleLeft, false);
  SceneObject& level = Child(row, "Level", {150, -1});
  AddFlow(level, kit::Flow::Column, 0, {0, 0, 14, 14});
  Caption(level, "Caption", "LEVEL", kit::metrics::kSmallSize, kit::palette::kTextMuted, {-1, 50},
          TextAnchor::MiddleRight);
  Text& levelText = Caption(level, "Value", "00", kit::metrics::kTitleSize + 8, kit::palette::kAccent, {-1, 72},
                            TextAnchor::MiddleRight, false);
  // For each kind, the controller's fields for the figure and for the level, in that order. The
  // two assignments below write through these pointers.
  Ref<Text>* values[][2] = {{&upgrades.currentPowerTxt, &upgrades.currentPowerLevelTxt},
                            {&upgrades.currentGripTxt, &upgrades.currentGripLevelTxt},
                            {&upgrades.currentBrakeTxt, &upgrades.currentBrakeLevelTxt},
                            {&upgrades.currentNitroTxt, &upgrades.currentNitroLevelTxt}};
  *values[kind][0] = figure;
  *values[kind][1] = levelText;
}

// Builds the whole page under `page`. The controllers come first, then the tabs and contents kind
// by kind, then the figures of each level and the hook for reopening the workshop.
void AddUpgradePage(SceneObject& page, WorkshopPageContext& context) {
  WorkShopEngineUIController& upgrades = page.Add<WorkShopEngineUIController>();
  upgrades.market = context.market;
  WorkShopUpgradesUI& pips = page.Add<WorkShopUpgradesUI>();
  pips.market = context.market;
  WorkShopEngineAnimationController& slide = page.Add<WorkShopEngineAnimationController>();
  // Canvas units: the pace climbs by one unit a frame every 4 ms, to at most 48.
  slide.speed = 0.004f;
  slide.maxVal = 48;
  upgrades.animControl = slide;
  // Must agree with the content and the tab marker that start active below, both those of kind 0.
  upgrades.selectedIndex = 0;
  kit::Stack(page, kit::Flow::Column, 16);

  SceneObject& bar = Child(page, "UpgradeTabs", {-1, 70});
  AddFlow(bar, kit::Flow::Row, 12);
  SceneObject& stage = Child(page, "Stage", {-1, -1});
  // Grows on both axes, so the stage gets whatever space the tab bar leaves.
  AskSize(stage, {-1, -1}, {1, 1});
  stage.Add<RectMask>();  // A page sliding in stays inside the panel.
  for (int kind = 0; kind < 4; ++kind) {
    // The four contents lie on top of one another, each filling the stage, and only the one of
    // kind 0 starts active.
    SceneObject& content = Stretched(stage, std::string(kRows[kind]) + "Content");
    AddImage(content, Rounded(18), Color::Hex(0xFFFFFF, 0.04f));
    AddFlow(content, kit::Flow::Column, 14, {20, 20, 16, 16});
    AddHeader(content, kind, upgrades);
    AddPips(content, kind, pips);
    AddNextLevel(content, kind, upgrades);
    // Takes up the spare height, which keeps the buy row at the bottom of the panel.
    kit::Spacer(content).Grow();
    AddBuyRow(content, kind, upgrades);
    content.SetActive(kind == 0);
    upgrades.engineContentUI[kind] = {content};

    // The tab: its first child marks it chosen.
    SceneObject& tab = Child(bar, std::string(kRows[kind]) + "Tab", {-1, -1});
    AskSize(tab, {-1, -1}, {1, -1});
    // Must be added before any other child of the tab, since it is found by its position. It also
    // lies beneath the label that way.
    SceneObject& marker = Stretched(tab, "Selected");
    AddImage(marker, Rounded(16), kit::palette::kAccent);
    marker.SetActive(kind == 0);
    Image& background = AddImage(tab, Rounded(16), kit::palette::kRaised);
    Button& button = tab.Add<Button>();
    button.targetWidget = background;
    kit::parts::StyleStates(button);
    SceneObject& label = Stretched(tab, "Label");
    AddText(label, kKinds[kind], kit::metrics::kSmallSize + 2, kit::palette::kText, true);
    upgrades.engineUI[kind] = tab;
    // Two handlers are bound to one click: this one tells the controller which kind was chosen,
    // the one below slides that kind's content in.
    button.onClick.Bind(upgrades, &WorkShopEngineUIController::EngineButtonController, kind);
    // References are captured by value, because the handler outlives this pass of the loop. The
    // mover is tested on each click in case it has gone.
    Ref<WorkShopEngineAnimationController> mover = slide;
    Ref<SceneObject> shown = content;
    button.onClick.Bind([mover, shown] {
      if (mover) mover->SlideIn(shown, {140, 0});
    });
  }
  // Level 0 holds the state before any upgrade. The entries from level 1 up already exist with
  // their texts, so only the figure is set here.
  for (int level = 0; level <= 5; ++level) {
    upgrades.powerUIProperties[level].nextWorkShopValue = kPower[level];
    upgrades.gripUIPoperties[level].nextWorkShopValue = kGrip[level];
    if (level >= 1) upgrades.brakeUIProperties[level].nextWorkShopValue = kBrake[level];
  }
  // A loop of its own, because kNitro ends at level 3.
  for (int level = 0; level <= 3; ++level) upgrades.nitroUIProperties[level].nextWorkShopValue = kNitro[level];
  upgrades.audioSource = page.Add<AudioSource>();
  upgrades.sources = {Resources::Load<AudioClip>("Audios/WorkshopUpgrade"),
                      Resources::Load<AudioClip>("Audios/WorkshopUpgrade2")};
  // Another car may be shown each time the workshop opens: its rows start from clean marks.
  Ref<WorkShopEngineUIController> screen = upgrades;
  // The workshop keeps this callback, so it holds a reference that can be tested rather than the
  // controller itself.
  context.workshop.onOpened.Bind([screen] {
    if (!screen) return;
    screen->UpgradeReset();
    // A hidden page is only reset; the levels are read at once only when the page is showing.
    if (screen->IsActiveAndEnabled()) screen->GetUpgradeLevels();
  });
}

}  // namespace

// Hands over the builder as a function together with the tab's title; nothing is built in this
// call itself.
void AddWorkshopUpgrades() { AddWorkshopPage({"UPGRADES", 100, AddUpgradePage}); }

}  // namespace zt
