#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "content/kit/kit.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/text_anchor.h"

namespace zt {
class Image;
class InputField;
class Selectable;
class Text;
struct Sprite;
}  // namespace zt

/// What the kit's builders share; screens that need finer control than kit.h gives may use them too.
namespace zt::kit::parts {

/// A white rounded rectangle, sliced so that its corners keep `radius` at any size. Tint it with the image's colour.
Asset<Sprite> Rounded(float radius);
/// The edge of `Rounded(radius)` alone, `width` pixels wide.
Asset<Sprite> RoundedOutline(float radius, float width);
/// A slate tile for picture buttons, whose tint dims it: white shows it whole.
Asset<Sprite> Tile(float radius);
/// A white disc.
Asset<Sprite> Disc();
/// A big figure of a start's count, 256 pixels square: `label` in white on a dark disc with an amber rim, or "GO!"
/// in amber when `go`. `name` names the picture.
Asset<Sprite> CountdownFigure(const std::string& label, bool go, const std::string& name);
/// A player's picture where his profile icon has none: a person in amber on a dark disc, 160 pixels square.
Asset<Sprite> PlayerPicture(const std::string& name);

/// An image of `sprite` (sliced when it has borders) on `object`, tinted `color`.
Image& AddImage(SceneObject& object, Asset<Sprite> sprite, Color color);
/// A one-line text that shrinks to fit; `translate` puts it through the language table.
Text& AddText(SceneObject& object, std::string_view text, int size, Color color, bool bold = false,
              TextAnchor alignment = TextAnchor::MiddleCenter, bool translate = true);
/// A text of the icon font.
Text& AddIconText(SceneObject& object, char32_t icon, float size, Color color);
/// The sizes a stacking parent gives this object; -1 leaves one alone.
LayoutElement& AskSize(SceneObject& object, Vec2 preferred, Vec2 flexible = {-1, -1});
/// Makes a tab ask for its caption's width and `padding`, so that a crowded row narrows its tabs alike and all their
/// captions shrink to one size, not the longest alone. Children that place themselves set `ignoreLayout`.
void FitToCaption(SceneObject& tab, RectOffset padding);
/// Stacks the object's children.
void AddFlow(SceneObject& object, Flow flow, float gap, RectOffset padding = {});
/// A label that shows what a player wrote or is called: as written, never translated, never read as markup.
Ref<Text> Literal(SceneObject& parent, std::string name, int size, Color colour,
                  TextAnchor alignment = TextAnchor::MiddleLeft);
/// One amount of a reward: the name of its text, the icon before it and its colour.
struct RewardFigure {
  const char* name;
  char32_t icon;
  Color colour;
};
/// A row of a reward's amounts, each an icon before its figure ("0" until the game writes it), hidden until the game
/// shows it: `large` on a result screen of its own, else in a side panel.
struct RewardRowNode {
  Ref<SceneObject> row;
  std::vector<Ref<Text>> amounts;  ///< In the figures' order.
};
RewardRowNode RewardRow(SceneObject& parent, std::initializer_list<RewardFigure> figures, bool large);
/// A one-line text field with its hint, which takes at most `limit` characters.
InputField& Field(SceneObject& parent, std::string name, std::string_view hint, int limit);
/// The tints of a kit control in its states: it brightens under the pointer and darkens when pressed.
void StyleStates(Selectable& control);

}  // namespace zt::kit::parts
