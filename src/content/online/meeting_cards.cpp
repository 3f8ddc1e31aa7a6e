/*
 * Builds the player cards of a park meeting and the emote bubble that hangs over a card. A card
 * comes out without any player's data: its widgets are handed to a ParkMeetingPlayerPanel, the
 * handle for filling them. The bubble is a template, so RegisterMeetingEmoteCanvas has to run
 * before AddMeetingBubble can find it.
 */
#include "content/online/meeting_cards.h"

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/online/meeting/park_meeting_player.h"

namespace zt {

namespace {

using namespace kit::parts;

// The avatar, name, experience and badge rows take 150 + 48 + 44 + 48 = 290 of the height, which
// leaves 90 for padding and gaps.
constexpr Vec2 kCardSize{300, 380};
constexpr float kBubbleSize = 200;

void BuildBubble(SceneObject& root) {
  RectTransform& rect = RectOf(root);
  rect.SetSizeDelta({kBubbleSize, kBubbleSize});
  ParkMeetingEmoteAnimation& bubble = root.Add<ParkMeetingEmoteAnimation>();
  // The picture grows to `scaleVal` of its size, so it is drawn larger than it shows.
  SceneObject& picture = AddRectChild(root, "Emote", {kBubbleSize / 0.6f, kBubbleSize / 0.6f});
  Image& image = AddImage(picture, {}, colors::kWhite);
  image.preserveAspect = true;
  // At 200 / 0.6, about 333, the picture is wider than the card, so it must not catch clicks meant
  // for what lies beneath.
  image.raycastTarget = false;
  bubble.emoteImage = image;
  // Only the picture is hidden; the root with the animation stays active.
  picture.SetActive(false);
}

}  // namespace

void RegisterMeetingEmoteCanvas() { Resources::RegisterTemplate(kMeetingEmoteCanvas, BuildBubble); }

ParkMeetingPlayerPanel& AddMeetingCard(SceneObject& parent, std::string name, bool own) {
  kit::Node card = kit::Panel(parent, std::move(name), kit::Flow::Column, kCardSize);
  card.Width(kCardSize.x);
  card.object.Get<Image>()->color = own ? kit::palette::kAccent.WithAlpha(0.22f) : kit::palette::kRaised;
  ParkMeetingPlayerPanel& panel = card.object.Add<ParkMeetingPlayerPanel>();

  SceneObject& avatar = AddRectChild(card, "Avatar", {150, 150});
  // Only the height is asked for, and -1 leaves the width to the column. Keeping the aspect then
  // holds the disc round.
  AskSize(avatar, {-1, 150});
  AddImage(avatar, Disc(), kit::palette::kPanelSolid).preserveAspect = true;
  AddIconText(AddStretchedChild(avatar, "Figure", {30, 30, 30, 30}), kit::icons::kPerson, 90, kit::palette::kTextMuted);
  panel.playerIcon = AddImage(AddStretchedChild(avatar, "Picture"), {}, colors::kWhite);
  panel.playerIcon->preserveAspect = true;
  // An image without a picture would paint a plain white square over the figure, so it stays off
  // until there is one.
  panel.playerIcon->SetEnabled(false);

  panel.myNameText = Literal(card, "Name", kit::metrics::kBodySize, kit::palette::kText, TextAnchor::MiddleCenter);
  panel.myNameText->Object().Require<LayoutElement>().preferredHeight = 48;

  kit::Node xp = kit::Group(card, "Experience", kit::Flow::Row, 8);
  xp.Height(44);
  kit::Spacer(xp).Grow();
  kit::Icon(xp, kit::icons::kStar, 32, kit::palette::kAccent).Width(36);
  panel.xptext = Literal(xp, "Value", kit::metrics::kBodySize, kit::palette::kText);
  panel.xptext->Object().Require<LayoutElement>().preferredWidth = 120;
  kit::Spacer(xp).Grow();

  // The club badge: a gold disc with a star, and its frame with the word.
  kit::Node badge = kit::Group(card, "ClubBadge", kit::Flow::Row, 8);
  badge.Height(48);
  kit::Spacer(badge).Grow();
  SceneObject& disc = AddRectChild(badge, "Badge", {44, 44});
  AskSize(disc, {44, 44});
  Image& badgeImage = AddImage(disc, Disc(), kit::palette::kGold);
  badgeImage.preserveAspect = true;
  AddIconText(AddStretchedChild(disc, "Star", {6, 6, 6, 6}), kit::icons::kStar, 30, kit::palette::kAccentText);
  kit::Label(badge, "CLUB", kit::metrics::kSmallSize, kit::palette::kGold).Width(90);
  kit::Spacer(badge).Grow();
  panel.vardclub = badge.object;
  panel.vardclubimg = badgeImage;
  // The row and the disc inside it are hidden separately, so showing the full badge takes both;
  // the row alone shows just the word.
  disc.SetActive(false);
  badge.object.SetActive(false);
  return panel;
}

// Returns an empty Ref when the template isn't registered, so check the result.
Ref<ParkMeetingEmoteAnimation> AddMeetingBubble(SceneObject& card) {
  const Asset<Template> bubble = Resources::Load<Template>(kMeetingEmoteCanvas);
  if (!bubble) return {};
  SceneObject& made = bubble->Instantiate({.parent = card});
  kit::Node{made}.Place({0.5f, 1}, {0, 40});
  // The card is a column that would otherwise line the bubble up as one more row and undo its
  // place above the top edge.
  AskSize(made, {kBubbleSize, kBubbleSize}).ignoreLayout = true;
  return made.Get<ParkMeetingEmoteAnimation>();
}

}  // namespace zt
