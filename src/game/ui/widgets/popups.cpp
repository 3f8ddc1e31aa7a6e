/*
 * Opens popups under their anchors, animates them and takes them away again. `CreatePopup` reads
 * the `PopupMember` on the anchor, raises the hide events, and then passes the anchor's name to
 * `PrefEvents` as the name of the popup to make. `PopupOpenAnimationFade` plays on each enable,
 * and its `CloseDialog` ends by deactivating the object, so that the next activation plays the
 * opening again.
 */
#include "game/ui/widgets/popups.h"

#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "game/core/game_event.h"
#include "game/core/prefab_handler.h"
#include "platform/tween/tween.h"

namespace zt {

void PopupMember::ActivatePopup() {
  Log::Info("Trying to activate popup");
  if (Object().ChildCount() > 0) Object().Child(0).SetActive(true);
}

void PopupManager::OnWake() {
  // Read once here: `CreatePopup` places anchors by this index even if the panel moves later.
  if (TopPanel) topPanelIndex_ = TopPanel->SiblingIndex();
}

void PopupManager::CreatePopup(SceneObject& PopupPosition) {
  Ref<PopupMember> member = PopupPosition.Get<PopupMember>();
  if (!member) {
    Log::Error("Popup anchor {} has no PopupMember", PopupPosition.Path());
    return;
  }
  if (member->HideTopPanel && CloseTopPanel) CloseTopPanel->Raise();
  if (member->HideSettingsButton && CloseOptionsButton) CloseOptionsButton->Raise();
  // With the top panel noted at index 5 the anchor goes to 4; for a panel at 0 the clamp gives 0
  // instead of -1.
  if (IsSetSibling) PopupPosition.SetSiblingIndex(std::max(0, topPanelIndex_ - 1));
  prefabName_ = PopupPosition.Name();
  if (PrefEvents) PrefEvents->CreatePopup(prefabName_, 1, PopupPosition, [](SceneObject&) {});
}

void PopupOpenAnimationFade::OnEnable() {
  if (background) {
    background->alpha = 0;
    // The tween keeps its own reference and tests it at each step, since the group may go while
    // the fade still runs.
    Ref<CanvasGroup> group = background;
    tween::Value(*this, 0.0f, 1.0f, 0.5f, [group](float a) {
      if (group) group->alpha = a;
    });
  }
  if (box) {
    const float height = static_cast<float>(Screen::Height());
    box->SetLocalPosition({0, -height, 0});
    Ref<SceneObject> target = box;
    tween::Value(*this, -height, 0.0f, 0.5f,
                 [target](float y) {
                   if (target) target->SetLocalPosition({target->LocalPosition().x, y, target->LocalPosition().z});
                 })
        .SetEase(tween::Ease::OutExpo)
        .SetDelay(0.1f);
  }
}

void PopupOpenAnimationFade::CloseDialog() {
  // An opening still under way would write the same alpha and position as the closing, so it is
  // cancelled first; the closing then starts from wherever the opening had got to.
  tween::CancelAll(*this);
  if (background) {
    Ref<CanvasGroup> group = background;
    tween::Value(*this, group->alpha, 0.0f, 0.5f, [group](float a) {
      if (group) group->alpha = a;
    });
  }
  // The deactivation waits for the box's slide to complete; without a box it has to happen here.
  if (!box) {
    Object().SetActive(false);
    return;
  }
  Ref<SceneObject> target = box;
  tween::Value(*this, box->LocalPosition().y, -static_cast<float>(Screen::Height()), 0.5f,
               [target](float y) {
                 if (target) target->SetLocalPosition({target->LocalPosition().x, y, target->LocalPosition().z});
               })
      .SetEase(tween::Ease::InExpo)
      .OnComplete([this] {
        if (Object().ActiveSelf()) Object().SetActive(false);
      });
}

void PopupParentDisable::DisableMyParent() {
  if (Ref<SceneObject> parent = Object().Parent()) parent->SetActive(false);
  Object().Destroy();
}

void CloseUltraPopup::OnUpdate() {
  RemTime -= Clock::DeltaTime();
  if (RemTime < 0) Object().SetActive(false);
}

}  // namespace zt
