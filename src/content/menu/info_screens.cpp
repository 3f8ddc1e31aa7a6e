/*
 * Builds two windows of the main menu, the paged news and the rolling credits, and returns each
 * one so that the caller can attach whatever opens it. Both are driven by tables: a new entry in
 * kPages brings its own picture and dot, and a new line in kCredits its own label. The moving
 * parts are left to the components, UpdatePathSystem for turning pages and creditres for the roll,
 * which get their references and numbers here.
 */
#include "content/kit/kit_parts.h"
#include "content/menu/menu_parts.h"
#include "engine/base/color.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "game/ui/menu/whats_new.h"
#include "game/ui/widgets/lang_text.h"

namespace zt::menu {
namespace {

/// A picture for an update page: a gradient with a large icon, in the page's colour.
Asset<Sprite> PagePicture(char32_t icon, Color color) {
  // The icon and colour are captured by value, so the painting does not depend on this call's
  // variables still being there.
  return Sprite::Painted(640, 360, [icon, color](Painter& painter) {
    // The gradient runs from the top left corner to the bottom right, where the colour is down to
    // 35%.
    painter.Rectangle({0, 0, 640, 360}, 28).Fill(Brush::Linear({0, 0}, {640, 360}, color, color.Scaled(0.35f)));
    // With its centre at y 150 and a radius of 190, the circle runs past the top and right edges,
    // so only part of it shows.
    painter.Circle({470, 150}, 190).Fill(colors::kWhite.WithAlpha(0.06f));
    painter.Icon(icon, {320, 180}, 170).Fill(colors::kWhite.WithAlpha(0.92f));
  });
}

// The strings are plain pointers, so they have to outlive the table, as literals do; the colour is
// written as 0xRRGGBB.
struct Page {
  const char* title;
  const char* text;
  char32_t icon;
  uint32_t color;
};

// The order here is the order of the pages and of their dots.
constexpr Page kPages[] = {
    {"A NEW SHOWROOM", "Your car now waits for you under the lights of the new showroom. Swipe to walk around it.",
     kit::icons::kCar, 0xB86E12},
    {"QUICK SETTINGS", "Change the quality, the resolution and the frame rate in one place, from the top bar.",
     kit::icons::kTune, 0x2B6CB0},
    {"CAR RADIO", "Three new stations play while you drive. Open the phone to change the track.", kit::icons::kRadio,
     0x6B46C1},
};

// Capitals carry meaning: AddCredits sets a line without small letters as a heading.
constexpr const char* kCredits[] = {"ZENTARO",
                                    "",
                                    "GAME DESIGN",
                                    "The Zentaro team",
                                    "",
                                    "PROGRAMMING",
                                    "Engine, driving, city and menus",
                                    "",
                                    "ART",
                                    "Every car, street and sky is made by code",
                                    "",
                                    "MUSIC AND SOUND",
                                    "Synthesised in the game",
                                    "",
                                    "THANK YOU FOR PLAYING"};

}  // namespace

kit::ModalNode AddWhatsNew(MainMenu& menu) {
  kit::ModalNode modal = kit::Modal(menu.screens, "WhatsNew", "WHAT'S NEW", {1200, 860});
  UpdatePathSystem& pages = modal.root.Add<UpdatePathSystem>();

  // The picture starts without a sprite, and the title and text below are placeholders too; the
  // page data filled in the loop supplies all three.
  kit::Node picture = kit::Picture(modal, "Picture", nullptr);
  picture.Height(400);
  pages.bgImage = picture.object.Require<Image>();
  kit::Node title = kit::Heading(modal, "");
  title.object.Require<Text>().alignment = TextAnchor::MiddleCenter;
  // The title changes with the page, so it has to be translated from each new text.
  title.object.Require<LangText>().checkForCache = false;
  pages.title = title.object.Require<Text>();
  kit::Node text = kit::Label(modal, "", kit::metrics::kBodySize, kit::palette::kTextMuted);
  text.Height(90);
  text.object.Require<Text>().alignment = TextAnchor::MiddleCenter;
  text.object.Require<LangText>().checkForCache = false;
  pages.description = text.object.Require<Text>();

  SceneObject& row = kit::Group(modal, "Pager", kit::Flow::Row, 24).Height(88).object;
  kit::ButtonNode previous = kit::IconButton(row, "PreviousPage", kit::icons::kChevronLeft);
  // The dots take all the width left in the row, which pushes the two arrows to its ends.
  SceneObject& dots = kit::Group(row, "Dots", kit::Flow::Row, 14).Grow().object;
  dots.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleCenter;
  kit::ButtonNode next = kit::IconButton(row, "NextPage", kit::icons::kChevronRight);
  previous.OnClick(pages, &UpdatePathSystem::Prev);
  next.OnClick(pages, &UpdatePathSystem::Next);
  pages.prev = previous.button;
  pages.next = next.button;
  // Each round adds one page and one marker, so an index into data also fits selecteds; adding to
  // just one of them would mark the wrong dot.
  for (const Page& page : kPages) {
    pages.data.push_back({0, page.title, page.text, PagePicture(page.icon, Color::Hex(page.color))});
    SceneObject& dot = AddRectChild(dots, "Dot", {22, 22});
    kit::parts::AskSize(dot, {22, 22});
    kit::parts::AddImage(dot, kit::parts::Disc(), kit::palette::kRaisedHover).raycastTarget = false;
    // The accent disc covers the grey one exactly, so showing or hiding it is enough to mark the
    // current page.
    SceneObject& on = AddStretchedChild(dot, "On");
    kit::parts::AddImage(on, kit::parts::Disc(), kit::palette::kAccent).raycastTarget = false;
    pages.selecteds.emplace_back(on);
  }
  return modal;
}

kit::ModalNode AddCredits(MainMenu& menu) {
  kit::ModalNode modal = kit::Modal(menu.screens, "Credits", "CREDITS", {1100, 860});
  SceneObject& view = AddRectChild(modal, "Roll", {900, 600});
  // The flexible sizes let the view fill the window; the 900 by 600 above is only its starting
  // size.
  kit::parts::AskSize(view, {-1, -1}, {1, 1});
  // Cuts off the text outside the view, where the roll both begins and ends.
  view.Add<RectMask>();
  kit::parts::AddImage(view, nullptr, colors::kClear).raycastTarget = true;
  SceneObject& roll = AddRectChild(view, "Text", {900, 1400}, {0.5f, 0});
  // The roll is 1400 units high and starts that far down, so its first line waits just below the
  // view.
  RectOf(roll).SetAnchoredPosition({0, -1400});
  kit::parts::AddFlow(roll, kit::Flow::Column, 10);
  for (const char* line : kCredits) {
    // Looks for a small letter from a to z: "GAME DESIGN" has none and becomes a heading,
    // "Synthesised in the game" becomes a muted label. A name written all in capitals would turn
    // into a heading too.
    const bool heading = std::string_view(line).find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
    kit::Node label =
        heading ? kit::Heading(roll, line) : kit::Label(roll, line, kit::metrics::kBodySize, kit::palette::kTextMuted);
    label.object.Require<Text>().alignment = TextAnchor::MiddleCenter;
  }
  creditres& credits = roll.Add<creditres>();
  credits.speed = 120;
  // From -1400 to 600 the text climbs 2000 units, its own height plus the 600 of the view, so the
  // last line leaves at the top.
  credits.target = {0, 600, 0};
  return modal;
}

}  // namespace zt::menu
