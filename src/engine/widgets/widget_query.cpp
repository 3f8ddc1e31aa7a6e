/*
 * Turns the canvases' widgets into a flat list that a tool can search by label or path. Visible
 * walks the canvases in drawing order and keeps at most one entry per object, with its kind, label
 * and visible area. Find builds that list afresh on each call and searches it from the top down,
 * so its answer is a snapshot. HitsFirst asks the event system instead.
 */
#include "engine/widgets/widget_query.h"
#include "engine/widgets/rect_transform.h"

#include "engine/application.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/internal/widget_state.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"

namespace zt {

namespace {

// The first match wins, so a class derived from another one in this chain has to be tested before
// its base.
std::string KindOf(const Selectable& control) {
  if (dynamic_cast<const Button*>(&control)) return "Button";
  if (dynamic_cast<const Toggle*>(&control)) return "Toggle";
  if (dynamic_cast<const Slider*>(&control)) return "Slider";
  if (dynamic_cast<const Scrollbar*>(&control)) return "Scrollbar";
  if (dynamic_cast<const Dropdown*>(&control)) return "Dropdown";
  if (dynamic_cast<const InputField*>(&control)) return "InputField";
  return "Control";
}

/// Only icons: every character lies in the private use area, where the icon font keeps its glyphs.
bool IsIconOnly(std::string_view text) {
  const std::u32string characters = DecodeUtf8(text);
  // An empty string also passes this test; LabelOf drops blank texts before it asks.
  return std::all_of(characters.begin(), characters.end(), [](char32_t c) { return c >= 0xE000 && c <= 0xF8FF; });
}

/// The first label that shows inside a control, words before icons.
/// What a label reads as: without its tags, unless it shows its text as written.
std::string Shown(const Text& text) { return text.richText ? StripRichText(text.text) : text.text; }

// Returns the first text with words at once, and keeps the first icon only as a fallback. A button
// holding an icon followed by "Back" is therefore labelled "Back"; one with no usable text gets an
// empty label.
std::string LabelOf(const SceneObject& control) {
  std::string icon;
  for (const Ref<Text>& text : control.GetAllInChildren<Text>()) {
    if (!text->IsActiveAndEnabled()) continue;
    std::string plain = Shown(*text);
    if (Trim(plain).empty()) continue;
    if (!IsIconOnly(plain)) return plain;
    if (icon.empty()) icon = std::move(plain);
  }
  return icon;
}

Selectable* ControlOn(const SceneObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    if (auto* control = dynamic_cast<Selectable*>(&object.ComponentAt(i)); control && control->IsActiveAndEnabled()) {
      return control;
    }
  }
  return nullptr;
}

}  // namespace

std::vector<WidgetInfo> WidgetQuery::Visible() {
  std::vector<WidgetInfo> found;
  const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  std::vector<const SceneObject*> seen;
  for (Canvas* canvas : WidgetSystem::Get().SortedCanvases()) {
    widgets::VisitCanvas(*canvas, [&](const widgets::WidgetVisit& visit) {
      if (visit.alpha <= 0.01f) return;
      Widget& widget = *visit.widget;
      SceneObject& object = widget.Object();
      // An object with several widgets is listed once. It is marked as seen only after passing
      // every test below, so a widget that fails leaves the object's next widget a chance.
      if (std::find(seen.begin(), seen.end(), &object) != seen.end()) return;
      const auto* text = dynamic_cast<const Text*>(&widget);
      Selectable* control = ControlOn(object);
      if (!control && (!text || Trim(text->text).empty())) return;
      // Only plain texts are dropped for a transparent colour. A control stays listed, since it
      // can take touches without drawing anything itself.
      if (!control && widget.ShownColor().a <= 0.01f) return;
      // Intersect returns a value in every case, so dereferencing is valid; without a clip it
      // hands the area back whole.
      Rect area = *widgets::Intersect(widget.Rectangle().ScreenRect(), visit.clip);
      area = *widgets::Intersect(area, screen);
      if (area.width <= 0 || area.height <= 0) return;
      seen.push_back(&object);
      WidgetInfo info;
      info.object = object;
      info.path = object.Path();
      info.screenRect = area;
      if (control) {
        info.control = object;
        info.kind = KindOf(*control);
        info.text = LabelOf(object);
        info.interactable = control->IsInteractable();
      } else {
        SceneObject* owner = nullptr;
        // A label inside a control reports that control as the one to tap. With no control around
        // it, the text's own object stands in and the entry is not interactable.
        Selectable* around = widgets::FindHandler<Selectable>(&object, &owner);
        info.control = owner ? Ref<SceneObject>(*owner) : Ref<SceneObject>(object);
        info.kind = "Text";
        info.text = Shown(*text);
        info.interactable = around && around->IsInteractable();
      }
      found.push_back(std::move(info));
    });
  }
  return found;
}

std::optional<WidgetInfo> WidgetQuery::Find(std::string_view label) {
  const std::vector<WidgetInfo> visible = Visible();
  const bool byPath = label.starts_with('/');
  const WidgetInfo* best = nullptr;
  // The list runs bottom first, so going backwards meets the topmost match first. A control ends
  // the search, while a text is only remembered, in case a control with the same label lies
  // further down.
  for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
    const bool matches = byPath ? it->path == label : it->text == label;
    if (!matches) continue;
    const bool isControl = it->kind != "Text";
    if (isControl) return *it;
    if (!best) best = &*it;
  }
  if (best) return *best;
  return std::nullopt;
}

bool WidgetQuery::HitsFirst(Vec2 screenPoint, const SceneObject& target) {
  const Ref<Widget> top = EventSystem::TopWidgetAt(screenPoint);
  return top && top->Object().IsWithin(target);
}

}  // namespace zt
