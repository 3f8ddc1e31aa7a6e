/*
 * Runs the popup that settles which profile survives, the device's or the cloud's. Show fills both
 * columns and wires the two buttons, each of which opens a confirmation before KeepDevice or
 * TakeCloud acts. The cloud text and the callback are held in fields between opening and choosing.
 * Both outcomes report through the callback, hide the popup and save with a raised version number.
 */
#include "game/data/choose_cloud_or_local_data.h"

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/core/json_utils.h"
#include "game/data/database.h"
#include "game/data/db_manager.h"
#include "game/data/external_database.h"
#include "game/data/player_level.h"
#include "game/data/player_manager.h"
#include "game/ui/widgets/dialog_box.h"
#include "platform/device/device.h"

namespace zt {

namespace {

void Show(const Ref<Text>& text, int64_t value) {
  if (text) text->text = std::to_string(value);
}

}  // namespace

std::string ChooseCloudOrLocalData::getLevelCount(const std::vector<std::string>& levels) {
  int64_t sum = 0;
  for (const std::string& id : levels) {
    // The digits of one id are joined before parsing, so "cnst1" counts 1 and an id such as "a1b2"
    // counts 12, not 3.
    std::string digits;
    for (const char c : id) {
      if (c >= '0' && c <= '9') digits += c;
    }
    // An id without digits is skipped, and a number that does not parse as 64 bits adds 0 instead
    // of failing the whole sum.
    if (!digits.empty()) sum += ParseInt64(digits).value_or(0);
  }
  return std::to_string(sum);
}

void ChooseCloudOrLocalData::Show(const std::optional<std::string>& serverDataJson, Chosen callBack) {
  // No cloud copy means there is nothing to choose: the popup stays as it is and the callback is
  // not called.
  if (!serverDataJson) return;
  const std::optional<Json> cloud = Json::TryParse(*serverDataJson);
  // An unreadable copy is settled as if the player had kept the device's profile, without opening
  // the popup.
  if (!cloud || !cloud->IsObject()) {
    Log::Error("The cloud copy is not a JSON object");
    Log::Warning("--- Server Data Dismissed (User Chanceled) ---");
    Database::Instance().Save(true);
    if (callBack) callBack(false);
    Close();
    return;
  }
  // The text is kept because the choice comes later, after the parsed copy of this call is gone;
  // TakeCloud parses it again.
  cloudJson_ = *serverDataJson;
  callBack_ = std::move(callBack);
  Object().SetActive(true);
  try {
    Database& db = Database::Instance();
    zt::Show(LocalMoney, db.Cash());
    zt::Show(LocalGold, db.Gold());
    zt::Show(LocalCarAmount, static_cast<int64_t>(db.Cars().size()));
    if (LocalUnlockedLevels) LocalUnlockedLevels->text = getLevelCount(db.Levels());
    zt::Show(CloudMoney, (*cloud)["Cash"].AsInt64());
    zt::Show(CloudGold, (*cloud)["Gold"].AsInt64());
    zt::Show(CloudCarAmount, static_cast<int64_t>((*cloud)["Cars"].Items().size()));
    Log::Error("{}", Utils::DumpJson(*cloud, true));
    if (CloudUnlockedLevels)
      CloudUnlockedLevels->text = getLevelCount(zt::FromJson<std::vector<std::string>>((*cloud)["Levels"]));
    // The buttons outlive one showing of the popup. Without clearing, a second Show would stack
    // handlers and one press would ask twice.
    for (const Ref<Button>& button : {LocalChoose, CloudChoose}) {
      if (button) button->onClick.Clear();
    }
    if (LocalChoose) {
      LocalChoose->onClick.Add(this, [this] {
        if (AreYouSure) AreYouSure->Show([this] { KeepDevice(); });
      });
    }
    if (CloudChoose) {
      CloudChoose->onClick.Add(this, [this] {
        if (AreYouSure) AreYouSure->Show([this] { TakeCloud(); });
      });
    }
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
}

void ChooseCloudOrLocalData::KeepDevice() {
  Log::Warning("--- Server Data Dismissed (User Chanceled) ---");
  Database::Instance().Save(true);
  if (callBack_) callBack_(false);
  Close();
  PlayerManager::isCloud = true;
}

// The cloud copy is applied whole or not at all.
void ChooseCloudOrLocalData::TakeCloud() {
  Database& db = Database::Instance();
  // Apply answers false when a member does not fit, and the callback passes that answer on, so its
  // argument tells whether the cloud profile was really taken.
  const bool applied = db.Apply(Json::Parse(cloudJson_));
  Log::Warning("--- Server Data Choosed (User Selected) --- ");
  Log::Info("Choose Cloud");
  if (callBack_) callBack_(applied);
  Close();
  // Saved after the callback, so profile changes the callback makes are part of this save.
  db.Save(true);
  PlayerManager::isCloud = true;
  if (DBManager::instance) DBManager::instance->RewardCheck();
  if (const Ref<PlayerLevel> levels = PlayerLevel::Instance()) levels->DoStuff();
}

void ChooseCloudOrLocalData::Close() { Object().SetActive(false); }

void ChooseCloudOrLocalData::OpenFreshDesk() {
  const std::string link = DBManager::SupportLink(ExternalDatabase::Instance().infosFromServer());
  if (!Device::OpenLink(link)) Log::Warning("Cannot open {}", link);
}

}  // namespace zt
