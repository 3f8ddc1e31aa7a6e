/*
 * Fills, places and draws the plate over a networked car. `OnWake` looks the pieces up by path and
 * places the frame for the database's current car; `SetNameHolders` later fills them from a room
 * player's properties and places the frame again for that player's car. From then on
 * `OnLateUpdate` scales the frame by its distance from the main camera and, once `DrawUnderOthers`
 * has marked the plate as the own one, fades it while it overlaps another on the screen.
 * `fullScale_` joins the two halves: placement writes it and the distance scaling reads it.
 */
#include "game/online/freeroam/name_syncer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/clock.h"
#include "engine/render/camera.h"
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

// Gives an empty reference when the path leads nowhere, so a template without some piece still
// works; the users of each piece test it first.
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
  // The template's own scale serves until `PlaceFor` finds the car. It is read from y, since a
  // mirrored plate carries its negative sign in x.
  if (cerceve) fullScale_ = std::abs(cerceve->Object().LocalScale().y);
  PlaceFor(Database::Instance().CurrentCar());
}

// A car without an entry in the configs keeps the placement and the full scale that the plate
// already has.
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
  // Kept apart from the frame's scale, which `ScaleForDistance` overwrites and which therefore
  // can't tell the full size later.
  fullScale_ = scale;
}

// The colour comes first and decides the rest: without a known one the method returns before
// placement, badge and clan are touched.
void NameSyncer::SetNameHolders(int actorNumber) {
  const realtime::Player* player = RelayClient::Client().FindPlayer(actorNumber);
  if (!player) return;
  const realtime::ValueTable& properties = player->properties;
  // A colour that the table lacks leaves the plate as the template made it.
  const std::string colourKey = room_properties::TextOf(properties, player_keys::ColorInfo);
  const auto colour = PlayerManager::pColors.find(colourKey);
  if (colour == PlayerManager::pColors.end()) {
    // Both texts come from the room, so their length in the log is bounded.
    Log::Warning("No room colour {} for the plate of {}", colourKey.substr(0, 32), player->nickname.substr(0, 64));
    return;
  }
  for (const Ref<SpriteRenderer>& top : spr) {
    if (top) top->color = colour->second;
  }
  // The one key serves three times: to look up the tint, as the number shown, and as the end of
  // the frame sprite's path.
  if (numberTm) numberTm->text = colourKey;
  if (cerceve) cerceve->sprite = Resources::Load<Sprite>(kFramePath + colourKey);
  if (Ref<SceneObject> holder = Object().Find("cerceve/NameHolder")) holder->SetActive(true);
  if (const realtime::Value* car = room_properties::Find(properties, player_keys::CarName)) {
    PlaceFor(room_properties::CarIdOf(*car));
  }
  const std::string badge = room_properties::TextOf(properties, player_keys::BadgeId, "0");
  // "0", also the default for a missing property, means no badge.
  if (badge != "0" && badgeIcon) {
    badgeIcon->sprite = Resources::Load<Sprite>(kBadgePath + badge);
    badgeIcon->Object().SetActive(true);
  }
  const std::string clan = room_properties::TextOf(properties, player_keys::ClanName);
  const std::optional<std::vector<float>> clanColour =
      room_properties::ParseClanColor(room_properties::TextOf(properties, player_keys::ClanColor));
  // The clan part needs a name and at least three colour components, because the tint below reads
  // indices 0 to 2.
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
  // This replaces the room colour's frame, and a later `SetNameHolders` with a known colour would
  // replace it in turn; the club frame has to be set last to stay.
  if (cerceve) cerceve->sprite = Resources::Load<Sprite>(kClubFrame);
}

void NameSyncer::OpenCloseNames() {
  if (!Players::allPlayers) return;
  // A missing variable counts as names shown.
  const bool shown = !nameCheck || nameCheck->Value();
  for (const PlayerInfo& player : *Players::allPlayers) {
    Ref<NameSyncer> plate = PlateOf(player.playerObj);
    if (!plate) continue;
    // Names are hidden by emptying their text, so the frame, number and badge stay. Showing them
    // again takes the text from the player list.
    const std::string text = shown ? player.playerName : std::string();
    if (plate->nameTm) plate->nameTm->text = text;
    if (plate->mainmapNickname) plate->mainmapNickname->text = text;
  }
}

void NameSyncer::OpenCloseMyTitle(bool show) {
  // The frame's children, among them name, number, clan and badge, go with it; the two other icons
  // and the map nickname lie outside it and are unaffected.
  if (cerceve) cerceve->Object().SetActive(show);
}

void NameSyncer::DrawUnderOthers() {
  if (!cerceve) return;
  own_ = true;
  for (const Ref<Renderer>& piece : cerceve->Object().GetAllInChildren<Renderer>(Inactive::Include)) {
    // The offset is added, so the pieces keep their order among themselves. Each call adds it
    // again: call this once for a plate. Inactive pieces are shifted too, ready for when they are
    // shown.
    piece->sortingOrder += kOwnPlateOrder;
  }
}

// Relies on the caller having checked `cerceve`. The scale is worked out from `fullScale_` each
// time, so the shrinking doesn't build up from frame to frame.
void NameSyncer::ScaleForDistance() {
  Ref<Camera> lens = Camera::Main();
  if (!lens || fullScale_ <= 0) return;
  SceneObject& frame = cerceve->Object();
  const float distance = Length(frame.Position() - lens->Object().Position());
  // A plate out of sight keeps a sliver of its scale, so that its mirror, which the scale's sign carries, stays.
  const float share =
      !own_ && distance < kHiddenDistance ? 1e-4f : std::clamp(distance / kFullSizeDistance, 0.05f, 1.0f);
  const float mirror = frame.LocalScale().x < 0 ? -1.0f : 1.0f;
  const float scale = fullScale_ * share;
  frame.SetLocalScale({mirror * scale, scale, scale});
}

void NameSyncer::OnLateUpdate() {
  if (!cerceve || !cerceve->Object().ActiveInHierarchy()) return;
  ScaleForDistance();
  if (!own_) return;
  // Drawn beneath, the own plate still hid the small plate of a car far ahead behind its own large one.
  const float target = CoversAnotherPlate() ? kOwnPlateOverOthers : 1.0f;
  // At 4 a second, the way from 1 down to 0.15 takes about 0.21 seconds, whatever the frame rate.
  const float step = kOwnPlateFadePace * Clock::DeltaTime();
  // The min and max stop the fade exactly at its target, so the test below then spares the walk
  // over the pieces.
  const float next = opacity_ < target ? std::min(target, opacity_ + step) : std::max(target, opacity_ - step);
  if (next != opacity_) SetOpacity(next);
}

namespace {

/// The rectangle that a renderer's bounds cover on the screen, empty when any corner is behind the camera.
std::optional<Rect> OnScreen(const Camera& camera, Renderer& piece) {
  const Bounds& box = piece.WorldBounds();
  if (box.IsEmpty()) return std::nullopt;
  Vec2 low{kInfinity}, high{-kInfinity};
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of `corner` choose max or min for x, y and z: 5, binary 101, is max x, min y,
    // max z.
    const Vec3 point{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                     corner & 4 ? box.max.z : box.min.z};
    const Vec3 shown = camera.WorldToScreen(point);
    // A point behind the camera has no usable screen position; the callers take the empty result
    // as no overlap.
    if (shown.z <= 0) return std::nullopt;
    low = glm::min(low, Vec2(shown));
    high = glm::max(high, Vec2(shown));
  }
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

bool NameSyncer::CoversAnotherPlate() const {
  Ref<Camera> camera = Camera::Main();
  if (!camera || !Players::allPlayers) return false;
  const std::optional<Rect> mine = OnScreen(*camera, *cerceve);
  if (!mine) return false;
  for (const PlayerInfo& player : *Players::allPlayers) {
    Ref<NameSyncer> plate = PlateOf(player.playerObj);
    // The own plate must be skipped, or it would overlap itself and stay faded.
    if (!plate || plate.Get() == this || !plate->cerceve || !plate->cerceve->Object().ActiveInHierarchy()) continue;
    const std::optional<Rect> theirs = OnScreen(*camera, *plate->cerceve);
    // The rectangles overlap when each starts before the other ends on both axes. Touching edges
    // don't count: with x 100 and width 50 against x 150, 150 < 150 fails.
    if (theirs && mine->x < theirs->x + theirs->width && theirs->x < mine->x + mine->width &&
        mine->y < theirs->y + theirs->height && theirs->y < mine->y + mine->height) {
      return true;
    }
  }
  return false;
}

// Sets one alpha on every sprite and text under the frame, inactive ones included, so that a piece
// shown later matches the rest.
void NameSyncer::SetOpacity(float opacity) {
  opacity_ = opacity;
  for (const Ref<SpriteRenderer>& piece : cerceve->Object().GetAllInChildren<SpriteRenderer>(Inactive::Include)) {
    piece->color.a = opacity;
  }
  for (const Ref<WorldText>& piece : cerceve->Object().GetAllInChildren<WorldText>(Inactive::Include)) {
    piece->color.a = opacity;
  }
}

bool NameSyncer::ChangeMyTitle(SceneObject& car) {
  Database& database = Database::Instance();
  // The setting flips even when the car has no plate to apply it to.
  database.SetShowOnlineHolder(!database.ShowOnlineHolder());
  if (Ref<NameSyncer> plate = car.GetInChildren<NameSyncer>(Inactive::Include)) {
    plate->OpenCloseMyTitle(database.ShowOnlineHolder());
  }
  return database.ShowOnlineHolder();
}

}  // namespace zt
