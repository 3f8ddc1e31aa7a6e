#include "game/online/meeting/park_meeting_player.h"

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/interface_animations.h"
#include "game/core/resource_handler.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

constexpr int kGrowSteps = 120;
constexpr float kGrowShare = 0.075f;  ///< Of the remaining distance, each physics step.

std::string TextProperty(const realtime::Player& player, std::string_view key, std::string fallback) {
  for (const auto& [name, value] : player.properties) {
    if (name == key && value.Is<std::string>()) return value.As<std::string>();
  }
  return fallback;
}

template <class T>
T TypedProperty(const realtime::Player& player, std::string_view key, T fallback) {
  for (const auto& [name, value] : player.properties) {
    if (name == key && value.template Is<T>()) return value.template As<T>();
  }
  return fallback;
}

/// A peer's icon id is shown only when it is a number; anything else shows the first icon.
std::string IconId(const std::string& icon) {
  return !icon.empty() && icon.size() < 6 &&
                 std::all_of(icon.begin(), icon.end(), [](char c) { return c >= '0' && c <= '9'; })
             ? icon
             : "0";
}

}  // namespace

ParkMeetingPData::ParkMeetingPData(std::string inName, std::string inIcon, std::string inXp, std::string inCar,
                                   bool club, int material)
    : pname(std::move(inName)),
      icon(std::move(inIcon)),
      xp(std::move(inXp)),
      car(std::move(inCar)),
      vardclub(club),
      carMat(material) {}

ParkMeetingPData::ParkMeetingPData(std::string inName, std::string inIcon, std::string inXp, std::string inCar,
                                   bool club, int material, bool isReady)
    : ParkMeetingPData(std::move(inName), std::move(inIcon), std::move(inXp), std::move(inCar), club, material) {
  Ready = isReady;
}

ParkMeetingPData ParkMeetingPData::Of(const realtime::Player& player, bool isReady) {
  ParkMeetingPData data(player.nickname, TextProperty(player, player_keys::IconName, "0"),
                        TextProperty(player, player_keys::Xp, "0"), TextProperty(player, player_keys::CarName, "0"),
                        TypedProperty<bool>(player, player_keys::IsSub, false),
                        TypedProperty<int32_t>(player, player_keys::CarMat, 0));
  if (isReady) data.Ready = true;
  return data;
}

namespace {

/// The experience line of a card, star and figure, shown only for a player whose experience is known: the queue
/// names its players before the room brings their records, and "-" or nothing stands for an experience not yet
/// known.
void ShowExperience(const Ref<Text>& text, std::string_view experience) {
  if (!text) return;
  text->text = std::string(experience);
  const bool known = !experience.empty() && experience != "-";
  // The line keeps its place, so that the card's other parts stand where they stood.
  if (const Ref<SceneObject> line = text->Object().Parent()) {
    for (const Ref<SceneObject>& part : line->Children()) part->SetActive(known);
  }
}

}  // namespace

void ParkMeetingPlayerPanel::ParseUI(const ParkMeetingPData& data) {
  if (myNameText) myNameText->text = data.pname;
  if (playerIcon) {
    // An icon without a picture leaves the card's figure showing rather than a blank square.
    playerIcon->sprite = ResourceHandler::Get<Sprite>(RT::IconSpr, IconId(data.icon));
    playerIcon->SetEnabled(static_cast<bool>(playerIcon->sprite));
  }
  ShowExperience(xptext, data.xp);
  if (vardclub) vardclub->SetActive(data.vardclub);
  if (vardclubimg) vardclubimg->Object().SetActive(data.vardclub);
}

void ParkMeetingPlayerPanel::Clear(std::string_view experience) {
  if (myNameText) myNameText->text.clear();
  ShowExperience(xptext, experience);
  if (vardclub) vardclub->SetActive(false);
  if (vardclubimg) vardclubimg->Object().SetActive(false);
}

void ParkMeetingEmoteAnimation::Play(const std::string& id) {
  if (!emoteImage) return;
  std::vector<RoutineHandle> running{emoteRoutine};
  InvokeSystem::CheckAndStopRoutines(running);
  emoteRoutine = {};
  SceneObject& picture = emoteImage->Object();
  picture.SetActive(true);
  emoteImage->sprite = ResourceHandler::Get<Sprite>(RT::EmoteSpr, id);
  const Vec3 resting = picture.LocalPosition();
  picture.SetPosition(Object().Position());
  picture.SetLocalScale(Vec3(0));
  StartRoutine(CustomExtensions::PositionAndScaleLerpAnimation(picture, Vec3(resting.x, 1.0f, resting.z), scaleVal,
                                                               kGrowSteps, kGrowShare));
  emoteRoutine = StartRoutine(DelayForEmote(this));
  Log::Info("EMOTE RPC PROCCESSED. INDEX = {}", id);
}

bool ParkMeetingEmoteAnimation::Showing() const { return emoteImage && emoteImage->Object().ActiveSelf(); }

Routine ParkMeetingEmoteAnimation::DelayForEmote(Ref<ParkMeetingEmoteAnimation> self) {
  co_await Seconds(kShowSeconds);
  if (self->emoteImage) self->emoteImage->Object().SetActive(false);
  self->emoteRoutine = {};
}

}  // namespace zt
