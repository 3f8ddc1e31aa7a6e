#include "game/online/freeroam/name_syncer.h"

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/core/global_variable.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/garage/car_configs.h"
#include "game/online/freeroam/players.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

template <class T>
Ref<T> Piece(const SceneObject& overlay, std::string_view path) {
  Ref<SceneObject> found = overlay.Find(path);
  return found ? found->Get<T>() : Ref<T>();
}

/// The plate's 3D name of a car, found under its overlay.
Ref<NameSyncer> PlateOf(const Ref<SceneObject>& car) {
  return car ? car->GetInChildren<NameSyncer>() : Ref<NameSyncer>();
}

}  // namespace

void NameSyncer::OnWake() {
  const SceneObject& overlay = Object();
  nameTm = Piece<WorldText>(overlay, "cerceve/NameHolder/3dNameText");
  clanName = Piece<WorldText>(overlay, "cerceve/NameHolder/3dClanName");
  numberTm = Piece<WorldText>(overlay, "cerceve/NameHolder/number");
  mainmapNickname = Piece<WorldText>(overlay, "mainmap-nickname/NameText");
  gmIcon = Piece<SpriteRenderer>(overlay, "gmIcon");
  badgeIcon = Piece<SpriteRenderer>(overlay, "cerceve/badgeIcon");
  clanIcon = Piece<SpriteRenderer>(overlay, "cerceve/NameHolder/3dClanName/clanIcon");
  cerceve = Piece<SpriteRenderer>(overlay, "cerceve");
  gclubIcon = Piece<SpriteRenderer>(overlay, "gclubicon");
  nameCheck = Resources::Load<BoolVariable>("Data/Variables/nameTextCheck");
  for (size_t i = 0; i < spr.size(); ++i) {
    spr[i] = Piece<SpriteRenderer>(overlay, "cerceve/NameHolder/top" + std::to_string(i));
  }
  PlaceFor(Database::Instance().CurrentCar());
}

void NameSyncer::PlaceFor(const std::string& carId) {
  Asset<CarConfigs> configs = CarConfigs::Instance();
  if (!configs || !cerceve) return;
  const auto found = configs->carList.find(carId);
  if (found == configs->carList.end()) return;
  SceneObject& frame = cerceve->Object();
  frame.SetLocalPosition(found->second.position);
  // A plate that its billboard mirrors stays mirrored, or the camera would see its back.
  const float mirror = frame.LocalScale().x < 0 ? -1.0f : 1.0f;
  const float scale = found->second.scale;
  frame.SetLocalScale({mirror * scale, scale, scale});
}

void NameSyncer::SetNameHolders(int actorNumber) {
  const realtime::Player* player = RelayClient::Client().FindPlayer(actorNumber);
  if (!player) return;
  const realtime::ValueTable& properties = player->properties;
  // A colour that the table lacks leaves the plate as the template made it.
  const std::string colourKey = room_properties::TextOf(properties, player_keys::ColorInfo);
  const auto colour = PlayerManager::pColors.find(colourKey);
  if (colour == PlayerManager::pColors.end()) {
    Log::Warning("No room colour {} for the plate of {}", colourKey.substr(0, 32), player->nickname.substr(0, 64));
    return;
  }
  for (const Ref<SpriteRenderer>& top : spr) {
    if (top) top->color = colour->second;
  }
  if (numberTm) numberTm->text = colourKey;
  if (cerceve) cerceve->sprite = Resources::Load<Sprite>(kFramePath + colourKey);
  if (Ref<SceneObject> holder = Object().Find("cerceve/NameHolder")) holder->SetActive(true);
  if (const realtime::Value* car = room_properties::Find(properties, player_keys::CarName)) {
    PlaceFor(room_properties::CarIdOf(*car));
  }
  const std::string badge = room_properties::TextOf(properties, player_keys::BadgeId, "0");
  if (badge != "0" && badgeIcon) {
    badgeIcon->sprite = Resources::Load<Sprite>(kBadgePath + badge);
    badgeIcon->Object().SetActive(true);
  }
  const std::string clan = room_properties::TextOf(properties, player_keys::ClanName);
  const std::optional<std::vector<float>> clanColour =
      room_properties::ParseClanColor(room_properties::TextOf(properties, player_keys::ClanColor));
  if (clan.empty() || !clanColour || clanColour->size() < 3) return;
  const std::string icon = room_properties::TextOf(properties, player_keys::ClanIcon);
  if (clanName) {
    clanName->text = clan;
    clanName->Object().SetActive(true);
  }
  if (clanIcon) {
    clanIcon->sprite = ResourceHandler::Get<Sprite>(RT::ClanIcons, icon);
    clanIcon->color = Color((*clanColour)[0], (*clanColour)[1], (*clanColour)[2], 1);
    if (icon == "0") clanIcon->Object().SetLocalScale(Vec3(kUnnamedClanIconScale));
    clanIcon->Object().SetActive(true);
  }
}

void NameSyncer::ShowRacerName(const std::string& name, int actorNumber) {
  if (nameTm) nameTm->text = name;
  SetNameHolders(actorNumber);
  // Only the city gives room colours; without one the holder of the name would stay hidden.
  if (Ref<SceneObject> holder = Object().Find("cerceve/NameHolder")) holder->SetActive(true);
}

void NameSyncer::OpenGmIcon() {
  if (gmIcon) gmIcon->Object().SetActive(true);
}

void NameSyncer::OpenGclubIcon() {
  if (gclubIcon) gclubIcon->Object().SetActive(true);
  if (cerceve) cerceve->sprite = Resources::Load<Sprite>(kClubFrame);
}

void NameSyncer::OpenCloseNames() {
  if (!Players::allPlayers) return;
  const bool shown = !nameCheck || nameCheck->Value();
  for (const PlayerInfo& player : *Players::allPlayers) {
    Ref<NameSyncer> plate = PlateOf(player.playerObj);
    if (!plate) continue;
    const std::string text = shown ? player.playerName : std::string();
    if (plate->nameTm) plate->nameTm->text = text;
    if (plate->mainmapNickname) plate->mainmapNickname->text = text;
  }
}

void NameSyncer::OpenCloseMyTitle(bool show) {
  if (cerceve) cerceve->Object().SetActive(show);
}

void NameSyncer::DrawUnderOthers() {
  if (!cerceve) return;
  for (const Ref<Renderer>& piece : cerceve->Object().GetAllInChildren<Renderer>(Inactive::Include)) {
    piece->sortingOrder += kOwnPlateOrder;
  }
}

bool NameSyncer::ChangeMyTitle(SceneObject& car) {
  Database& database = Database::Instance();
  database.SetShowOnlineHolder(!database.ShowOnlineHolder());
  if (Ref<NameSyncer> plate = car.GetInChildren<NameSyncer>(Inactive::Include)) {
    plate->OpenCloseMyTitle(database.ShowOnlineHolder());
  }
  return database.ShowOnlineHolder();
}

}  // namespace zt
