#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/widgets/selectable.h"

namespace zt {
struct Sprite;
class Image;
class RectTransform;
class SceneObject;
class Text;

struct DropdownOption {
  std::string text;
  Asset<Sprite> image;
};

/// Shows the chosen option, and on a tap a list of all of them above everything else.
///
/// The list is made from `listTemplate`, an inactive object with one item below it: an object with a `Toggle`, whose
/// `itemText` and `itemImage` show an option. A tap outside the list closes it. The value stays within the options,
/// and `onValueChanged` is raised only when it changes.
class Dropdown : public Selectable, public PointerClickHandler {
 public:
  Ref<RectTransform> listTemplate;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  Ref<Text> itemText;
  Ref<Image> itemImage;
  Event<int> onValueChanged;

  const std::vector<DropdownOption>& Options() const { return options_; }
  /// Replaces the options, clamps the value into them, and shows it; raises the event if the value moved.
  void SetOptions(std::vector<DropdownOption> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(std::vector<DropdownOption> options);
  void ClearOptions();

  /// The chosen option's index; 0 when there are none.
  int Value() const { return value_; }
  void SetValue(int index) { Set(index, true); }
  void SetValueWithoutNotify(int index) { Set(index, false); }
  /// Shows the chosen option in the caption again.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }

  void OnPointerClick(PointerEvent& event) override;
  void CopyTo(SceneObject& target) const override;
  void OnCopied(const CopyMap& twins) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(int index, bool notify);
  /// Makes an open list anew from the options.
  void Rebuild();
  void Pick(int index);

  std::vector<DropdownOption> options_;
  int value_ = 0;
  Ref<SceneObject> list_;
  Ref<SceneObject> blocker_;
};

}  // namespace zt
