#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace zt {
class Button;
class Image;
class RectTransform;
class SceneObject;
class ScrollView;
class Slider;
class Text;
class Toggle;
struct Sprite;
}  // namespace zt

/// The interface kit: every screen of the game is made of these pieces, so that all screens look alike.
///
/// Screens are designed at 1920x1080 canvas units on a canvas that keeps that whole area visible at any aspect ratio
/// (4:3 adds height, 21:9 adds width). Pieces anchor to the edges or the centre, containers stack their children, and
/// texts shrink to fit their boxes, so nothing overlaps or is cut off. Every label is translated into the player's
/// language. A builder only makes objects and binds buttons; behaviour lives in the game's components.
///
///     auto screen = kit::Modal(canvas, "PauseScreen", "PAUSED");
///     kit::Button(screen, "RESUME", kit::Primary).OnClick(loader, &LevelLoader::Resume);
///     kit::Button(screen, "MAIN MENU").OnClick(loader, &LevelLoader::OpenMainMenu);
namespace zt::kit {

// ---------------------------------------------------------------------------------------------------------------
// Look

namespace palette {
inline constexpr Color kAccent = Color::Hex(0xFFB020);        ///< The one accent: primary buttons, selection.
inline constexpr Color kAccentText = Color::Hex(0x1B1408);    ///< Text on the accent.
inline constexpr Color kPanel = Color::Hex(0x0F131A, 0.88f);  ///< Dark translucent panels.
/// Dialogs and panels laid over another screen or the drive, through which nothing beneath may be read.
inline constexpr Color kPanelSolid = Color::Hex(0x0F131A);
inline constexpr Color kRaised = Color::Hex(0xFFFFFF, 0.08f);  ///< Rows, tracks and secondary buttons on a panel.
inline constexpr Color kRaisedHover = Color::Hex(0xFFFFFF, 0.16f);
inline constexpr Color kDim = Color::Hex(0x000000, 0.6f);  ///< Behind modals.
inline constexpr Color kText = Color::Hex(0xF4F6FA);
inline constexpr Color kTextMuted = Color::Hex(0xA9B1BE);
inline constexpr Color kCash = Color::Hex(0x46D36B);  ///< Money prices and balances.
inline constexpr Color kGold = Color::Hex(0xF7C948);  ///< Gold prices and balances.
inline constexpr Color kDanger = Color::Hex(0xE5484D);
inline constexpr Color kGood = Color::Hex(0x46D36B);
}  // namespace palette

/// Canvas units at the 1920x1080 design size.
namespace metrics {
inline constexpr float kGap = 20;      ///< Between stacked pieces.
inline constexpr float kPadding = 36;  ///< Inside panels.
inline constexpr float kRadius = 22;   ///< Panel corners.
inline constexpr float kButtonHeight = 88;
inline constexpr float kButtonWidth = 420;
inline constexpr float kRowHeight = 96;  ///< Settings rows, list rows.
inline constexpr float kTopBarHeight = 104;
inline constexpr int kTitleSize = 52;
inline constexpr int kHeadingSize = 38;
inline constexpr int kBodySize = 30;
inline constexpr int kSmallSize = 24;
}  // namespace metrics

/// Code points of the icon font.
namespace icons {
inline constexpr char32_t kBack = 0xE5C4;
inline constexpr char32_t kClose = 0xE5CD;
inline constexpr char32_t kSettings = 0xE8B8;
inline constexpr char32_t kPlay = 0xE037;
inline constexpr char32_t kPause = 0xE034;
inline constexpr char32_t kNext = 0xE044;
inline constexpr char32_t kPrevious = 0xE045;
inline constexpr char32_t kChevronLeft = 0xE5CB;
inline constexpr char32_t kChevronRight = 0xE5CC;
inline constexpr char32_t kCheck = 0xE5CA;
inline constexpr char32_t kVolume = 0xE050;
inline constexpr char32_t kMusic = 0xE405;
inline constexpr char32_t kMusicOff = 0xE440;
inline constexpr char32_t kCar = 0xE531;
inline constexpr char32_t kBuild = 0xE869;
inline constexpr char32_t kStar = 0xE838;
inline constexpr char32_t kCart = 0xE8CC;
inline constexpr char32_t kPerson = 0xE7FD;
inline constexpr char32_t kGift = 0xE8F6;
inline constexpr char32_t kCash = 0xE263;
inline constexpr char32_t kGold = 0xE8D0;
inline constexpr char32_t kTune = 0xE429;
inline constexpr char32_t kCamera = 0xE412;
inline constexpr char32_t kPhone = 0xE325;
inline constexpr char32_t kRadio = 0xE03E;
inline constexpr char32_t kPublic = 0xE80B;
inline constexpr char32_t kLanguage = 0xE894;
inline constexpr char32_t kInfo = 0xE88E;
inline constexpr char32_t kGamepad = 0xE338;
inline constexpr char32_t kFuel = 0xE546;
inline constexpr char32_t kLock = 0xE897;
inline constexpr char32_t kHome = 0xE88A;
inline constexpr char32_t kUndo = 0xE166;
inline constexpr char32_t kRefresh = 0xE5D5;
inline constexpr char32_t kSave = 0xE161;
inline constexpr char32_t kPalette = 0xE40A;
inline constexpr char32_t kSun = 0xE430;
inline constexpr char32_t kCloud = 0xE2BD;
inline constexpr char32_t kClock = 0xE8B5;
inline constexpr char32_t kVibration = 0xE62D;
inline constexpr char32_t kQuality = 0xE024;
inline constexpr char32_t kTouch = 0xE913;
inline constexpr char32_t kNew = 0xE031;
inline constexpr char32_t kPeople = 0xE7FB;
inline constexpr char32_t kTimer = 0xE425;
inline constexpr char32_t kMap = 0xE55B;
inline constexpr char32_t kVisibility = 0xE8F4;
inline constexpr char32_t kVisibilityOff = 0xE8F5;
inline constexpr char32_t kVideo = 0xE04B;
}  // namespace icons

enum class Style {
  Primary,    ///< The accent: the one main action of a screen.
  Secondary,  ///< Quiet, on a panel.
  Danger,     ///< Deleting, leaving for good.
};
inline constexpr Style Primary = Style::Primary;
inline constexpr Style Secondary = Style::Secondary;
inline constexpr Style Danger = Style::Danger;

enum class Currency { Cash, Gold };

/// How a container stacks its children.
enum class Flow {
  Column,  ///< Top to bottom, each as wide as the container.
  Row,     ///< Left to right, each as tall as the container.
  Free,    ///< Children place themselves.
};

// ---------------------------------------------------------------------------------------------------------------
// Built pieces

/// A built piece: its object, which converts to `SceneObject&` so that pieces go inside it.
struct Node {
  SceneObject& object;

  operator SceneObject&() const { return object; }
  RectTransform& Rect() const;
  /// The width or height it asks of a stacking container; the other axis follows the container.
  const Node& Size(Vec2 size) const;
  const Node& Height(float height) const;
  const Node& Width(float width) const;
  /// Lets it take a share of the room left in a stacking container.
  const Node& Grow(float weight = 1) const;
  /// Places it in a `Flow::Free` parent: anchored at `anchor` of the parent (its pivot too), `offset` away.
  const Node& Place(Vec2 anchor, Vec2 offset = {}) const;
  const Node& Hidden() const;
};

/// A button with its label (which may be empty for an icon button).
struct ButtonNode : Node {
  Button& button;
  Ref<Text> label;

  /// The button's `onClick`.
  Event<>& Clicked() const;
  /// Binds a method of `owner`, with any fixed arguments, as the builder's listener; it goes when `owner` does.
  template <class Owner, class Method, class... Fixed>
  const ButtonNode& OnClick(Owner&& owner, Method method, Fixed... fixed) const {
    Clicked().Bind(std::forward<Owner>(owner), method, fixed...);
    return *this;
  }
  /// Binds a callable that lives as long as the button.
  const ButtonNode& OnClick(std::function<void()> call) const;
};

/// A modal screen: `root` shows and hides it; the node itself is its body, where pieces go.
struct ModalNode : Node {
  SceneObject& root;
  Ref<Text> title;
  ButtonNode close;
};

struct SliderNode : Node {
  Slider& slider;
  Ref<Text> label;
  Ref<Text> value;  ///< Right of the track, for the game to fill ("55%").
};

struct ToggleNode : Node {
  Toggle& toggle;
  Ref<Text> label;
  Ref<Text> state;  ///< "ON" or "OFF", for the game to fill.
};

/// ‹ value ›: two arrow buttons around a caption.
struct StepperNode : Node {
  ButtonNode previous;
  ButtonNode next;
  Ref<Text> value;
  Ref<Text> label;
};

/// A row of tabs over their pages. Tab i's first child is its selected-state marker. Pages place nothing by
/// themselves: `kit::Stack` one, or put a `Group` in it.
struct TabsNode : Node {
  std::vector<ButtonNode> tabs;
  std::vector<Ref<SceneObject>> pages;
};

struct ListNode : Node {
  ScrollView& view;
  SceneObject& content;  ///< Rows go here; it grows with them.
};

struct PriceNode : Node {
  Ref<Text> amount;
  Ref<Text> icon;
};

/// The title, message and answer buttons of a question dialog; `yes`, `no` and `cancel` may be absent.
struct DialogNode : Node {
  Ref<Text> title;
  Ref<Text> message;
  Ref<Button> yes;
  Ref<Button> no;
  Ref<Button> cancel;
};

struct TopBarNode : Node {
  Ref<Text> cash;
  Ref<Text> gold;
  Ref<Text> level;
  SceneObject& left;   ///< A slot for a back or profile button.
  SceneObject& right;  ///< Extra buttons go here, before the balances.
};

// ---------------------------------------------------------------------------------------------------------------
// Builders

/// A screen canvas at the design size, as a root of the active scene.
Node Canvas(std::string name, int sortingOrder = 0);
/// A full-screen layer on a canvas, to group a screen's pieces; `Flow::Free`.
Node Screen(SceneObject& canvas, std::string name);
/// A dimmed full-screen modal with a centred panel, a title and a close button that Escape presses. The close button
/// hides the modal unless `keepOpen`; bind more to `close` as needed.
ModalNode Modal(SceneObject& canvas, std::string name, std::string_view title, Vec2 size = {1180, 820},
                bool keepOpen = false);
/// Makes a modal's panel as tall as its body's parts ask, from the height it was given, so that a screen whose parts
/// come and go, such as a profile that only its owner sees whole, leaves no empty band.
void FitToBody(const ModalNode& modal);
/// A dark translucent rounded panel that stacks its children.
Node Panel(SceneObject& parent, std::string name, Flow flow = Flow::Column, Vec2 size = {-1, -1});
/// An invisible container that stacks its children.
Node Group(SceneObject& parent, std::string name, Flow flow = Flow::Column, float gap = metrics::kGap);
/// Makes an existing object stack its children, such as a tab page.
void Stack(SceneObject& object, Flow flow, float gap = metrics::kGap);
/// A rounded accent outline over its parent, for the selected one of a set; hidden until shown.
Node SelectionFrame(SceneObject& parent);
/// Empty room in a stack.
Node Spacer(SceneObject& parent, float size = metrics::kGap);

ButtonNode Button(SceneObject& parent, std::string_view label, Style style = Secondary, char32_t icon = 0);
/// A square button with an icon only; `name` names its object for scripts and searches.
ButtonNode IconButton(SceneObject& parent, std::string name, char32_t icon, Style style = Secondary, float size = 88);
/// Has a button of a row ask for the width that its caption's words take in the player's language, and no less than
/// `least`, in place of a fixed width: a row that has the room gives each caption its full size.
const ButtonNode& FitWords(const ButtonNode& button, float least);
/// Gives the captions of the buttons in a row one size, the largest at which each fits its button; with `twoLines`, a
/// caption of several words may take two lines rather than shrink further.
void ShareCaptionSize(SceneObject& row, bool twoLines = false);
/// The way back from a screen. Escape presses the back button of the screen shown last.
ButtonNode BackButton(SceneObject& parent, std::string_view label = "BACK");

Node Label(SceneObject& parent, std::string_view text, int size = metrics::kBodySize, Color color = palette::kText);
Node Heading(SceneObject& parent, std::string_view text);
/// A label that stays as written: numbers, names, times.
Node Value(SceneObject& parent, std::string name, std::string_view text, int size = metrics::kBodySize,
           Color color = palette::kText);
Node Icon(SceneObject& parent, char32_t icon, float size = 48, Color color = palette::kText);
/// A picture that fills its box, kept in proportion.
Node Picture(SceneObject& parent, std::string name, Asset<Sprite> sprite);

TabsNode Tabs(SceneObject& parent, std::string name, const std::vector<std::string>& labels);
ListNode ScrollList(SceneObject& parent, std::string name, Flow flow = Flow::Column);
SliderNode Slider(SceneObject& parent, std::string name, std::string_view label, float min = 0, float max = 1,
                  float value = 0);
ToggleNode Switch(SceneObject& parent, std::string name, std::string_view label, bool on = false);
StepperNode Stepper(SceneObject& parent, std::string name, std::string_view label, std::string_view value = "");
PriceNode PriceTag(SceneObject& parent, std::string name, long long amount, Currency currency, int size = 34);
/// A question dialog on its own canvas layer, hidden until shown.
DialogNode Dialog(SceneObject& canvas, std::string name, std::string_view title, std::string_view message,
                  std::string_view yes = "YES", std::string_view no = "NO", bool withCancel = false);
/// The strip along the top: a slot on the left, the player's cash, gold and level on the right.
TopBarNode TopBar(SceneObject& canvas, std::string name = "TopBar");

}  // namespace zt::kit
