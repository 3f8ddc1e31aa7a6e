/*
 * Puts the money counters and the reputation rank into the main menu's top bar. AddTopBarCounters
 * registers the painted rank pictures as resources, then two builders that work on the menu they
 * are given. One wires sliders to the menu's existing cash and gold texts. The other creates the
 * reputation system if there is none, builds a hidden detail screen and adds the badge that opens
 * it. The rank table ties these together: its names form the picture paths, and its order gives
 * both the star count and the lookup by reputation type.
 */
#include "content/progression/top_bar.h"

#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/base/text.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/progression/cash_gold_slider.h"
#include "game/progression/reputation.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

namespace {

using namespace kit::parts;

/// A rank's shield: a badge of its colour with as many stars as the rank.
Asset<Sprite> RankPicture(int rank, Color color, int size, const std::string& name) {
  // Measures are shares of `size`, so the 96 and 256 pixel pictures come out with the same layout.
  // The lambda captures by value and so does not depend on this call's arguments staying alive.
  return Sprite::Painted(
      size, size,
      [rank, color, size](Painter& painter) {
        const float s = static_cast<float>(size);
        painter.Circle({s / 2, s / 2}, s * 0.47f).Fill(Color(color.r * 0.3f, color.g * 0.3f, color.b * 0.3f, 1));
        painter.Circle({s / 2, s / 2}, s * 0.47f).Stroke(color, s * 0.05f);
        painter.Icon(0xE8E8, {s / 2, s * 0.56f}, s * 0.56f).Fill(color);  // shield
        const int stars = rank + 1;
        for (int i = 0; i < stars; ++i) {
          // Centres the row of stars whatever their number. Rank 2 has three stars, at -1, 0 and 1
          // steps from the middle; at size 96 a step is 12.48, which puts them at x 35.52, 48 and
          // 60.48.
          const float x = s / 2 + (static_cast<float>(i) - (stars - 1) / 2.0f) * s * 0.13f;
          painter.Icon(kit::icons::kStar, {x, s * 0.2f}, s * 0.14f).Fill(colors::kWhite);
        }
      },
      name);
}

struct Rank {
  ZTReputationType type;
  const char* name;
  Color color;
};

// The order must follow the numeric values of ZTReputationType, because the detail screen indexes
// this table with the type cast to int. The index also sets the stars: index 0 gets one, index 4
// gets five.
constexpr Rank kRanks[] = {{ZTReputationType::Rookie, "rookie", Color::Hex(0x9AA7B8)},
                           {ZTReputationType::Driver, "driver", Color::Hex(0x46D36B)},
                           {ZTReputationType::MasterDriver, "master", Color::Hex(0x3AA0FF)},
                           {ZTReputationType::DriftCreator, "drift", Color::Hex(0xB05CFF)},
                           {ZTReputationType::Boss, "boss", Color::Hex(0xFFB020)}};

void AddRankPictures() {
  std::vector<std::string> names;
  for (const Rank& rank : kRanks) {
    names.push_back(std::string(rank.name) + "_mini");
    names.push_back(std::string(rank.name) + "_detail");
  }
  Resources::RegisterFolder<Sprite>("Sprites/Reputation", names, [](const std::string& name) {
    // The bound is the length of kRanks. A rank added to the table without raising it would
    // register its names here but be painted as the fallback below.
    for (int i = 0; i < 5; ++i) {
      const Rank& rank = kRanks[i];
      if (name == std::string(rank.name) + "_mini") return RankPicture(i, rank.color, 96, name);
      if (name == std::string(rank.name) + "_detail") return RankPicture(i, rank.color, 256, name);
    }
    // A name that matches no rank still gets a picture: a one-star shield in the accent colour.
    return RankPicture(0, kit::palette::kAccent, 96, name);
  });
}

/// The counters run the balances, with an arrow beside each while it moves.
void AddCounters(MainMenu& menu) {
  // The bar and both texts are needed together; if one is missing, neither counter is built.
  if (!menu.topBar || !menu.cash || !menu.gold) return;
  CashGoldSlider& slider = menu.topBar->Add<CashGoldSlider>();
  UIInfoHandler& info = menu.topBar->Add<UIInfoHandler>();
  info.goldText = menu.cash;
  info.pearlText = menu.gold;
  // Builds the same set for either currency on the text's own object: the counter, its looping
  // sound and two hidden arrows. The caller stores the returned reference in the slider.
  auto counter = [](const Ref<Text>& text, SlideTextType type) {
    SliderTextCounter& count = text->Object().Add<SliderTextCounter>();
    count.numberText = text;
    count.type = type;
    // The counting sound, heard while the number runs.
    SceneObject& sound = text->Object().AddChild("CashIncreaseSound");
    AudioSource& source = sound.Add<AudioSource>();
    source.SetClip(Resources::Load<AudioClip>("Audios/CashCount"));
    source.loop = true;
    source.SetVolume(0.5f);
    count.CashIncreaseSound = source;
    // The name decides at the end of the loop body which field receives the arrow: "Up" goes to
    // upAnim, the other to downAnim. Both start inactive.
    for (auto [name, icon, color] : {std::tuple{"Up", char32_t{0xE5D8}, kit::palette::kGood},
                                     std::tuple{"Down", char32_t{0xE5DB}, kit::palette::kDanger}}) {
      SceneObject& arrow = AddRectChild(text->Object(), name, {36, 36}, {0, 0.5f});
      RectOf(arrow).SetAnchoredPosition({-8, 0});
      AddIconText(arrow, icon, 32, color);
      arrow.SetActive(false);
      (std::string_view(name) == "Up" ? count.upAnim : count.downAnim) = arrow;
    }
    return Ref<SliderTextCounter>(&count);
  };
  slider.cash = counter(menu.cash, SlideTextType::money);
  slider.gold = counter(menu.gold, SlideTextType::gold);
}

/// The rank in the top bar; tapping it shows the rank's picture, title and points, and the ranks' thresholds.
void AddReputationBadge(MainMenu& menu) {
  // The system is made only when no instance exists, so building the menu again reuses the one
  // already there along with its references.
  if (!ZTReputationSystem::Instance()) {
    ZTReputationSystem& system = SceneObject::Create("ZTReputationSystem").Add<ZTReputationSystem>();
    for (const Rank& rank : kRanks) {
      // Keyed by type, so the monitors' pictures and titles come from the same names that
      // AddRankPictures registered.
      system.ReputationReference[rank.type] = {
          Resources::Load<Sprite>("Sprites/Reputation/" + std::string(rank.name) + "_mini"),
          Resources::Load<Sprite>("Sprites/Reputation/" + std::string(rank.name) + "_detail"),
          std::string(ReputationDescription(rank.type))};
    }
  }

  kit::ModalNode screen = kit::Modal(menu.screens, "Reputation", "REPUTATION", {980, 760});
  // This monitor sits on the detail screen and gets the large picture, title and points. A second
  // one on the badge gets the small picture and title.
  ZtReputationTopPanelMonitor& monitor = screen.root.Add<ZtReputationTopPanelMonitor>();
  kit::Node top = kit::Group(screen, "Rank", kit::Flow::Row, 30);
  top.Height(260);
  kit::Node picture = kit::Picture(top, "Picture", {});
  picture.Width(260);
  monitor.reputationDetailImage = picture.object.Get<Image>();
  kit::Node texts = kit::Group(top, "Texts", kit::Flow::Column, 8);
  texts.Grow();
  kit::Node title = kit::Label(texts, "", kit::metrics::kTitleSize, kit::palette::kAccent);
  title.Height(90);
  title.object.Require<LangText>().checkForCache = false;
  monitor.reputationDetailTitleText = title.object.Get<Text>();
  kit::Node points = kit::Group(texts, "Points", kit::Flow::Row, 12);
  points.Height(60);
  kit::Icon(points, kit::icons::kStar, 40, kit::palette::kAccent).Width(44);
  monitor.reputationDetailPointText =
      kit::Value(points, "Value", "0", kit::metrics::kHeadingSize).Width(200).object.Get<Text>();
  kit::Label(points, "POINTS", kit::metrics::kBodySize, kit::palette::kTextMuted).Grow();
  kit::Label(texts, "Daily quests and city missions raise your reputation.", kit::metrics::kSmallSize,
             kit::palette::kTextMuted)
      .Height(50);

  kit::Node table = kit::Group(screen, "Ranks", kit::Flow::Row, 12);
  table.Grow();
  for (const ZTReputation& rank : ZTReputationInfo::Reputations()) {
    kit::Node cell = kit::Panel(table, "Rank" + std::to_string(static_cast<int>(rank.reputationType)));
    cell.Width(0).Grow();  // Equal shares, whatever their captions ask.
    cell.object.Get<Image>()->color = kit::palette::kRaised;
    // Five cells share the row: a thin padding leaves the longer rank names room for one line.
    cell.object.Require<VerticalLayout>().padding = {10, 10, 24, 24};
    // Relies on kRanks being in the order of the enum's values.
    const Rank& look = kRanks[static_cast<int>(rank.reputationType)];
    kit::Picture(cell, "Icon", Resources::Load<Sprite>("Sprites/Reputation/" + std::string(look.name) + "_mini"))
        .Height(96);
    kit::Label(cell, ReputationDescription(rank.reputationType), kit::metrics::kSmallSize)
        .Height(40)
        .object.Require<Text>()
        .alignment = TextAnchor::MiddleCenter;
    // Shows the first point total that belongs to the rank, one above the stored minimum: a
    // minimum of 100 is shown as 101, while 0 stays 0.
    kit::Value(cell, "From", FormatGrouped(rank.minReputationPoint + (rank.minReputationPoint > 0 ? 1 : 0), ',', 1),
               kit::metrics::kSmallSize, kit::palette::kTextMuted)
        .Height(36);
  }
  // Hidden once it is fully built; the badge's click handler activates it.
  screen.root.SetActive(false);

  // The badge: the rank's small picture and title.
  // The bar's right side grows leftwards to hold the badge and the buttons after it.
  if (Ref<SceneObject> right = menu.topButtons.Parent()) RectOf(*right).SetSizeDelta({1400, 88});
  kit::ButtonNode badge = kit::Button(menu.topButtons, "", kit::Secondary);
  badge.object.SetName("ReputationButton");
  badge.Width(240);
  SceneObject& icon = AddRectChild(badge.object, "Icon", {64, 64}, {0, 0.5f});
  RectOf(icon).SetAnchoredPosition({20, 0});
  Image& mini = AddImage(icon, {}, colors::kWhite);
  mini.preserveAspect = true;
  // The picture lies over the button, so it must not take the pointer in the button's place.
  mini.raycastTarget = false;
  // Clear of the picture, which spans 20 to 84.
  SceneObject& name = AddStretchedChild(badge.object, "Title", {96, 8, 16, 8});
  ZtReputationTopPanelMonitor& chip = badge.object.Add<ZtReputationTopPanelMonitor>();
  chip.reputationImage = mini;
  chip.reputationTitleText =
      AddText(name, "", kit::metrics::kSmallSize, kit::palette::kText, true, TextAnchor::MiddleLeft);
  chip.reputationTitleText->Require<LangText>().checkForCache = false;
  // The handlers run long after this function returns, so they capture their own references and
  // not `menu`.
  Ref<SceneObject> root = screen.root;
  Ref<MenuItemsStateController> states = menu.states;
  constexpr int kState = static_cast<int>(MenuPanelState::career);
  badge.OnClick([root, states] {
    // A second tap while the screen is open must not report the panel as opened again.
    if (!root || root->ActiveSelf()) return;
    root->SetActive(true);
    if (states) states->OpenPanel(kState);
  });
  // This handler tells the state controller about the close, pairing the OpenPanel call made by
  // the badge with the same state.
  screen.close.OnClick([states] {
    if (states) states->ClosePanel(kState);
  });
}

}  // namespace

void AddTopBarCounters() {
  // The pictures come first because the reputation builder loads them by path.
  AddRankPictures();
  AddMainMenuFeature("TopBarCounters", AddCounters);
  AddMainMenuFeature("Reputation", AddReputationBadge);
}

}  // namespace zt
