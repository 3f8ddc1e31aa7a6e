#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/base/random.h"
#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"
#include "game/core/singleton.h"

namespace zt {

class Button;
class Image;
class RectTransform;
class SceneObject;
class Slider;
struct Sprite;
class Text;

/// The scene's registry of objects by key, so that components find each other without references.
class ScriptManager : public SingletonBehaviour<ScriptManager> {
 public:
  OrderedMap<std::string, Ref<Tracked>> dict;

  /// Fails, keeping the first entry, when the key is taken.
  void AddObject(const std::string& key, Ref<Tracked> value);
  /// The object under a key that must be present, as an `M`; null when it is another kind of object.
  template <class M>
  M* GetValueObject(const std::string& key) const;
  /// Null when there is no registry or no such key.
  template <class M>
  static M* GetObject(const std::string& key) {
    Ref<ScriptManager> registry = Instance();
    if (!registry || !registry->dict.contains(key)) return nullptr;
    return registry->GetValueObject<M>(key);
  }
  void GetValue(const std::string&) {}
};

/// The registry's typed side, over the scene's `ScriptManager`: menu and mode components publish themselves under a
/// name and find each other by it.
class GenericDictionary {
 public:
  static GenericDictionary& Instance() {
    static GenericDictionary instance;
    return instance;
  }

  /// Fails, keeping the first entry, when the key is taken.
  void Add(const std::string& key, Ref<Tracked> value) const {
    OrderedMap<std::string, Ref<Tracked>>& dict = Registry().dict;
    if (dict.contains(key)) throw std::invalid_argument("the registry already holds \"" + key + "\"");
    dict[key] = std::move(value);
  }
  /// Fails when the key is absent; null when the entry is another kind of object.
  template <class T>
  T* GetValue(const std::string& key) const {
    return dynamic_cast<T*>(Registry().dict.at(key).Get());
  }

 private:
  GenericDictionary() = default;
  static ScriptManager& Registry() {
    const Ref<ScriptManager> registry = ScriptManager::Instance();
    if (!registry) throw std::logic_error("no ScriptManager in the scene");
    return *registry;
  }
};

template <class M>
M* ScriptManager::GetValueObject(const std::string& key) const {
  return GenericDictionary::Instance().GetValue<M>(key);
}

/// Registers the objects its scene lists under their keys, and removes those keys again when it goes.
class AddScriptManager : public Component {
 public:
  std::vector<std::pair<std::string, Ref<Tracked>>> addScript;

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// Shows its object only the first time it starts on this device.
class ShowOneTime : public Component {
 public:
  std::string UniqueId;

 protected:
  void OnStart() override;
};

/// Keeps its button from being pressed while it is enabled.
class ButtonInteractLock : public Component {
 public:
  Ref<class Button> level_button_comp;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Small operations over any list that can be indexed.
struct MyExtensions {
  /// Swaps each place in turn with a place drawn from the whole list.
  template <class List>
  static void MyShuffle(List& list) {
    const int count = static_cast<int>(std::size(list));
    for (int i = 0; i < count; ++i) Swap(list, i, Rng().Range(0, count));
  }
  template <class List>
  static void Swap(List& list, int i, int j) {
    using std::swap;
    swap(list[i], list[j]);
  }
};

/// Where the game keeps files it may write on a phone's own storage.
class DirectoryHelper {
 public:
  struct Volume {
    std::string path;
    bool removable = false;
    bool emulated = false;
  };

  /// The app's files folder on a removable card when there is one, else on the built-in (emulated) storage; none on
  /// a machine without such storage volumes, such as this desktop build.
  static std::optional<std::string> GetAndroidExternalFilesDir();
  /// The choice among the volumes, in the order the system lists them; a later volume of a kind replaces an earlier.
  static std::optional<std::string> Pick(const std::vector<Volume>& volumes);
};

/// Copies a text to the system clipboard and reads it back.
class MobileTextCopyPaste : public Component {
 public:
  std::string _textToCopy = "Copy me!";
  std::string _textToPaste;

  void CopyClipBoard();
  void PasteClipboard();
  void CopyClipboardFromTextObject(Text& txt);
};

/// Moves a panel clear of the notch on screens that need it.
class iPhoneXKaydirici : public Component {
 public:
  bool iphoneXMi = false;
  Ref<RectTransform> kaydirilacak;
  Vec2 hedef{0};

 protected:
  void OnWake() override;
};

/// Hides a row of buttons and shows a title in their place, and hides the title again.
class ShowElementsOnClick : public Component {
 public:
  std::vector<Ref<SceneObject>> UIButtonList;
  Ref<SceneObject> GraphicTitle;

  void hideThem();
  void HideMe();
};

/// Shows the value of the slider on its parent in its own text.
class ShowValue : public Component {
 public:
  void textUpdate(float val);

 protected:
  void OnStart() override;

 private:
  Ref<Text> sliderText_;
  Ref<Slider> parentSlider_;
};

/// A player's row: the name and the picture.
struct ShowPlayer {
  Ref<Text> playerName;
  Ref<Image> icon;
  Ref<Image> iconGC;  ///< Left as the scene sets it.

  void setDatas(const std::string& name, Asset<Sprite> picture, bool isGCM);
};

/// A button on a canvas in the world, which remembers the last pointer that came over it.
class WorldSpaceCanvasClick : public Component, public PointerEnterHandler {
 public:
  void OnPointerEnter(PointerEvent& event) override { lastPointer_ = event; }
  const std::optional<PointerEvent>& LastPointer() const { return lastPointer_; }

 protected:
  void OnWake() override;

 private:
  Ref<Button> button_;
  std::optional<PointerEvent> lastPointer_;
};

}  // namespace zt
