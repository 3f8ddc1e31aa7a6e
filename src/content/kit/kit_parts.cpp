/*
 * Paints the kit's basic sprites and assembles the lower-level parts its pieces consist of:
 * images, texts, size requests, stacking layouts, reward rows and input fields. Sprites that
 * depend only on their dimensions go through a resource path made from those dimensions, so equal
 * requests share one entry; the countdown figure and the player picture are painted on each call.
 * The border a sprite is given here later decides how AddImage draws it. AskSize records what a
 * child wants, and AddFlow sets how its parent shares out the room.
 */
#include "content/kit/kit_parts.h"

#include "content/kit/kit.h"

#include <fmt/format.h>
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/text.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/font.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "game/ui/widgets/lang_text.h"

namespace zt::kit::parts {
namespace {

Asset<Sprite> Cached(const std::string& path, const std::function<Asset<Sprite>()>& make) {
  // The recipe is registered only while the path is unknown, so the first one for a path wins.
  // Every value that changes the picture must therefore be part of the path.
  if (!Resources::Exists<Sprite>(path)) Resources::Register<Sprite>(path, make);
  return Resources::Load<Sprite>(path);
}

}  // namespace

Asset<Sprite> Rounded(float radius) {
  // Whole pixels keep the number of cached sprites small: radii 21.6 and 22.3 both give
  // Kit/Rounded22, and anything below 2 becomes 2.
  const int r = std::max(2, RoundToInt(radius));
  return Cached(fmt::format("Kit/Rounded{}", r), [r] {
    const int side = 2 * r + 4;
    auto sprite = Sprite::Painted(
        side, side,
        [r, side](Painter& painter) {
          painter.Rectangle({0, 0, static_cast<float>(side), static_cast<float>(side)}, static_cast<float>(r))
              .Fill(colors::kWhite);
        },
        fmt::format("Rounded{}", r));
    // The border reaches one pixel past the corner, so stretching never touches the curve. Radius
    // 22 gives a side of 48 and borders of 23, which leaves 2 plain pixels in the middle to
    // stretch.
    sprite->border = Vec4(static_cast<float>(r + 1));
    return sprite;
  });
}

Asset<Sprite> RoundedOutline(float radius, float width) {
  const int r = std::max(2, RoundToInt(radius));
  const int w = std::max(1, RoundToInt(width));
  return Cached(fmt::format("Kit/Outline{}x{}", r, w), [r, w] {
    const int side = 2 * r + 4;
    auto sprite = Sprite::Painted(
        side, side,
        [r, w, side](Painter& painter) {
          // Half the stroke lies on each side of its path, so the path moves inward to keep the
          // line inside the sprite. With r 22 and w 4 the inset is 2.5, the rectangle is 43 wide,
          // its corner radius is 19.5, and half a pixel stays free at the edge for smoothing.
          const float inset = w / 2.0f + 0.5f;
          painter.Rectangle({inset, inset, side - 2 * inset, side - 2 * inset}, r - inset).Stroke(colors::kWhite, w);
        },
        fmt::format("Outline{}x{}", r, w));
    sprite->border = Vec4(static_cast<float>(r + 1));
    return sprite;
  });
}

Asset<Sprite> Tile(float radius) {
  const int r = std::max(2, RoundToInt(radius));
  return Cached(fmt::format("Kit/Tile{}", r), [r] {
    const int side = 2 * r + 8;
    auto sprite = Sprite::Painted(
        side, side,
        [r, side](Painter& painter) {
          const float s = static_cast<float>(side);
          painter.Rectangle({0, 0, s, s}, static_cast<float>(r))
              .Fill(Brush::Linear({0, 0}, {0, s}, Color::Hex(0x4A5260), Color::Hex(0x323843)));
        },
        fmt::format("Tile{}", r));
    // Radius 14 gives a side of 36 and borders of 16, so a middle band of 4 pixels stretches and
    // carries part of the gradient.
    sprite->border = Vec4(static_cast<float>(r + 2));
    return sprite;
  });
}

Asset<Sprite> Disc() {
  return Cached("Kit/Disc", [] {
    return Sprite::Painted(
        96, 96,
        [](Painter& painter) {
          painter.Circle({48, 48}, 47).Fill(colors::kWhite);
        },
        "Disc");
  });
}

Asset<Sprite> CountdownFigure(const std::string& label, bool go, const std::string& name) {
  return Sprite::Painted(
      256, 256,
      [label, go](Painter& painter) {
        painter.Circle({128, 128}, 118).Fill(Color::Hex(0x0F131A, 0.85f));
        painter.Circle({128, 128}, 118).Stroke(palette::kAccent, 10);
        Lettering lettering;
        // The text sits lower than the centre at 128 by about 0.35 of its size, 52 for size 150
        // and 38 for size 110, so size and y must change together. The width limit of 210 keeps it
        // within the ring, whose inner edge is 226 across.
        lettering.size = go ? 110 : 150;
        lettering.weight = Lettering::Weight::Black;
        lettering.maxWidth = 210;
        painter.Text(label, {128, go ? 166.0f : 180.0f}, lettering).Fill(go ? palette::kAccent : palette::kText);
      },
      name);
}

Asset<Sprite> PlayerPicture(const std::string& name) {
  return Sprite::Painted(
      160, 160,
      [](Painter& painter) {
        painter.Circle({80, 80}, 76).Fill(Color::Hex(0x232833));
        painter.Icon(icons::kPerson, {80, 80}, 110).Fill(palette::kAccent);
      },
      name);
}

Image& AddImage(SceneObject& object, Asset<Sprite> sprite, Color color) {
  Image& image = object.Add<Image>();
  // Read before the sprite is moved from below. A null sprite or one without a border is drawn
  // whole.
  const bool sliced = sprite && (sprite->border.x > 0 || sprite->border.y > 0);
  image.sprite = std::move(sprite);
  image.type = sliced ? ImageType::Sliced : ImageType::Simple;
  image.color = color;
  return image;
}

Text& AddText(SceneObject& object, std::string_view text, int size, Color color, bool bold, TextAnchor alignment,
              bool translate) {
  Text& label = object.Add<Text>();
  label.text = std::string(text);
  label.fontSize = size;
  label.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
  label.color = color;
  label.alignment = alignment;
  label.wrap = false;
  label.bestFit = true;
  // Best fit shrinks a text to half its size at most, and not below 12: size 30 may go down to 15,
  // size 20 only to 12.
  label.minSize = std::max(12, size / 2);
  label.maxSize = size;
  label.raycastTarget = false;
  if (translate) object.Add<LangText>();
  return label;
}

Text& AddIconText(SceneObject& object, char32_t icon, float size, Color color) {
  Text& glyph = object.Add<Text>();
  glyph.text = EncodeUtf8(std::u32string(1, icon));
  glyph.font = Font::Icons();
  glyph.fontSize = RoundToInt(size);
  glyph.color = color;
  glyph.wrap = false;
  glyph.richText = false;
  glyph.raycastTarget = false;
  return glyph;
}

// A negative component leaves that axis as it is. Field passes {-1, 80} and {1, -1}: the preferred
// width stays untouched and the width may grow, while the height is held at 80 with no growth.
LayoutElement& AskSize(SceneObject& object, Vec2 preferred, Vec2 flexible) {
  LayoutElement& element = object.GetOrAdd<LayoutElement>();
  // Widths may give way in a crowded row, since texts shrink to fit; heights hold.
  if (preferred.x >= 0) element.preferredWidth = preferred.x;
  if (preferred.y >= 0) element.preferredHeight = element.minHeight = preferred.y;
  // A piece that asks for a size keeps it, unless it also asks to grow.
  if (flexible.x >= 0) {
    element.flexibleWidth = flexible.x;
  } else if (preferred.x >= 0) {
    // A later call that gives a width without a flexible share also cancels growth set earlier, so
    // ask for both in one call or ask for growth last.
    element.flexibleWidth = 0;
  }
  if (flexible.y >= 0) {
    element.flexibleHeight = flexible.y;
  } else if (preferred.y >= 0) {
    element.flexibleHeight = 0;
  }
  // The rect takes the size at once too, which counts where no layout will set it, as in a Free
  // parent.
  RectTransform& rect = RectOf(object);
  Vec2 size = rect.Size();
  if (preferred.x >= 0) size.x = preferred.x;
  if (preferred.y >= 0) size.y = preferred.y;
  rect.SetSize(size);
  return element;
}

void AddFlow(SceneObject& object, Flow flow, float gap, RectOffset padding) {
  // Gap and padding have no effect here, since no layout is added. For the other flows each call
  // adds a layout, so call this once per object.
  if (flow == Flow::Free) return;
  LinearLayout& layout = flow == Flow::Column ? static_cast<LinearLayout&>(object.Add<VerticalLayout>())
                                              : static_cast<LinearLayout&>(object.Add<HorizontalLayout>());
  layout.spacing = gap;
  layout.padding = padding;
  layout.controlChildWidth = true;
  layout.controlChildHeight = true;
  // A column stretches its children across; a row stretches them up and down. Along the flow each keeps its size.
  layout.forceExpandWidth = flow == Flow::Column;
  layout.forceExpandHeight = flow == Flow::Row;
  layout.childAlignment = flow == Flow::Column ? TextAnchor::UpperCenter : TextAnchor::MiddleLeft;
}

void FitToCaption(SceneObject& tab, RectOffset padding) {
  LinearLayout& fit = tab.Add<HorizontalLayout>();
  fit.padding = padding;
  fit.controlChildWidth = fit.controlChildHeight = true;
}

void StyleStates(Selectable& control) {
  // A tint can only darken, so the resting state sits at 0.9 to let the highlight look brighter at
  // full white. Selected equals normal, so a control that keeps the selection after a press does
  // not look hovered.
  control.colors.normal = Color{0.9f, 0.9f, 0.9f};
  control.colors.highlighted = colors::kWhite;
  control.colors.pressed = Color{0.7f, 0.7f, 0.7f};
  control.colors.selected = Color{0.9f, 0.9f, 0.9f};
  control.colors.disabled = Color{0.6f, 0.6f, 0.6f, 0.45f};
  control.colors.fadeSeconds = 0.08f;
}

Ref<Text> Literal(SceneObject& parent, std::string name, int size, Color colour, TextAnchor alignment) {
  kit::Node node = kit::Value(parent, std::move(name), "", size, colour);
  // Relies on Value putting its Text on the node's own object, as the pointer is used unchecked.
  Ref<Text> text = node.object.Get<Text>();
  // Names and other free text may contain markup characters, which must show as written.
  text->richText = false;
  text->alignment = alignment;
  if (Ref<LangText> lang = node.object.Get<LangText>()) lang->ignore = true;
  return text;
}

RewardRowNode RewardRow(SceneObject& parent, std::initializer_list<RewardFigure> figures, bool large) {
  kit::Node row = kit::Group(parent, "Reward", kit::Flow::Row, large ? 30 : 16);
  row.Height(large ? 120 : 70);
  // Growing spacers at both ends take equal shares of the spare width and so centre the large row.
  // The small row has none; its amounts grow instead.
  if (large) kit::Spacer(row).Grow();
  RewardRowNode made{row.object, {}};
  for (const RewardFigure& figure : figures) {
    kit::Icon(row, figure.icon, large ? 64 : 40, figure.colour).Width(large ? 72 : 44);
    kit::Node amount = kit::Value(row, figure.name, "0", large ? metrics::kTitleSize : metrics::kHeadingSize, figure.colour);
    if (large) {
      amount.Width(180);
    } else {
      amount.Grow();
    }
    if (Ref<LangText> lang = amount.object.Get<LangText>()) lang->ignore = true;
    // Amounts keep the order of the figures, so entry i belongs to figure i.
    made.amounts.push_back(amount.object.Get<Text>());
  }
  if (large) kit::Spacer(row).Grow();
  // The row starts hidden with every amount at "0"; the caller fills the amounts and shows it.
  row.object.SetActive(false);
  return made;
}

InputField& Field(SceneObject& parent, std::string name, std::string_view hint, int limit) {
  SceneObject& box = AddRectChild(parent, std::move(name), {600, 80});
  AskSize(box, {-1, 80}, {1, -1});
  AddImage(box, Rounded(14), Color::Hex(0x000000, 0.35f));
  InputField& field = box.Add<InputField>();
  field.characterLimit = limit;
  // What the player types must not be translated, hence the final false. The text and the
  // placeholder share the same insets, so the hint stands where typing begins.
  Text& text = AddText(AddStretchedChild(box, "Text", {18, 4, 18, 4}), "", kit::metrics::kBodySize, kit::palette::kText,
                       false, TextAnchor::MiddleLeft, false);
  text.richText = false;
  field.textComponent = text;
  field.placeholder = AddText(AddStretchedChild(box, "Placeholder", {18, 4, 18, 4}), hint, kit::metrics::kBodySize,
                              kit::palette::kTextMuted, false, TextAnchor::MiddleLeft);
  return field;
}

}  // namespace zt::kit::parts
