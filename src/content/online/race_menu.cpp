/*
 * Builds a race's menu hidden, opens it from the HUD's "Pause" switch and closes it again with
 * RESUME; LEAVE RACE only runs the caller's callback and does not hide the menu itself.
 */
#include "content/online/race_menu.h"

#include "content/kit/kit.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_ui_controller.h"

namespace zt {

void AddRaceMenu(SceneObject& canvas, SceneObject& hud, std::string_view title, std::function<void()> leave) {
  kit::ModalNode menu = kit::Modal(canvas, "RaceMenu", title, {860, 560});
  kit::Label(menu, "Leaving the race counts as a loss.", kit::metrics::kBodySize, kit::palette::kTextMuted).Grow();
  kit::Button(menu, "RESUME", kit::Primary, kit::icons::kPlay).OnClick([root = Ref<SceneObject>(menu.root)] {
    root->SetActive(false);
  });
  kit::Button(menu, "LEAVE RACE", kit::Secondary, kit::icons::kHome).OnClick(std::move(leave));
  menu.root.SetActive(false);
  // A HUD without a "Pause" child still gets the menu, but nothing here opens it.
  if (Ref<SceneObject> pauseSwitch = hud.Find("Pause")) {
    pauseSwitch->Require<KVD_KeyButton>().pressed.Bind([root = Ref<SceneObject>(menu.root)] {
      if (root && !root->ActiveSelf()) root->SetActive(true);
    });
  }
}

}  // namespace zt
