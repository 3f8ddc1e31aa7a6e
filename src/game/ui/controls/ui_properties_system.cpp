/*
 * Applies the stored layout to the registered controls and runs the editing session on top of it.
 * Edits go to the scene and to uiDB, the working copy, while uiDefaultDB keeps the layout last
 * read from the database. Selecting a control fills currentReference, which the position, scale
 * and opacity setters and SaveProperty all work on, so a selection has to come before an edit.
 * Save writes uiDB to the database; closing with isChanging still set puts the uiDefaultDB layout
 * back on screen. The undo list uiBackInfo is emptied whenever the store is read again.
 */
#include "game/ui/controls/ui_properties_system.h"

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/text.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"

namespace zt {
namespace {

/// The engine's vector equality: closer than 0.00001.
bool Same(Vec3 a, Vec3 b) { return LengthSquared(a - b) < 1e-5f * 1e-5f; }

std::string Describe(Vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

// A player with no stored mode counts as offline. Only in this mode does the editor change the
// sorting order of trafficCanvas.
bool Offline() { return Prefs::GetString("currentMode", "offlineGameplay") == "offlineGameplay"; }

}  // namespace

void UIPropertiesSystem::OnWake() {
  SingletonBehaviour::OnWake();
  if (IsDuplicate()) return;
  // Remembered before StartUIPropertySystem raises the order, so that StopUIPropertySystem can put
  // it back.
  if (trafficCanvas) tempOrder = trafficCanvas->sortingOrder;
  screenRect = {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  ReadStore();
}

// Fills both copies from the database, which drops unsaved edits in uiDB. The undo entries go too,
// since they describe edits to the dropped copy.
void UIPropertiesSystem::ReadStore() {
  uiDB = Database::Instance().GamePlayUIProperty();
  uiDefaultDB = Database::Instance().GamePlayUIProperty();
  uiBackInfo.clear();
}

void UIPropertiesSystem::OnStart() {
  // The design must be recorded before the routine below moves and scales anything; otherwise the
  // stored layout would be taken for the default that Reset returns to.
  for (auto& [key, control] : uireference) {
    if (control) control->DefaultInfo();
  }
  StartRoutine(LoadWaitAssetLoader(), "LoadWaitAssetLoader");
}

// Gives an empty reference for an unknown key, and an entry may itself hold an empty one, so
// callers test the result.
Ref<UIProperty> UIPropertiesSystem::Control(const std::string& key) const {
  auto found = uireference.find(key);
  return found == uireference.end() ? Ref<UIProperty>() : found->second;
}

// Points into the given layout, so writing through the result edits that layout. Null means that
// the profile or the control has no record.
UIPropertyInfo* UIPropertiesSystem::Record(UILayout& layout, const std::string& key) {
  auto profile = layout.find(uiPropertyKey);
  if (profile == layout.end()) return nullptr;
  auto record = profile.value().find(key);
  return record == profile.value().end() ? nullptr : &record.value();
}

void UIPropertiesSystem::Register(UIProperty& control) {
  if (!uireference.contains(control.key)) uireference[control.key] = control;
}

// Without a stored profile the controls keep their designed look and isLoadSystem is not set here.
// The keys are gathered first, so the loop that applies them does not iterate over uiDB.
Routine UIPropertiesSystem::LoadWaitAssetLoader() {
  if (!uiDB.contains(uiPropertyKey)) co_return;
  std::vector<std::string> keys;
  for (const auto& [key, record] : uiDB.at(uiPropertyKey)) keys.push_back(key);
  for (const std::string& key : keys) ApplyOne(key, true);
}

// Puts one stored record on its control. A control without a record keeps its present look but is
// still marked as loaded; an unregistered key is ignored.
void UIPropertiesSystem::ApplyOne(const std::string& key, bool testOnScreen) {
  Ref<UIProperty> control = Control(key);
  if (!control) return;
  UIPropertyInfo* record = Record(uiDB, key);
  if (record && control->reference->uiParent) {
    Log::Info("{} keye ait kayıt var. UI bilgisini alınıp düzenlenecek.", key);
    RectTransform& root = *control->reference->uiParent;
    root.SetAnchoredPosition({record->uiAnchoredPosition.x, record->uiAnchoredPosition.y});
    root.Object().SetLocalScale(record->uiScale);
    // Tested after position and scale are both set, because the corners depend on both. Only the
    // position falls back to the design; the stored scale and opacity stay applied.
    if (testOnScreen && !control->UIInCanvas()) {
      root.SetAnchoredPosition({control->reference->defaultParentPos.x, control->reference->defaultParentPos.y});
      Log::Info("UI ekran dışında varsayılan konuma getirildi.! {}", key);
    }
    control->SetOpacity(record->uiTransparentVal);
  }
  control->isLoadSystem = true;
}

void UIPropertiesSystem::Load() { StartRoutine(LoadWaitAssetLoader(), "LoadWaitAssetLoader"); }

void UIPropertiesSystem::LoadPrefabUI(const std::string& key) { ApplyOne(key, false); }

void UIPropertiesSystem::StartUIPropertySystem() {
  // One above the editor's own canvas, so that the driving controls are drawn over it.
  if (Offline() && trafficCanvas && canvas) trafficCanvas->sortingOrder = canvas->sortingOrder + 1;
  for (auto& [key, control] : uireference) {
    if (control && control->reference->uiPropertyButton) control->reference->uiPropertyButton->SetActive(true);
  }
  tempAllActiveUI_.clear();
  for (const auto& [object, shown] : uiAllActiveButtons) {
    if (!object) continue;
    tempAllActiveUI_.push_back({object, object->ActiveSelf()});
    object->SetActive(true);
  }
  Load();
  if (uiPropertyPanel) uiPropertyPanel->SetActive(true);
}

// Makes a control the target of the following edits. The caller must have brought parentPos,
// parentScale and transparentVal up to date, since both the undo baseline and a new record are
// taken from them.
void UIPropertiesSystem::SetCurrentUI(Asset<UIPropertyReference> selected) {
  const UIPropertyReference& current = *selected;
  if (!currentReference->key.empty() && currentReference->key != current.key && currentReference->borderObject) {
    currentReference->borderObject->SetActive(false);
  }
  // Set only while nothing was selected before, so it keeps the key of the first control selected.
  if (currentReference->key.empty()) oldKey = current.key;
  currentReference = selected;
  // Stores the look before editing as a baseline for undo. It must follow the assignment of
  // currentReference, which SaveProperty reads. Going back to the control named by oldKey adds no
  // baseline while the list has entries.
  if (uiBackInfo.empty() || current.key != oldKey) SaveProperty(UIBackType::Position, true);
  if (current.borderObject) current.borderObject->SetActive(true);
  // The setters only update a record that exists, so a control without one gets it here, filled
  // with its present look.
  if (!Record(uiDB, current.key)) {
    uiDB[uiPropertyKey][current.key] =
        UIPropertyInfo{current.parentPos, current.parentScale, current.transparentVal, true};
  }
  LoadCurrentUIScaleTransparent();
  isShow = true;
  Log::Info("{} keyi seçildi.", current.key);
}

// The slider setters return at once while changeSlider is false, so showing a control's values is
// not mistaken for an edit by the player.
void UIPropertiesSystem::ShowSliders(float scalePercent, float opacity) {
  changeSlider = false;
  if (scaleSlider) scaleSlider->SetValue(scalePercent);
  if (transparentSlider) transparentSlider->SetValue(opacity);
  changeSlider = true;
}

void UIPropertiesSystem::LoadCurrentUIScaleTransparent() {
  const UIPropertyReference& r = *currentReference;
  // With a designed scale of 0.8 and a present one of 1.2 the slider shows 150. A designed scale
  // of 0 would divide by zero and gives 100 instead.
  const float percent = r.defaultParentScale.x != 0 ? r.parentScale.x * 100 / r.defaultParentScale.x : 100;
  // SetCurrentUIScale falls back to this percentage when a new size does not fit the screen.
  tempScaleVal = percent;
  const float opacity = !r.uiTransparentImage.empty() && r.uiTransparentImage[0] ? r.uiTransparentImage[0]->color.a : 1;
  ShowSliders(percent, opacity);
}

// Hides the border only; the control remains the current one and its key stays set.
void UIPropertiesSystem::ClearCurrentUI() {
  if (!currentReference->key.empty() && currentReference->borderObject)
    currentReference->borderObject->SetActive(false);
}

void UIPropertiesSystem::SetCurrentUIPosition(Vec3 newPos) {
  if (currentReference->key.empty()) return;
  currentReference->parentPos = newPos;
  if (UIPropertyInfo* record = Record(uiDB, currentReference->key); record && currentReference->uiParent) {
    // The record takes the position read back from the control rather than newPos, so the control
    // must already have been moved when this is called.
    const Vec2 actual = currentReference->uiParent->AnchoredPosition();
    record->uiAnchoredPosition = {actual.x, actual.y, 0};
  }
  isChanging = true;
  Log::Info("SetCurrentUIPosition {}   {}", Describe(newPos), currentReference->key);
}

// The percentage is relative to the designed x scale and is applied to all axes alike: a design of
// 0.8 at 150 gives 1.2. Ignored while the sliders are being filled or nothing is selected.
void UIPropertiesSystem::SetCurrentUIScale(float val) {
  if (!changeSlider || currentReference->key.empty() || !currentReference->uiParent) return;
  SceneObject& root = currentReference->uiParent->Object();
  float s = currentReference->defaultParentScale.x * val / 100;
  Log::Error("DefaultScale {} val {}  new scale {}", Describe(currentReference->defaultParentScale), val, s);
  // Applied before the test below, which measures the border at its new size.
  root.SetLocalScale(Vec3(s));
  Ref<UIProperty> control = Control(currentReference->key);
  if (!control) {
    // An unregistered control cannot be tested against the screen, so the new size is accepted and
    // becomes the fallback.
    tempScaleVal = val;
  } else if (!control->UIOutSide()) {
    // Too large for the screen: back to the size it had when it was selected.
    s = currentReference->defaultParentScale.x * tempScaleVal / 100;
    root.SetLocalScale(Vec3(s));
  }
  currentReference->parentScale = Vec3(s);
  if (UIPropertyInfo* record = Record(uiDB, currentReference->key)) record->uiScale = Vec3(s);
  SaveProperty(UIBackType::Scale, false);
  isChanging = true;
  Log::Info("{}", s);
}

// A registered control chooses for itself between its canvas group and its images; an unregistered
// one has its images faded directly.
void UIPropertiesSystem::SetCurrentUIColorTransparent(float val) {
  if (!changeSlider || currentReference->key.empty()) return;
  if (Ref<UIProperty> control = Control(currentReference->key)) {
    control->SetOpacity(val);
  } else {
    for (const Ref<Image>& image : currentReference->uiTransparentImage) {
      if (image) image->color = image->color.WithAlpha(val);
    }
  }
  currentReference->transparentVal = val;
  if (UIPropertyInfo* record = Record(uiDB, currentReference->key)) record->uiTransparentVal = val;
  SaveProperty(UIBackType::Transparent, false);
  isChanging = true;
}

// Adds the current look to the undo list. While saveProperty is off, as during an undo, only
// newInfo is cleared.
void UIPropertiesSystem::SaveProperty(UIBackType type, bool isFirstData) {
  newInfo = UIPropertyBackInfo();
  if (!saveProperty) return;
  const UIPropertyReference& r = *currentReference;
  newInfo = UIPropertyBackInfo(r.key, r.parentPos, r.parentScale, r.transparentVal, type, isFirstData);
  const int ordinary = static_cast<int>(
      std::count_if(uiBackInfo.begin(), uiBackInfo.end(), [](const auto& e) { return !e.isFirstData; }));
  // Scale and opacity are not compared, so a run of slider steps of one type at one position
  // leaves a single entry with the first step's value.
  const bool repeats = !uiBackInfo.empty() && uiBackInfo.back().key == r.key &&
                       Same(uiBackInfo.back().backPos, r.parentPos) && uiBackInfo.back().uiType == type;
  // Baselines do not count towards the five. With one baseline and five ordinary entries the list
  // holds six; the next edit pushes the baseline out and the length stays six, now all ordinary.
  if (ordinary < 5) {
    if (!repeats) uiBackInfo.push_back(newInfo);
    return;
  }
  if (repeats) return;
  // The oldest goes; the others move up as ordinary entries and the newest takes the last place.
  for (size_t i = 0; i + 1 < uiBackInfo.size(); ++i) {
    uiBackInfo[i] = uiBackInfo[i + 1];
    uiBackInfo[i].isFirstData = false;
  }
  uiBackInfo.back() = UIPropertyBackInfo(r.key, r.parentPos, r.parentScale, r.transparentVal, type, false);
}

// Restores the entry before the last, or the last if it is alone. With entries A, B and C, it
// restores B and leaves A; calling it again restores A and empties the list. Entries are removed
// even if their control is no longer registered.
void UIPropertiesSystem::BackProperty() {
  if (uiBackInfo.empty()) return;
  const UIPropertyBackInfo entry = uiBackInfo.size() >= 2 ? uiBackInfo[uiBackInfo.size() - 2] : uiBackInfo.back();
  Ref<UIProperty> control = Control(entry.key);
  if (control) {
    UIPropertyReference& r = *control->reference;
    r.parentPos = entry.backPos;
    r.parentScale = entry.backScale;
    r.transparentVal = entry.backTransparentVal;
    // Keeps SetCurrentUI from adding a baseline in the middle of the undo. The reference is filled
    // before that call, so the fallback size in tempScaleVal is worked out from the restored
    // scale.
    saveProperty = false;
    Log::Info("Reference Pos-Scale-Transparent {}-{}-{}", Describe(entry.backPos), Describe(entry.backScale),
              entry.backTransparentVal);
    SetCurrentUI(control->reference);
    if (r.uiParent) {
      r.uiParent->SetAnchoredPosition({entry.backPos.x, entry.backPos.y});
      SetCurrentUIPosition(entry.backPos);
      control->SetOpacity(entry.backTransparentVal);
      r.uiParent->Object().SetLocalScale(entry.backScale);
    }
    if (UIPropertyInfo* record = Record(uiDB, entry.key)) {
      record->uiTransparentVal = entry.backTransparentVal;
      record->uiScale = entry.backScale;
    }
    // SetCurrentUI filled the sliders before the restored opacity was applied, so they are set
    // again from the entry.
    const float percent = r.defaultParentScale.x != 0 ? entry.backScale.x * 100 / r.defaultParentScale.x : 100;
    ShowSliders(percent, entry.backTransparentVal);
  }
  uiBackInfo.pop_back();
  if (uiBackInfo.size() >= 2) uiBackInfo.pop_back();
  changeSlider = true;
  saveProperty = true;
}

// Returns the registered controls, and their records in uiDB, to the design. The database is
// untouched until Save is called.
void UIPropertiesSystem::Reset() {
  for (auto& [key, control] : uireference) {
    if (!control || !control->reference->uiParent) continue;
    UIPropertyReference& r = *control->reference;
    r.uiParent->SetAnchoredPosition({r.defaultParentPos.x, r.defaultParentPos.y});
    r.uiParent->Object().SetLocalScale(r.defaultParentScale);
    control->ResetTransparent();
    if (UIPropertyInfo* record = Record(uiDB, key)) {
      record->uiAnchoredPosition = r.defaultParentPos;
      record->uiScale = r.defaultParentScale;
      record->uiTransparentVal = r.defaultTransparentImage.a;
    }
  }
  uiBackInfo.clear();
  // An unsaved edit like any other, so that closing without saving puts the saved layout back.
  isChanging = true;
}

void UIPropertiesSystem::Save() {
  Database& database = Database::Instance();
  database.SetGamePlayUIProperty(uiDB);
  database.Save(true);
  // Refreshes uiDefaultDB as well, so that closing after a later unsaved edit returns to this
  // layout and not to the one before it.
  ReadStore();
  Log::Info("UI bilgileri kayıt edildi.");
  isChanging = false;
}

void UIPropertiesSystem::StopUIPropertySystem() {
  if (isChanging) {
    for (auto& [key, control] : uireference) {
      if (!control || !control->reference->uiParent) continue;
      UIPropertyReference& r = *control->reference;
      // A control missing from the saved layout was never stored, so its designed look is what it
      // goes back to.
      if (const UIPropertyInfo* saved = Record(uiDefaultDB, key)) {
        r.uiParent->SetAnchoredPosition({saved->uiAnchoredPosition.x, saved->uiAnchoredPosition.y});
        r.uiParent->Object().SetLocalScale(saved->uiScale);
        control->SetOpacity(saved->uiTransparentVal);
      } else {
        r.uiParent->SetAnchoredPosition({r.defaultParentPos.x, r.defaultParentPos.y});
        r.uiParent->Object().SetLocalScale(r.defaultParentScale);
        control->ResetTransparent();
      }
    }
  }
  if (Offline() && trafficCanvas) trafficCanvas->sortingOrder = tempOrder;
  isChanging = false;
  // Uses the visibility configured with each object, not the one it had when the editor opened.
  for (const auto& [object, shown] : uiAllActiveButtons) {
    if (object) object->SetActive(shown);
  }
  if (uiPropertyPanel) uiPropertyPanel->SetActive(false);
  for (auto& [key, control] : uireference) {
    if (!control) continue;
    if (control->reference->uiPropertyButton) control->reference->uiPropertyButton->SetActive(false);
    if (control->reference->borderObject) control->reference->borderObject->SetActive(false);
  }
  // Discards edits left in uiDB, so the next opening starts from the stored layout.
  ReadStore();
  isShow = false;
}

// Refreshes the labels from the working record, so they follow a drag or a slider while the editor
// is open.
void UIPropertiesSystem::OnUpdate() {
  if (!isShow || currentReference->key.empty()) return;
  const UIPropertyInfo* record = Record(uiDB, currentReference->key);
  if (!record) return;
  // The labels read in the player's language; the numbers and the control's key stay as they are.
  auto fill = [](std::string_view key, std::initializer_list<std::string> values) {
    std::string shown = LanguageHandler::GetString(key);
    int index = 0;
    // The doubled braces are escapes: index 0 gives the text {0}, which is replaced by the first
    // value. A translation may therefore place the values in another order.
    for (const std::string& value : values) shown = ReplaceAll(shown, fmt::format("{{{}}}", index++), value);
    return shown;
  };
  if (currentIsActive)
    currentIsActive->text = LanguageHandler::GetString(record->uiIsActive ? "IsActive : Active" : "IsActive : Deactive");
  if (currentPosition) {
    currentPosition->text = fill("Position {0} --- {1}", {fmt::format("{}", record->uiAnchoredPosition.x),
                                                          fmt::format("{}", record->uiAnchoredPosition.y)});
  }
  if (currentScale) {
    currentScale->text =
        fill("Scale {0} --- {1}", {fmt::format("{}", record->uiScale.x), fmt::format("{}", record->uiScale.y)});
  }
  if (currentName) currentName->text = fill("Name : {0}", {currentReference->key});
}

// The editor's open and close methods do not touch the time scale; this call alone sets it to
// normal speed.
void UIPropertiesSystem::ResumeGame() { Clock::SetTimeScale(1); }

}  // namespace zt
