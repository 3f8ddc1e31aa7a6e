#pragma once

#include "engine/base/ref.h"

namespace zt {

class ProfileIconManager;

/// The profile icon shop's own folder: one picture per icon on sale, named by the icon id ("0" to "25").
inline constexpr const char* kProfileIconShopFolder = "Sprites/ProfileIconShop";
inline constexpr const char* kProfileIconShopName = "ProfileIconPanel";
inline constexpr const char* kProfileIconEntry = "Prefabs/UIElements/ProfileIconItem";

/// Registers the avatar pictures (icon ids 0 to 53 as "Sprites/AvatarSprites/1" to "54"), the shop's folder, its
/// price badges, its entry template, and the menu's icon shop with the top bar's icon.
void AddProfileIcons();
/// Opens the icon shop over whatever screen is open.
Ref<ProfileIconManager> OpenProfileIconShop();

}  // namespace zt
