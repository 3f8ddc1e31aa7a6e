/*
 * Builds the menu's screen of videos, with one row for each promo in the table and one for the
 * trailer. PromoRow makes the widgets and hands back two things: the watch button and the holder
 * of the reward. AddPromoScreen then puts a game component on that holder and binds the button's
 * click to it.
 */
#include "content/progression/promo_videos.h"

#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/progression/video_odul.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/widgets/price_text.h"

namespace zt {

namespace {

using namespace kit::parts;

struct Promo {
  // Becomes the VideoID of the row's component and part of the row's object name, so each promo
  // needs an id of its own.
  const char* id;
  const char* title;
  int cash;
  int gold;
};

constexpr Promo kPromos[] = {{"park_like_a_pro", "Park like a pro", 1500, 10},
                             {"city_at_night", "The city at night", 2000, 10},
                             {"workshop_tour", "A tour of the workshop", 2500, 15}};

/// A row: the title, the reward that shows until it is paid, and the watch button. `rewardOut` holds the reward as
/// its first child.
kit::ButtonNode PromoRow(SceneObject& parent, const std::string& name, std::string_view title, int cash, int gold,
                         SceneObject*& rewardOut) {
  kit::Node row = kit::Panel(parent, name, kit::Flow::Row);
  row.Height(120);
  row.object.Get<Image>()->color = kit::palette::kRaised;
  kit::Icon(row, 0xE04B, 56, kit::palette::kDanger).Width(70);
  kit::Label(row, title, kit::metrics::kBodySize).Grow().object.Require<Text>().alignment = TextAnchor::MiddleLeft;
  kit::Node holder = kit::Group(row, "Reward", kit::Flow::Row);
  holder.Width(330);
  rewardOut = &holder.object;
  // All four widgets sit in this one group, so hiding the holder's first child hides the whole
  // reward. The holder stays active, and with it the component and the column's width of 330.
  kit::Node reward = kit::Group(holder, "Amounts", kit::Flow::Row, 8);
  reward.Grow();
  kit::Icon(reward, kit::icons::kCash, 36, kit::palette::kCash).Width(40);
  kit::Value(reward, "Cash", FormatPrice(cash), kit::metrics::kBodySize, kit::palette::kCash).Width(120);
  kit::Icon(reward, kit::icons::kGold, 36, kit::palette::kGold).Width(40);
  kit::Value(reward, "Gold", std::to_string(gold), kit::metrics::kBodySize, kit::palette::kGold).Width(80);
  kit::ButtonNode watch = kit::Button(row, "WATCH", kit::Primary, kit::icons::kPlay);
  watch.Width(240);
  return watch;
}

void AddPromoScreen(MainMenu& mainMenu) {
  kit::ModalNode screen = kit::Modal(mainMenu.screens, "PromoVideos", "PROMO VIDEOS", {1300, 840});
  kit::Label(screen, "Watch a video of the game and get its reward once.", kit::metrics::kSmallSize,
             kit::palette::kTextMuted)
      .Height(44);
  for (const Promo& promo : kPromos) {
    // The reward is the row's first child, which hides once the video was rewarded.
    SceneObject* reward = nullptr;
    kit::ButtonNode watch =
        PromoRow(screen, std::string("Promo_") + promo.id, promo.title, promo.cash, promo.gold, reward);
    // The component goes on the holder and not on the amounts, since the amounts are the part that
    // gets hidden.
    VideoOdul& button = reward->Add<VideoOdul>();
    button.VideoID = promo.id;
    // The component and the row's labels take their amounts from the same table entry, so they
    // cannot differ.
    button.OdulBelirle(promo.cash);
    button.AltinlBelirle(promo.gold);
    watch.OnClick(button, &VideoOdul::VideoOdulu);
  }
  SceneObject* trailer = nullptr;
  // The trailer's amounts are constants of PlayVideoLink, so its component needs no id or amounts
  // set here.
  kit::ButtonNode watch =
      PromoRow(screen, "Trailer", "The game's trailer", PlayVideoLink::kCash, PlayVideoLink::kGold, trailer);
  PlayVideoLink& link = trailer->Add<PlayVideoLink>();
  watch.OnClick(link, &PlayVideoLink::openLink);
  // The screen starts closed, and the button in the top bar opens it.
  screen.root.SetActive(false);

  kit::ButtonNode open = kit::IconButton(mainMenu.topButtons, "PromoVideosButton", 0xE04B);
  menu::OpensScreen(mainMenu, open, screen, MenuPanelState::inapp);
}

}  // namespace

void AddPromoVideos() { AddMainMenuFeature("PromoVideos", AddPromoScreen); }

}  // namespace zt
