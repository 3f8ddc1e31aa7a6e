/*
 * Turns a resource type and an asset name into a path in the store, and counts the pictures of two
 * folders. The type's number is the index into one folder table, and the loading templates in the
 * header build their paths from that folder plus the adjusted name. Counts are made on first
 * request and then kept for the run.
 */
#include "game/core/resource_handler.h"

#include <stdexcept>

#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace zt {

namespace {

// These strings must stay above the table built from them, since objects in one source file are
// initialised in order of definition.
const std::string kSpritePath = "Sprites";
const std::string kAudioPath = "Audios/";
const std::string kPrefabPath = "Prefabs";
const std::string kMaterialPath = "Materials/";

// Folders by type, in the order of `RT`.
const std::array<std::string, 23> kFolders = {kSpritePath + "/AvatarSprites/",
                                              kSpritePath + "/CarSprites/",
                                              kAudioPath,
                                              kSpritePath + "/EmoteSprites/",
                                              "Sprites/InApp/",
                                              kSpritePath + "/WatchEarn/",
                                              kSpritePath + "/Levels/",
                                              "Sprites/Common/",
                                              kPrefabPath + "/UIElements/",
                                              "Meshes/",
                                              "Interiors/",
                                              "Exteriors/",
                                              kMaterialPath,
                                              "Cars/",
                                              kSpritePath + "/Multiplayer/",
                                              "Sprites/BadgeSprites/",
                                              kSpritePath + "/MinimapSprites/",
                                              kSpritePath + "/ClanIconSprites/",
                                              "Filters/",
                                              kSpritePath + "/PassSprites/",
                                              kSpritePath + "/PassGifts/",
                                              kSpritePath + "/GarageWallpapers/",
                                              "Sprites/Workshop/rim/"};

// -1 means not counted yet; an empty folder gives 0, which is kept like any other count.
int iconCount = -1;
int emoteCount = -1;

int Count(RT type, int& cached) {
  if (cached < 0) {
    // The loaded sprites live only until the end of this statement, so the unload that follows
    // finds them no longer held here.
    cached = static_cast<int>(ResourceHandler::GetAll<Sprite>(type).size());
    Resources::UnloadUnused();
  }
  return cached;
}

}  // namespace

// A value outside the table, such as 23, throws `std::out_of_range`.
const std::string& ResourceHandler::Folder(RT type) { return kFolders.at(static_cast<size_t>(type)); }

std::string ResourceHandler::FolderWithoutSlash(RT type) {
  const std::string& folder = Folder(type);
  return folder.substr(0, folder.size() - 1);
}

// Icon "4" becomes "5", so `PathOf` gives "Sprites/AvatarSprites/5". Pass the unshifted id: a name
// adjusted twice would be off by one.
std::string ResourceHandler::CheckIfIcon(RT type, std::string_view name) {
  if (type != RT::IconSpr) return std::string(name);
  const std::optional<int> id = ParseInt(name);
  if (!id) throw std::invalid_argument("an icon id must be a number: " + std::string(name));
  return std::to_string(*id + 1);
}

int ResourceHandler::IconCount() { return Count(RT::IconSpr, iconCount); }
int ResourceHandler::EmoteCount() { return Count(RT::EmoteSpr, emoteCount); }

}  // namespace zt
