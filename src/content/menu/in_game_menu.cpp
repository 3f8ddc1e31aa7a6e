/*
 * Adds the in-game settings button and the notice about a lost online room, both on a canvas owned
 * by one MenuSettings holder.
 */
#include "content/menu/menu_parts.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/rect_transform.h"
#include "game/ui/menu/menu_settings.h"

namespace zt::menu {

void AddInGameMenuButton(MainMenu& menu) {
  // Inactive holders count as well, so building the menu again adds no second button while an
  // earlier holder still exists.
  if (FindComponent<MenuSettings>(Inactive::Include)) return;
  SceneObject& holder = menu.scene.Add("MenuSettings");
  MenuSettings& settings = holder.Add<MenuSettings>();
  kit::Node canvas = kit::Canvas("InGameMenuCanvas", 80);
  // Under the holder, the canvas shares its lifetime, and the references set below stay together
  // with it.
  canvas.object.SetParent(Ref<SceneObject>(&holder));

  // Top right, under the row of driving controls along the top edge, where the city's road stays clear.
  kit::ButtonNode button = kit::IconButton(canvas, "InGameMenuButton", kit::icons::kSettings);
  RectTransform& place = RectOf(button.object);
  place.SetAnchors({1, 1}, {1, 1});
  place.SetPivot({1, 1});
  place.SetAnchoredPosition({-80, -220});
  button.OnClick(settings, &MenuSettings::OpenRoomMenu);
  button.object.SetActive(false);
  // The button starts hidden, and this reference is how MenuSettings can reach it to show it.
  settings.ppppp = Ref<SceneObject>(&button.object);

  kit::ModalNode notice = kit::Modal(canvas, "NotInRoomNotice", "ONLINE ROOM", {900, 420});
  kit::Label(notice, "You are not in an online room any more. The game goes on offline.");
  kit::Button(notice, "OK", kit::Primary).OnClick([root = Ref<SceneObject>(&notice.root)] { root->SetActive(false); });
  notice.root.SetActive(false);
  settings.notInRoomNotice = Ref<SceneObject>(&notice.root);
}

}  // namespace zt::menu
