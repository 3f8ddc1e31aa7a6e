/*
 * Keeps the chosen index within the options and builds the open list on demand. Edits to the
 * options go through `Set`, which clamps the index, and then `Rebuild`, which remakes a list that
 * is open. `Show` copies the template under the dropdown, adds a row per option, and puts a
 * blocker under the root canvas. Picking a row, tapping the blocker and disabling the dropdown all
 * end in `Hide`. The reference to the list doubles as the open flag.
 */
#include "engine/widgets/dropdown.h"

#include "engine/base/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/copy_map.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"

namespace zt {

namespace {

/// The list and its blocker lie above every other canvas.
constexpr int kListOrder = 30000;

/// The path from `ancestor` down to `object`, as `SceneObject::Find` reads it; empty for the ancestor itself.
std::string RelativePath(const SceneObject& ancestor, const SceneObject& object) {
  std::string path;
  for (const SceneObject* at = &object; at && at != &ancestor; at = at->Parent().Get()) {
    // Names are put in front on the way up: "Label" first, then "Item/Label".
    path = path.empty() ? at->Name() : at->Name() + "/" + path;
  }
  return path;
}

/// The twin, inside `copy`, of a component that lies inside `original`.
template <class T>
Ref<T> TwinOf(const Ref<T>& part, const SceneObject& original, const SceneObject& copy) {
  if (!part || !part->Object().IsWithin(original)) return {};
  const std::string path = RelativePath(original, part->Object());
  // An empty path means that the part sits on the original itself, so its twin sits on the copy
  // itself.
  const Ref<SceneObject> found = path.empty() ? Ref<SceneObject>(const_cast<SceneObject&>(copy)) : copy.Find(path);
  return found ? found->Get<T>() : Ref<T>();
}

}  // namespace

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
  options_ = std::move(options);
  // Clamps the old index into the new options before the rows are rebuilt from it: index 4 with
  // three options left becomes 2, and listeners hear of it.
  Set(value_, true);
  Rebuild();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) options_.push_back({text, {}});
  Set(value_, true);
  Rebuild();
}

void Dropdown::AddOptions(std::vector<DropdownOption> options) {
  for (DropdownOption& option : options) options_.push_back(std::move(option));
  Set(value_, true);
  Rebuild();
}

void Dropdown::ClearOptions() {
  options_.clear();
  Set(0, true);
  Rebuild();
}

void Dropdown::Rebuild() {
  if (!IsExpanded()) return;
  // `Show` does nothing while a list is open, so the old one has to go first.
  Hide();
  Show();
}

void Dropdown::Set(int index, bool notify) {
  const int clamped = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
  if (clamped == value_) {
    // The same index may now stand for another option, so the caption is refreshed even though no
    // event is raised.
    RefreshShownValue();
    return;
  }
  value_ = clamped;
  RefreshShownValue();
  if (notify) onValueChanged.Raise(value_);
}

void Dropdown::RefreshShownValue() {
  const DropdownOption* option = options_.empty() ? nullptr : &options_.at(value_);
  if (captionText) captionText->text = option ? option->text : std::string();
  if (captionImage) {
    captionImage->sprite = option ? option->image : Asset<Sprite>();
    captionImage->SetEnabled(captionImage->sprite != nullptr);
  }
}

void Dropdown::Show() {
  if (IsExpanded() || !listTemplate || !IsInteractable()) return;
  SceneObject& original = listTemplate->Object();
  // The template is inactive, so a search of active objects alone would miss its toggle.
  const Ref<Toggle> itemToggle = original.GetInChildren<Toggle>(Inactive::Include);
  if (!itemToggle) return;
  const Ref<Canvas> canvas = Object().GetInParents<Canvas>();
  if (!canvas) return;
  SceneObject& root = const_cast<SceneObject&>(canvas->RootCanvas().Object());

  // A clear, full-screen button under the list closes it.
  SceneObject& blocker = AddStretchedChild(root, "Blocker");
  Canvas& blockerCanvas = blocker.Add<Canvas>();
  blockerCanvas.overrideSorting = true;
  // One below the list, so the blocker catches the taps that miss the list without covering its
  // rows.
  blockerCanvas.sortingOrder = kListOrder - 1;
  blocker.Add<Image>().color = colors::kClear;
  blocker.Add<Button>().onClick.Add(this, &Dropdown::Hide);
  blocker_ = blocker;

  SceneObject& list = original.Copy(Object());
  list.SetName("Dropdown List");
  Canvas& listCanvas = list.GetOrAdd<Canvas>();
  listCanvas.overrideSorting = true;
  listCanvas.sortingOrder = kListOrder;
  list_ = list;

  SceneObject& item = TwinOf(Ref<Toggle>(itemToggle), original, list)->Object();
  RectTransform& itemRect = RectOf(item);
  const float height = itemRect.Size().y;
  const Vec2 first = itemRect.AnchoredPosition();
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    SceneObject& row = item.Copy(item.Parent());
    row.SetName(fmt::format("Item {}: {}", i, options_[i].text));
    // Rows go downwards from the item's own place: with a height of 40 and a first y of -5, row 2
    // lies at -85.
    RectOf(row).SetAnchoredPosition(first - Vec2{0, height * static_cast<float>(i)});
    if (const Ref<Text> label = TwinOf(itemText, item, row)) label->text = options_[i].text;
    if (const Ref<Image> image = TwinOf(itemImage, item, row)) {
      image->sprite = options_[i].image;
      image->SetEnabled(image->sprite != nullptr);
    }
    Toggle& toggle = row.Require<Toggle>();
    // Marks the chosen row silently; a raised event could count as a pick while the list is still
    // being built.
    toggle.SetIsOnWithoutNotify(i == value_);
    // Either change of the toggle counts as a pick, so tapping the row that is already on closes
    // the list too.
    toggle.onValueChanged.Add(this, [this, i](bool) { Pick(i); });
    row.SetActive(true);
  }
  // The item was only the pattern for the rows. It is hidden once they have all been copied from
  // it.
  item.SetActive(false);
  // The rows' parent holds them all, so a scroll view around it can move over them.
  if (const Ref<RectTransform> rows = RectOf(item).ParentRect(); rows && rows.Get() != &RectOf(list)) {
    rows->SetHeight(height * static_cast<float>(options_.size()));
  }
  list.SetActive(true);
}

void Dropdown::Hide() {
  DestroyIfAny(list_);
  DestroyIfAny(blocker_);
  list_ = nullptr;
  blocker_ = nullptr;
}

void Dropdown::Pick(int index) {
  if (!IsExpanded()) return;
  // Closes before the value changes, so listeners find the list gone, and new options set by one
  // of them do not reopen it.
  Hide();
  SetValue(index);
}

void Dropdown::OnPointerClick(PointerEvent& /*event*/) {
  if (IsInteractable()) Show();
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The blocker hangs under the root canvas, not under this object, so it would stay and catch
  // taps if it were not removed here.
  Hide();
}

void Dropdown::CopyTo(SceneObject& target) const {
  Dropdown& twin = target.Add<Dropdown>(*this);
  // The copied references still name the original's list and blocker. Left in place, they would
  // make the copy count as open, and its `Hide` would destroy the original's objects.
  twin.list_ = nullptr;
  twin.blocker_ = nullptr;
}

void Dropdown::OnCopied(const CopyMap& twins) {
  Selectable::OnCopied(twins);
  twins.Remap(listTemplate);
  twins.Remap(captionText);
  twins.Remap(captionImage);
  twins.Remap(itemText);
  twins.Remap(itemImage);
}

}  // namespace zt
