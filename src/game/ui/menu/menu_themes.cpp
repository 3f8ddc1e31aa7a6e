/*
 * Dresses the main menu in one theme by copying sprites, colours and placements from its record
 * onto the widgets. ChangeMenu is the single way in: it finds the record in `menuInfos` and skips
 * each widget that is not set.
 */
#include "game/ui/menu/menu_themes.h"

#include "engine/base/ref.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

namespace zt {

void MultiMenuUISystem::ChangeMenu(MenuTypeEnum menuType) {
  if (menuType == currentMenu) return;
  currentMenu = menuType;
  const MenuTypeInfo* info = nullptr;
  for (const auto& [type, record] : menuInfos) {
    // The search runs on after a match, so of two records with the same type the later one wins.
    if (type == menuType) info = &record;
  }
  if (!info) return;
  auto show = [](const Ref<Image>& image, const Asset<Sprite>& sprite) {
    if (image) image->sprite = sprite;
  };
  show(onlineBg, info->onlineBg);
  if (onlineBg) onlineBg->Rectangle().SetSizeDelta(info->onlineBgSize);
  show(regionPanelBg, info->regionPanelBg);
  show(profileBackground, info->profileBackground);
  // With three sides, index 0 takes the first sprite and indices 1 and 2 both take the second.
  for (size_t i = 0; i < bottomSides.size(); ++i)
    show(bottomSides[i], i == 0 ? info->bottomSidesFirst : info->bottomSidesSecond);
  show(careerImage, info->careerImage);
  show(storeButton, info->storeButtonSp);
  if (storeIcon) storeIcon->color = info->storeColor;
  if (storeText) storeText->color = info->storeColor;
  show(passMenuButton, info->passMenuButton);
  if (passProgresbar) {
    passProgresbar->Object().SetLocalPosition(info->passprogresBarPosition);
    passProgresbar->Object().SetLocalScale(info->passprogresBarScale);
  }
  // Both counters share the theme's pass colour, but each has its own place.
  for (const auto& [text, position] :
       {std::pair{DayCount, info->passDayCountPosition}, {HourCount, info->passHourCountPosition}}) {
    if (!text) continue;
    text->color = info->passMenuColor;
    text->Object().SetLocalPosition(position);
  }
  // Switched off again by any other theme that has a record.
  if (HalloweenSpecialObjects) HalloweenSpecialObjects->SetActive(currentMenu == MenuTypeEnum::hallowen);
}

}  // namespace zt
