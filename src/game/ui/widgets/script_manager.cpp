/*
 * Fills the scene's keyed registry and implements several small, independent interface components.
 * `AddObject` goes through `GenericDictionary`, which finds the `ScriptManager` instance again and
 * writes into its `dict`, so both names lead to one map. `AddScriptManager` enters its list there
 * on waking and erases the same keys on destruction, doing nothing when no registry exists.
 */
#include "game/ui/widgets/script_manager.h"

#include "engine/base/text.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "platform/device/device.h"

namespace zt {

void ScriptManager::AddObject(const std::string& key, Ref<Tracked> value) {
  GenericDictionary::Instance().Add(key, std::move(value));
}

void AddScriptManager::OnWake() {
  Ref<ScriptManager> registry = ScriptManager::Instance();
  if (!registry) return;
  for (const auto& [key, value] : addScript) {
    // `AddObject` throws on a taken key, so the test lets the first entry stand and the rest of
    // the list still be registered.
    if (!registry->dict.contains(key)) registry->AddObject(key, value);
  }
}

void AddScriptManager::OnDestroy() {
  Ref<ScriptManager> registry = ScriptManager::Instance();
  if (!registry) return;
  for (const auto& [key, value] : addScript) registry->dict.erase(key);
}

void ShowOneTime::OnStart() {
  // The flag is stored per `UniqueId`, so objects with the same id share one showing: the first to
  // start writes 1 and stays, the next finds 1 and is hidden.
  const std::string key = "1Time_Class_" + UniqueId;
  if (Prefs::GetInt(key, 0) == 0) {
    Prefs::SetInt(key, 1);
  } else {
    Object().SetActive(false);
  }
}

void ButtonInteractLock::OnEnable() {
  if (level_button_comp) level_button_comp->interactable = false;
}

void ButtonInteractLock::OnDisable() {
  if (level_button_comp) level_button_comp->interactable = true;
}

std::optional<std::string> DirectoryHelper::GetAndroidExternalFilesDir() {
  // Only a phone lists storage volumes for the app; the desktop keeps its files in the data folder.
  return std::nullopt;
}

// Being emulated is tested first, so a volume with both flags counts as emulated. For an emulated
// A, a removable B and a removable C the result is C's path; with A alone it is A's, and with no
// volume of either kind there is none.
std::optional<std::string> DirectoryHelper::Pick(const std::vector<Volume>& volumes) {
  const Volume* emulated = nullptr;
  const Volume* removable = nullptr;
  for (const Volume& volume : volumes) {
    if (volume.emulated) {
      emulated = &volume;
    } else if (volume.removable) {
      removable = &volume;
    }
  }
  if (removable) return removable->path;
  if (emulated) return emulated->path;
  return std::nullopt;
}

void MobileTextCopyPaste::CopyClipBoard() { Device::SetClipboard(_textToCopy); }

void MobileTextCopyPaste::PasteClipboard() { _textToPaste = Device::Clipboard(); }

void MobileTextCopyPaste::CopyClipboardFromTextObject(Text& txt) {
  // `CopyClipBoard` sends the field, so the text has to be stored there first.
  _textToCopy = txt.text;
  CopyClipBoard();
}

void iPhoneXKaydirici::OnWake() {
  if (iphoneXMi && kaydirilacak) kaydirilacak->SetAnchoredPosition(hedef);
}

void ShowElementsOnClick::hideThem() {
  for (const Ref<SceneObject>& button : UIButtonList) {
    if (button) button->SetActive(false);
  }
  if (GraphicTitle && !GraphicTitle->ActiveSelf()) GraphicTitle->SetActive(true);
}

void ShowElementsOnClick::HideMe() {
  if (GraphicTitle && GraphicTitle->ActiveSelf()) GraphicTitle->SetActive(false);
}

void ShowValue::OnStart() {
  sliderText_ = Get<Text>();
  if (Ref<SceneObject> parent = Object().Parent()) parentSlider_ = parent->Get<Slider>();
  // Writes the starting value, so that the label is right before the slider first moves.
  if (parentSlider_) textUpdate(parentSlider_->Value());
}

void ShowValue::textUpdate(float val) {
  // May be called before `OnStart` has found the label, so it is looked up here too.
  if (!sliderText_) sliderText_ = Get<Text>();
  if (sliderText_) sliderText_->text = FormatFloat(val);
}

void ShowPlayer::setDatas(const std::string& name, Asset<Sprite> picture, bool) {
  if (playerName) playerName->text = name;
  if (icon) icon->sprite = std::move(picture);
}

void WorldSpaceCanvasClick::OnWake() { button_ = Get<Button>(); }

}  // namespace zt
