/*
 * Builds the menus' widgets from scene objects: containers, buttons, texts, settings controls,
 * dialogs and the top bar. A builder adds objects under a parent, gives them pictures and layout,
 * and returns a small node of references by which the caller sizes the widget, binds clicks or
 * writes text. Sizes are mostly requests made with AskSize, which the parent's layout weighs
 * against those of its siblings. Some child names, such as "Panel", "Header" and "Label", are
 * looked up again by FitToBody and ShareCaptionSize, so they must stay as they are.
 */
#include "content/kit/kit.h"

#include <fmt/format.h>
#include <algorithm>

#include "content/kit/kit_parts.h"
#include "engine/base/color.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/ui/widgets/back_key.h"
#include "game/ui/widgets/caption_width.h"
#include "game/ui/widgets/price_text.h"
#include "game/ui/widgets/shared_text_size.h"
#include "game/ui/widgets/switch_face.h"
#include "game/ui/widgets/tab_switch.h"

namespace zt::kit {

using namespace parts;

// ---------------------------------------------------------------------------------------------------------------
// Node

RectTransform& Node::Rect() const { return RectOf(object); }

Event<>& ButtonNode::Clicked() const { return button.onClick; }

// Returns the ButtonNode, so further button calls can follow. Size, Height and the other Node
// calls return a plain Node, through which ButtonNode::OnClick can't be reached, so OnClick goes
// first in a chain.
const ButtonNode& ButtonNode::OnClick(std::function<void()> call) const {
  button.onClick.Bind(std::move(call));
  return *this;
}

const Node& Node::Size(Vec2 size) const {
  AskSize(object, size);
  return *this;
}

// Here and in the other AskSize calls, -1 marks an axis for which no size is given.
const Node& Node::Height(float height) const {
  AskSize(object, {-1, height});
  return *this;
}

const Node& Node::Width(float width) const {
  AskSize(object, {width, -1});
  return *this;
}

// The weight goes to both axes, so the same call works in a row and in a column. Siblings with
// equal weights share the spare room equally.
const Node& Node::Grow(float weight) const {
  AskSize(object, {-1, -1}, {weight, weight});
  return *this;
}

// Fixes the node to one point of its parent. Anchor and pivot are the same, so the offset runs
// between matching points: anchor {0.5, 0} with offset {0, 18} centres the node with its lower
// edge 18 above the parent's. This is meant for a parent that does not lay out its children.
const Node& Node::Place(Vec2 anchor, Vec2 offset) const {
  RectTransform& rect = Rect();
  // The size is read before the anchors change, because a stretched rect's size depends on them.
  // With both anchors at one point, the size delta is the size itself.
  const Vec2 size = rect.Size();
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(offset);
  return *this;
}

const Node& Node::Hidden() const {
  object.SetActive(false);
  return *this;
}

// ---------------------------------------------------------------------------------------------------------------
// Containers

Node Canvas(std::string name, int sortingOrder) {
  SceneObject& object = AddScreenCanvas(std::move(name), sortingOrder);
  // The zt:: prefix is needed because the kit function of the same name hides the widget type.
  // Button, Slider and others need it too.
  zt::Canvas& canvas = object.Require<zt::Canvas>();
  canvas.scaling = CanvasScaling::Expand;
  // Sizes and offsets in the kit are in units of this 1920 by 1080 canvas.
  canvas.referenceResolution = {1920, 1080};
  return {object};
}

// Adds no picture, so what lies beneath stays visible, unlike under a Modal or a Dialog.
Node Screen(SceneObject& canvas, std::string name) { return {AddStretchedChild(canvas, std::move(name))}; }

// Nests a dimmed full-screen root, a centred panel, and in it the header, the rule and the body.
// The node returned stands for the body, so children added to it stack in the body's column, while
// `root` is the object to show or hide. The modal is left active, so a caller that wants it closed
// at first must hide the root.
ModalNode Modal(SceneObject& canvas, std::string name, std::string_view title, Vec2 size, bool keepOpen) {
  SceneObject& root = AddStretchedChild(canvas, std::move(name));
  AddImage(root, nullptr, palette::kDim);  // Also keeps touches from the screen below.
  root.Add<CanvasGroup>();

  SceneObject& panel = AddRectChild(root, "Panel", size);
  AddImage(panel, Rounded(metrics::kRadius + 6), palette::kPanelSolid);

  SceneObject& header = AddRectChild(panel, "Header");
  RectOf(header).SetInsetAndSizeFromParentEdge(RectEdge::Top, 0, 120);
  RectOf(header).SetInsetAndSizeFromParentEdge(RectEdge::Left, 0, size.x);
  // The right inset of 140 keeps a long title off the close button.
  SceneObject& titleObject = AddStretchedChild(header, "Title", {metrics::kPadding + 8, 0, 140, 0});
  Text& titleText = AddText(titleObject, title, metrics::kTitleSize, palette::kText, true, TextAnchor::MiddleLeft);

  SceneObject& closeSlot = AddRectChild(header, "CloseSlot", {88, 88}, {1, 0.5f});
  RectOf(closeSlot).SetAnchoredPosition({-metrics::kPadding + 8, 0});
  ButtonNode close = IconButton(closeSlot, "Close", icons::kClose);
  RectOf(close.object).Stretch();
  close.object.Add<BackKey>();
  // With keepOpen the close button gets no action here, and the caller must bind one through the
  // returned `close`.
  if (!keepOpen) close.OnClick(Ref<SceneObject>(root), &SceneObject::SetActive, false);

  SceneObject& accent = AddRectChild(panel, "Rule");
  RectOf(accent).SetInsetAndSizeFromParentEdge(RectEdge::Top, 120, 3);
  RectOf(accent).SetInsetAndSizeFromParentEdge(RectEdge::Left, metrics::kPadding, size.x - 2 * metrics::kPadding);
  AddImage(accent, nullptr, palette::kAccent.WithAlpha(0.8f));

  // The insets run left, bottom, right, top. The header ends at 120 and the rule at 123, so 148
  // leaves a gap of 25 above the body.
  SceneObject& body = AddStretchedChild(panel, "Body", {metrics::kPadding, metrics::kPadding, metrics::kPadding, 148});
  AddFlow(body, Flow::Column, metrics::kGap);
  return {{body}, root, titleText, close};
}

// Makes a modal's panel as tall as its content instead of the fixed height given to Modal. It
// finds the parts by the names Modal gave them and does nothing if there is no "Panel". Call it
// once per modal, since it adds a layout and a fitter to the panel.
void FitToBody(const ModalNode& modal) {
  const Ref<SceneObject> panel = modal.root.Find("Panel");
  if (!panel) return;
  // The header and its rule keep their places at the top; the body alone is stacked, under them.
  for (const char* part : {"Header", "Rule"}) {
    if (const Ref<SceneObject> fixed = panel->Find(part)) fixed->GetOrAdd<LayoutElement>().ignoreLayout = true;
  }
  LinearLayout& column = panel->Add<VerticalLayout>();
  // Layout padding runs left, right, top, bottom, unlike the insets in Modal. The 148 on top is
  // the same distance Modal keeps for the header, and the two must change together.
  column.padding = {metrics::kPadding, metrics::kPadding, 148, metrics::kPadding};
  column.controlChildWidth = column.controlChildHeight = true;
  // Without forced expansion the body keeps the height its content asks for, from which the fitter
  // below takes the panel's height.
  column.forceExpandHeight = false;
  panel->Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
}

// A negative width or height means none was given: the rect then starts at 400 or 300, and no
// request is made for that axis. With {500, -1} the rect is 500 by 300, and only the width of 500
// is asked for.
Node Panel(SceneObject& parent, std::string name, Flow flow, Vec2 size) {
  SceneObject& panel = AddRectChild(parent, std::move(name), {size.x < 0 ? 400 : size.x, size.y < 0 ? 300 : size.y});
  AddImage(panel, Rounded(metrics::kRadius), palette::kPanel);
  const float p = metrics::kPadding;
  AddFlow(panel, flow, metrics::kGap, {p, p, p, p});
  if (size.x >= 0 || size.y >= 0) AskSize(panel, size);
  return {panel};
}

// A container without picture or padding, used just to arrange its children.
Node Group(SceneObject& parent, std::string name, Flow flow, float gap) {
  SceneObject& group = AddRectChild(parent, std::move(name));
  AddFlow(group, flow, gap);
  return {group};
}

// Gives an existing object a layout, as when a button is turned into a row with several texts.
void Stack(SceneObject& object, Flow flow, float gap) { AddFlow(object, flow, gap); }

// Starts hidden, and the owner shows it for the chosen entry. It ignores touches so that the
// button under it still gets them. In a parent with a layout the caller must also set
// ignoreLayout, or the frame is laid out like any other child.
Node SelectionFrame(SceneObject& parent) {
  SceneObject& frame = AddStretchedChild(parent, "Selected");
  Image& outline = AddImage(frame, RoundedOutline(24, 4), palette::kAccent);
  outline.raycastTarget = false;
  frame.SetActive(false);
  return {frame};
}

// Asks for the same size on both axes, so it works as a gap in a row or a column. With Grow it
// takes the spare room and pushes what follows to the far end.
Node Spacer(SceneObject& parent, float size) {
  SceneObject& spacer = AddRectChild(parent, "Spacer", {size, size});
  AskSize(spacer, {size, size});
  return {spacer};
}

// ---------------------------------------------------------------------------------------------------------------
// Buttons

namespace {

struct Look {
  Color fill;
  Color text;
};

// Secondary leaves the switch and gets the return at the end, which also covers a value outside
// the enum. There is no default label, so a compiler can warn when a new style is not handled.
Look LookOf(Style style) {
  switch (style) {
    case Style::Primary:
      return {palette::kAccent, palette::kAccentText};
    case Style::Danger:
      return {palette::kDanger, palette::kText};
    case Style::Secondary:
      break;
  }
  return {palette::kRaisedHover, palette::kText};
}

// Makes an object name from a caption: letters and digits are kept, and anything else starts a new
// capitalised word. "BUY TRAILER" becomes "BuyTrailerButton", and a label with no letters or
// digits becomes "Button". Equal labels give equal names, so callers that need to tell buttons
// apart set their own.
std::string ObjectName(std::string_view label) {
  std::string name;
  bool upper = true;
  for (char c : label) {
    // The cast is required, because std::isalnum is undefined for negative char values, which
    // bytes of non-ASCII text can have.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                    : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      upper = false;
    } else {
      upper = true;
    }
  }
  return name.empty() ? "Button" : name + "Button";
}

}  // namespace

ButtonNode Button(SceneObject& parent, std::string_view label, Style style, char32_t icon) {
  const Look look = LookOf(style);
  SceneObject& object = AddRectChild(parent, ObjectName(label), {metrics::kButtonWidth, metrics::kButtonHeight});
  AskSize(object, {metrics::kButtonWidth, metrics::kButtonHeight});
  Image& background = AddImage(object, Rounded(metrics::kButtonHeight / 2 - 20), look.fill);
  zt::Button& button = object.Add<zt::Button>();
  button.targetWidget = background;
  StyleStates(button);

  // The caption starts at 28, or at 80 with an icon: the icon begins at 26 and is 48 wide, so it
  // ends at 74 and leaves 6 between them.
  float left = 28;
  if (icon) {
    SceneObject& glyph = AddRectChild(object, "Icon", {48, 48}, {0, 0.5f});
    RectOf(glyph).SetAnchoredPosition({26, 0});
    AddIconText(glyph, icon, 44, look.text);
    left = 80;
  }
  SceneObject& text = AddStretchedChild(object, "Label", {left, 8, 28, 8});
  Text& caption = AddText(text, label, metrics::kBodySize + 2, look.text, true);
  return {{object}, button, caption};
}

// Corner radius and glyph scale with the size: 72 gives a radius of 21.6 and a glyph of 39.6.
// There is no caption, so the node's label is null and must not be used.
ButtonNode IconButton(SceneObject& parent, std::string name, char32_t icon, Style style, float size) {
  const Look look = LookOf(style);
  SceneObject& object = AddRectChild(parent, std::move(name), {size, size});
  AskSize(object, {size, size});
  Image& background = AddImage(object, Rounded(size * 0.3f), look.fill);
  zt::Button& button = object.Add<zt::Button>();
  button.targetWidget = background;
  StyleStates(button);
  SceneObject& glyph = AddStretchedChild(object, "Icon");
  AddIconText(glyph, icon, size * 0.55f, look.text);
  return {{object}, button, nullptr};
}

// Lets the width follow the caption, with `least` as the lower bound, which is also the width
// asked for at first. It needs a node from Button, because IconButton's has no label.
const ButtonNode& FitWords(const ButtonNode& button, float least) {
  CaptionWidth& width = button.object.GetOrAdd<CaptionWidth>();
  width.caption = button.label;
  width.leastWidth = least;
  AskSize(button.object, {least, -1});
  return button;
}

// Collects the captions of the row's children so that they share one text size. Call it after the
// buttons are added, since later ones are not picked up, and once, since a second call would list
// the same texts again.
void ShareCaptionSize(SceneObject& row, bool twoLines) {
  SharedTextSize& shared = row.GetOrAdd<SharedTextSize>();
  for (int i = 0; i < row.ChildCount(); ++i) {
    const Ref<SceneObject> label = row.Child(i).Find("Label");
    const Ref<Text> caption = label ? label->Get<Text>() : Ref<Text>();
    // Children without a "Label" text, such as spacers and icon buttons, are skipped.
    if (!caption) continue;
    if (twoLines) {
      caption->wrap = true;
      caption->lineSpacing = 0.9f;
    }
    shared.texts.push_back(caption);
  }
}

ButtonNode BackButton(SceneObject& parent, std::string_view label) {
  ButtonNode back = Button(parent, label, Secondary, icons::kBack);
  back.object.SetName("BackButton");
  // Replaces the standard button width with 260.
  AskSize(back.object, {260, metrics::kButtonHeight});
  back.object.Add<BackKey>();
  return back;
}

// ---------------------------------------------------------------------------------------------------------------
// Texts and pictures

Node Label(SceneObject& parent, std::string_view text, int size, Color color) {
  SceneObject& object = AddRectChild(parent, "Label", {600, size * 1.5f});
  // The height suits one line: size 30 asks for 45. Longer text wraps, so a caller expecting more
  // lines must ask for more room with Height or Grow.
  AskSize(object, {-1, size * 1.5f});
  Text& label = AddText(object, text, size, color, false, TextAnchor::MiddleLeft);
  label.wrap = true;
  return {object};
}

Node Heading(SceneObject& parent, std::string_view text) {
  SceneObject& object = AddRectChild(parent, "Heading", {600, metrics::kHeadingSize * 1.6f});
  AskSize(object, {-1, metrics::kHeadingSize * 1.6f});
  AddText(object, text, metrics::kHeadingSize, palette::kText, true, TextAnchor::MiddleLeft);
  return {object};
}

// The Text sits on the returned object itself, so callers fetch it with Get<Text>() and write the
// value later. The name comes from the caller, unlike Label's and Heading's.
Node Value(SceneObject& parent, std::string name, std::string_view text, int size, Color color) {
  SceneObject& object = AddRectChild(parent, std::move(name), {200, size * 1.5f});
  AskSize(object, {-1, size * 1.5f});
  AddText(object, text, size, color, true, TextAnchor::MiddleCenter, false);
  return {object};
}

Node Icon(SceneObject& parent, char32_t icon, float size, Color color) {
  SceneObject& object = AddRectChild(parent, "Icon", {size, size});
  AskSize(object, {size, size});
  AddIconText(object, icon, size, color);
  return {object};
}

// Makes no size request, so within a layout the caller should give one. The sprite keeps its
// proportions inside whatever room it gets.
Node Picture(SceneObject& parent, std::string name, Asset<Sprite> sprite) {
  SceneObject& object = AddRectChild(parent, std::move(name), {400, 240});
  Image& image = AddImage(object, std::move(sprite), colors::kWhite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return {object};
}

// ---------------------------------------------------------------------------------------------------------------
// Controls

TabsNode Tabs(SceneObject& parent, std::string name, const std::vector<std::string>& labels) {
  SceneObject& object = AddRectChild(parent, std::move(name), {1000, 600});
  AddFlow(object, Flow::Column, metrics::kGap);
  AskSize(object, {-1, -1}, {1, 1});

  // More than four tabs take two rows, since a single row would shrink their captions past reading.
  constexpr int kMostInRow = 4;
  constexpr float kRowGap = 10;
  const int count = static_cast<int>(labels.size());
  // Rounds up: five tabs need two rows and nine need three. The lower bound of one covers an empty
  // list and keeps the next line from dividing by zero.
  const int rows = std::max(1, (count + kMostInRow - 1) / kMostInRow);
  // Spreads the tabs evenly instead of filling the first row: five tabs become three and two, not
  // four and one.
  const int perRow = std::max(1, (count + rows - 1) / rows);
  const float tabHeight = rows == 1 ? 76 : 60;
  SceneObject& bar = AddRectChild(object, "TabBar");
  // Two rows take 2 x 60 + 10 = 130, and a single one takes 76.
  AskSize(bar, {-1, rows * tabHeight + (rows - 1) * kRowGap});
  AddFlow(bar, rows == 1 ? Flow::Row : Flow::Column, rows == 1 ? 12 : kRowGap);
  std::vector<Ref<SceneObject>> barRows;
  for (int r = 0; r < rows; ++r) {
    if (rows == 1) {
      // A single row needs no extra level, so the bar itself holds the tabs.
      barRows.emplace_back(bar);
      break;
    }
    SceneObject& row = AddRectChild(bar, fmt::format("Row{}", r));
    AskSize(row, {-1, tabHeight});
    AddFlow(row, Flow::Row, 12);
    barRows.emplace_back(row);
  }
  SceneObject& pages = AddRectChild(object, "Pages");
  // The page area has no layout: the pages are stretched over one another, and one of them shows
  // at a time.
  AskSize(pages, {-1, -1}, {1, 1});

  TabSwitch& tabs = object.Add<TabSwitch>();
  TabsNode node{{object}, {}, {}};
  for (int i = 0; i < count; ++i) {
    // i / perRow picks the row. It stays in range because rows x perRow is never less than the
    // count: with five tabs, i = 4 gives row 1.
    SceneObject& tab = AddRectChild(*barRows[i / perRow], ObjectName(labels[i]) + "Tab", {280, tabHeight});
    AskSize(tab, {-1, tabHeight}, {1, -1});
    FitToCaption(tab, {16, 16, 6, 6});
    // The marker comes first, so that it is child 0 and draws under the caption.
    SceneObject& marker = AddStretchedChild(tab, "Selected");
    // The tab is laid out around its caption, so the marker must opt out to stay stretched behind
    // it.
    marker.Add<LayoutElement>().ignoreLayout = true;
    AddImage(marker, Rounded(16), palette::kAccent);
    marker.SetActive(i == 0);
    Image& background = AddImage(tab, Rounded(16), palette::kRaised);
    zt::Button& button = tab.Add<zt::Button>();
    button.targetWidget = background;
    StyleStates(button);
    SceneObject& text = AddRectChild(tab, "Label");
    Text& caption = AddText(text, labels[i], metrics::kBodySize, palette::kText, true);
    // The index picks both the tab and its page, so tabs.tabs and tabs.pages must be filled in the
    // same order. Entry 0 is the one shown at first, for the marker and the page alike.
    button.onClick.Bind(tabs, &TabSwitch::Select, i);

    SceneObject& page = AddStretchedChild(pages, ObjectName(labels[i]) + "Page");
    page.SetActive(i == 0);

    tabs.tabs.emplace_back(tab);
    tabs.pages.emplace_back(page);
    node.tabs.push_back({{tab}, button, caption});
    node.pages.emplace_back(page);
  }
  return node;
}

// Builds a clipped window with a content object that grows with its rows. Entries must be added to
// the returned `content`, since children of the list object itself would not scroll.
ListNode ScrollList(SceneObject& parent, std::string name, Flow flow) {
  SceneObject& object = AddRectChild(parent, std::move(name), {800, 500});
  AskSize(object, {-1, -1}, {1, 1});
  Image& catcher = AddImage(object, nullptr, colors::kClear);  // Lets drags between rows scroll the list.
  catcher.raycastTarget = true;
  object.Add<RectMask>();
  SceneObject& content = AddRectChild(object, "Content");
  RectTransform& rect = RectOf(content);
  // Flow::Free counts as a column too, as anything but Row scrolls vertically.
  const bool column = flow != Flow::Row;
  if (column) {
    // Fixed to the top edge and spanning the width, with the pivot at the top, so added rows
    // extend the content downward and the first stays in place. The row case does the same from
    // the left edge.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
  } else {
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetPivot({0, 0.5f});
    rect.SetSizeDelta({0, 0});
  }
  rect.SetAnchoredPosition({0, 0});
  AddFlow(content, column ? Flow::Column : Flow::Row, 12);
  // Sizes the content along the scrolling axis to what its entries ask for. The other axis follows
  // the window through the anchors.
  ContentSizeFitter& fitter = content.Add<ContentSizeFitter>();
  (column ? fitter.verticalFit : fitter.horizontalFit) = FitMode::PreferredSize;
  ScrollView& view = object.Add<ScrollView>();
  view.content = rect;
  view.horizontal = !column;
  view.vertical = column;
  return {{object}, view, content};
}

namespace {

/// A settings row: a caption on the left that takes the room left over, and `controlWidth` for the control.
SceneObject& Row(SceneObject& parent, std::string name, std::string_view label, Ref<Text>& caption) {
  SceneObject& row = AddRectChild(parent, std::move(name), {1000, metrics::kRowHeight});
  AskSize(row, {-1, metrics::kRowHeight});
  AddImage(row, Rounded(16), palette::kRaised).raycastTarget = false;
  AddFlow(row, Flow::Row, metrics::kGap, {28, 20, 10, 10});
  SceneObject& text = AddRectChild(row, "Label", {300, metrics::kRowHeight});
  // The caption asks for 200 and alone has a weight, so it takes the spare width and pushes the
  // fixed-width controls to the right end.
  AskSize(text, {200, -1}, {1, -1});
  caption = AddText(text, label, metrics::kBodySize, palette::kText, false, TextAnchor::MiddleLeft);
  return row;
}

}  // namespace

// Builds a settings row with a slider and a field for its number. The field starts empty, and
// nothing here updates it, so the caller must write it through the returned node, for the first
// value as well.
SliderNode Slider(SceneObject& parent, std::string name, std::string_view label, float min, float max, float value) {
  Ref<Text> caption;
  SceneObject& row = Row(parent, std::move(name), label, caption);

  SceneObject& track = AddRectChild(row, "Track", {460, 76});
  AskSize(track, {460, -1});
  Image& hit = AddImage(track, nullptr, colors::kClear);  // The whole height takes touches, not just the line.
  hit.raycastTarget = true;
  SceneObject& line = AddRectChild(track, "Line", {460, 12});
  RectOf(line).SetAnchors({0, 0.5f}, {1, 0.5f});
  // The line is 40 shorter than the track, 20 at either end. The knob is 40 wide and centred on
  // its position, so at both ends it stays inside the touch area.
  RectOf(line).SetSizeDelta({-40, 12});
  AddImage(line, Rounded(6), palette::kRaisedHover).raycastTarget = false;
  SceneObject& fillArea = AddStretchedChild(line, "FillArea");
  SceneObject& fill = AddStretchedChild(fillArea, "Fill");
  AddImage(fill, Rounded(6), palette::kAccent).raycastTarget = false;
  SceneObject& handleArea = AddStretchedChild(line, "HandleArea");
  SceneObject& handle = AddRectChild(handleArea, "Handle", {40, 40});
  RectOf(handle).SetAnchors({0, 0.5f}, {0, 0.5f});
  RectOf(handle).SetSizeDelta({40, 40});
  Image& knob = AddImage(handle, Disc(), palette::kText);

  zt::Slider& slider = track.Add<zt::Slider>();
  slider.fillRect = RectOf(fill);
  slider.handleRect = RectOf(handle);
  slider.targetWidget = knob;
  StyleStates(slider);
  slider.SetRange(min, max);
  // The range is set first because the value belongs to it. Setting it without notice keeps the
  // build from looking like a change by the player.
  slider.SetValueWithoutNotify(value);

  SceneObject& number = AddRectChild(row, "Value", {110, metrics::kRowHeight});
  AskSize(number, {110, -1});
  Text& shown = AddText(number, "", metrics::kBodySize, palette::kTextMuted, true, TextAnchor::MiddleRight, false);
  return {{row}, slider, caption, shown};
}

// Builds a settings row with an on/off switch. As with the slider's number, the state text starts
// empty and is the caller's to fill.
ToggleNode Switch(SceneObject& parent, std::string name, std::string_view label, bool on) {
  Ref<Text> caption;
  SceneObject& row = Row(parent, std::move(name), label, caption);

  SceneObject& state = AddRectChild(row, "State", {110, metrics::kRowHeight});
  AskSize(state, {110, -1});
  Text& stateText = AddText(state, "", metrics::kSmallSize, palette::kTextMuted, true, TextAnchor::MiddleRight, false);

  SceneObject& box = AddRectChild(row, "Switch", {112, 76});
  AskSize(box, {112, -1});
  // The clear picture takes touches over 112 by 76, a little more than the visible track of 104 by
  // 56.
  Image& hit = AddImage(box, nullptr, colors::kClear);
  hit.raycastTarget = true;
  SceneObject& track = AddRectChild(box, "Track", {104, 56});
  Image& trackImage = AddImage(track, Rounded(28), palette::kRaisedHover);
  trackImage.raycastTarget = false;
  SceneObject& offKnob = AddRectChild(track, "Knob", {44, 44}, {0, 0.5f});
  // The knob is 44 high in a track of 56, so 6 is left above and below, and the offset of 6 gives
  // the same gap at the side.
  RectOf(offKnob).SetAnchoredPosition({6, 0});
  AddImage(offKnob, Disc(), palette::kTextMuted).raycastTarget = false;
  // Shown while on: the accent track with the knob at the right.
  SceneObject& onFace = AddStretchedChild(track, "On");
  Image& onImage = AddImage(onFace, Rounded(28), palette::kAccent);
  onImage.raycastTarget = false;
  SceneObject& onKnob = AddRectChild(onFace, "Knob", {44, 44}, {1, 0.5f});
  RectOf(onKnob).SetAnchoredPosition({-6, 0});
  AddImage(onKnob, Disc(), colors::kWhite).raycastTarget = false;

  zt::Toggle& toggle = box.Add<zt::Toggle>();
  toggle.targetWidget = trackImage;
  StyleStates(toggle);
  toggle.SetIsOnWithoutNotify(on);
  // The SwitchFace gets the toggle and the on face, which ties what is drawn to the toggle's
  // state.
  SwitchFace& face = box.Add<SwitchFace>();
  face.toggle = toggle;
  face.onFace = onFace;
  return {{row}, toggle, caption, stateText};
}

// Shows one value between two arrow buttons. It knows nothing of the possible values: the caller
// binds both buttons and writes the new text itself.
StepperNode Stepper(SceneObject& parent, std::string name, std::string_view label, std::string_view value) {
  Ref<Text> caption;
  SceneObject& row = Row(parent, std::move(name), label, caption);
  SceneObject& box = AddRectChild(row, "Stepper", {460, 76});
  AskSize(box, {460, -1});
  AddFlow(box, Flow::Row, 8);
  ButtonNode previous = IconButton(box, "Previous", icons::kChevronLeft, Secondary, 76);
  SceneObject& shown = AddRectChild(box, "Value", {280, 76});
  // The arrows and gaps use 76 + 8 + 8 + 76 = 168 of the 460, and the weight lets the value fill
  // the other 292.
  AskSize(shown, {200, -1}, {1, -1});
  Text& valueText = AddText(shown, value, metrics::kBodySize, palette::kAccent, true);
  ButtonNode next = IconButton(box, "Next", icons::kChevronRight, Secondary, 76);
  return {{row}, previous, next, valueText, caption};
}

// Measures follow the text size: at 30 the tag is 48 high, with an icon field 36 wide. The amount
// is formatted once, so a later price must be written through the returned text.
PriceNode PriceTag(SceneObject& parent, std::string name, long long amount, Currency currency, int size) {
  const Color color = currency == Currency::Cash ? palette::kCash : palette::kGold;
  SceneObject& object = AddRectChild(parent, std::move(name), {240, size * 1.6f});
  AskSize(object, {-1, size * 1.6f});
  AddFlow(object, Flow::Row, 8);
  SceneObject& glyph = AddRectChild(object, "Icon", {size * 1.2f, size * 1.2f});
  AskSize(glyph, {size * 1.2f, -1});
  Text& icon = AddIconText(glyph, currency == Currency::Cash ? icons::kCash : icons::kGold, size * 1.1f, color);
  SceneObject& number = AddRectChild(object, "Amount", {160, size * 1.6f});
  AskSize(number, {120, -1}, {1, -1});
  Text& text = AddText(number, FormatPrice(amount), size, color, true, TextAnchor::MiddleLeft, false);
  return {{object}, text, icon};
}

// Builds a question with up to three answers, in the order CANCEL, NO, YES. It starts hidden and
// binds no clicks, so the caller must show it, act on the answers and hide it again.
DialogNode Dialog(SceneObject& canvas, std::string name, std::string_view title, std::string_view message,
                  std::string_view yes, std::string_view no, bool withCancel) {
  SceneObject& root = AddStretchedChild(canvas, std::move(name));
  AddImage(root, nullptr, palette::kDim);
  SceneObject& panel = AddRectChild(root, "Box", {980, 560});
  // Opaque, as a modal's panel: a question must not compete with the screen it stands over.
  AddImage(panel, Rounded(metrics::kRadius + 6), palette::kPanelSolid);
  const float p = metrics::kPadding + 12;
  AddFlow(panel, Flow::Column, metrics::kGap, {p, p, p, p});

  SceneObject& titleObject = AddRectChild(panel, "Title", {800, 80});
  AskSize(titleObject, {-1, 80});
  Text& titleText = AddText(titleObject, title, metrics::kTitleSize - 8, palette::kText, true);
  SceneObject& messageObject = AddRectChild(panel, "Message", {800, 200});
  // The message alone has a vertical weight, so it takes the height left between the title and the
  // answers.
  AskSize(messageObject, {-1, 80}, {-1, 1});
  Text& messageText = AddText(messageObject, message, metrics::kBodySize + 2, palette::kTextMuted);
  messageText.wrap = true;

  SceneObject& answers = AddRectChild(panel, "Answers", {800, metrics::kButtonHeight});
  AskSize(answers, {-1, metrics::kButtonHeight});
  AddFlow(answers, Flow::Row, metrics::kGap);
  // The cancel and no fields stay empty when those buttons are not made, so test them before use.
  DialogNode node{{root}, titleText, messageText, {}, {}, {}};
  if (withCancel) {
    ButtonNode cancel = Button(answers, "CANCEL");
    // Equal weights give the answers equal widths, whether there are one, two or three.
    AskSize(cancel.object, {-1, -1}, {1, -1});
    node.cancel = cancel.button;
  }
  if (!no.empty()) {
    ButtonNode noButton = Button(answers, no);
    AskSize(noButton.object, {-1, -1}, {1, -1});
    noButton.object.Add<BackKey>();
    node.no = noButton.button;
  }
  ButtonNode yesButton = Button(answers, yes, Primary);
  AskSize(yesButton.object, {-1, -1}, {1, -1});
  node.yes = yesButton.button;
  root.SetActive(false);
  return node;
}

namespace {

// Returns just the Text, which is what callers update. The radius of 34 is half the height, which
// makes the ends round. The icon ends at 62 and the number starts at 70, so a pill 170 wide leaves
// 78 for its digits.
Ref<Text> Pill(SceneObject& parent, std::string name, char32_t icon, Color color, float width) {
  SceneObject& pill = AddRectChild(parent, std::move(name), {width, 68});
  AskSize(pill, {width, -1});
  AddImage(pill, Rounded(34), palette::kPanel);
  SceneObject& glyph = AddRectChild(pill, "Icon", {48, 48}, {0, 0.5f});
  RectOf(glyph).SetAnchoredPosition({14, 0});
  AddIconText(glyph, icon, 42, color);
  SceneObject& number = AddStretchedChild(pill, "Amount", {70, 6, 22, 6});
  return AddText(number, "0", metrics::kBodySize, color, true, TextAnchor::MiddleRight, false);
}

}  // namespace

TopBarNode TopBar(SceneObject& canvas, std::string name) {
  SceneObject& bar = AddRectChild(canvas, std::move(name));
  RectTransform& rect = RectOf(bar);
  // Spans the canvas width and hangs from the top edge, 12 below it.
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, metrics::kTopBarHeight});
  rect.SetAnchoredPosition({0, -12});

  SceneObject& left = AddRectChild(bar, "Left", {900, 88}, {0, 0.5f});
  RectOf(left).SetAnchoredPosition({32, 0});
  AddFlow(left, Flow::Row, 16);
  SceneObject& right = AddRectChild(bar, "Right", {1000, 88}, {1, 0.5f});
  RectOf(right).SetAnchoredPosition({-32, 0});
  // Set up by hand to line the children up at the right and keep their own widths. The pills and
  // gaps take 170 + 260 + 210 + 3 x 16 = 688 of 1000, which leaves 312 for Extra.
  LinearLayout& layout = right.Add<HorizontalLayout>();
  layout.spacing = 16;
  layout.controlChildWidth = true;
  layout.controlChildHeight = true;
  layout.forceExpandWidth = false;
  layout.forceExpandHeight = false;
  layout.childAlignment = TextAnchor::MiddleRight;

  // Added first, so whatever the caller puts in it stands left of the pills. It is empty at the
  // start, and the fitter widens it with its content.
  SceneObject& extra = AddRectChild(right, "Extra", {0, 88});
  AddFlow(extra, Flow::Row, 16);
  ContentSizeFitter& fitter = extra.Add<ContentSizeFitter>();
  fitter.horizontalFit = FitMode::PreferredSize;
  Ref<Text> level = Pill(right, "Level", icons::kStar, palette::kAccent, 170);
  Ref<Text> cash = Pill(right, "Cash", icons::kCash, palette::kCash, 260);
  Ref<Text> gold = Pill(right, "Gold", icons::kGold, palette::kGold, 210);
  // The node lists cash, gold and level, while on screen the level comes first.
  return {{bar}, cash, gold, level, left, extra};
}

}  // namespace zt::kit
