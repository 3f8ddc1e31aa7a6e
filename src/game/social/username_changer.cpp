/*
 * Runs the username form and keeps a label of the player's name current. The form checks the text
 * and the gold, sends the request, and changes the stored profile once the backend has answered
 * with success. The label waits for its text widget and for the socket connection, then copies the
 * stored name at intervals until the server's data has been parsed. Both meet in Database, which
 * holds the name, the gold and the flag of the free change.
 */
#include "game/social/username_changer.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/social_records.h"
#include "game/backend/socket_manager.h"
#include "game/core/game_event.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/online/net/relay_client.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

// ---- UsernameChanger

std::string UsernameChanger::RefusalMessage(int status, int code) {
  // The status is looked at first because code 2 means a taken name under status 1 and an unknown
  // error under any other. Status 1 with code 1 gives an empty string, for which ChangeUsername
  // shows no message.
  if (status == 1) return code == 2 ? "The name you specified is already being used." : "";
  if (code == 1) return "Your username can't exceed 15 characters.";
  if (code == 2) return "Unknown error.";
  return "";
}

void UsernameChanger::OnEnable() {
  const int ban = Database::Instance().BanType();
  if (ban == 1 || ban == 2) {
    if (actionPanel) actionPanel->SetActive(false);
    if (banPanel) banPanel->SetActive(true);
  }
  ShowCharge();
}

void UsernameChanger::ShowCharge() {
  const bool used = Database::Instance().NicknameChangeTrialUsed();
  if (firstCharge) firstCharge->SetActive(!used);
  if (defaultCharge) defaultCharge->SetActive(used);
}

void UsernameChanger::Tell(const std::string& english) {
  if (!result) return;
  Log::Info("Username form: {}", english);
  result->richText = false;
  result->text = english;
  if (Ref<LangText> lang = result->Object().Get<LangText>()) lang->Test();
}

void UsernameChanger::ChangeUsername() {
  const std::string wanted = input ? input->GetText() : std::string();
  if (Trim(wanted).empty()) return Tell("You can't have an empty nickname.");
  Database& profile = Database::Instance();
  // The price binds only after the free change: with 499 gold the form stops here, with 500 it
  // goes on and a success leaves 0.
  if (profile.NicknameChangeTrialUsed() && profile.Gold() < kPrice) {
    if (notEnoughMoney) notEnoughMoney->Raise();
    return;
  }
  if (profile.NicknameChangeTrialUsed()) PlayerManager::UploadBeforePurchase();
  ChangeUsernameRequest request;
  request.newUsername = wanted;
  const Ref<UsernameChanger> self(this);
  API::EmitChangeUsername(request)
      .Then([self](const ChangeUsernameResponse& answer) {
        if (!self) return;
        if (!answer.Success() || answer.code != 0) {
          const std::string refusal = RefusalMessage(answer.status, answer.code);
          if (!refusal.empty()) self->Tell(refusal);
          return;
        }
        Database& stored = Database::Instance();
        const std::string name = answer.username;
        RelayClient::SetPlayerName(name);
        stored.SetUsername(name);
        // The gold is taken while the flag still tells the state before this change; setting the
        // flag first would charge for the free one.
        if (stored.NicknameChangeTrialUsed()) stored.SetGold(stored.Gold() - kPrice);
        if (self->onNicknameChange) self->onNicknameChange->Raise();
        stored.SetNicknameChangeTrialUsed(true);
        self->ShowCharge();
        stored.Save(true);
        PlayerManager::SaveUserData();
        self->Tell("Your username has been changed.");
        if (self->onNicknameChange) self->onNicknameChange->Raise();
      })
      .Catch([](const std::exception& error) { Log::Info("The username was not changed: {}", error.what()); });
}

// ---- NicnameChanger

void NicnameChanger::OnWake() {
  if (!NickName) NickName = Object().Get<Text>();
}

void NicnameChanger::OnStart() {
  CallAfter("UpdateNickname", 3, [this] { UpdateNickname(); });
}

void NicnameChanger::UpdateNickname() {
  if (!NickName) {
    NickName = Object().Get<Text>();
    CallAfter("UpdateNickname", 3, [this] { UpdateNickname(); });
    return;
  }
  if (OVSocketManager::Connected()) {
    // Stopping the earlier routine first keeps a repeated call from leaving two loops that write
    // the label.
    StopRoutine("Refresh");
    StartRoutine(Refresh(), "Refresh");
    return;
  }
  API::Emit("NEW_TOKEN");
  CallAfter("UpdateNickname", 3, [this] { UpdateNickname(); });
}

Routine NicnameChanger::Refresh() {
  while (true) {
    // The label is written before the flag is tested, so the pass that finds the data parsed has
    // already copied the stored name. Writes fall about 2, 8 and 14 seconds after the start.
    co_await Seconds(2);
    ChangeNickNameListener();
    if (Database::ServerDataParsed) co_return;
    co_await Seconds(4);
  }
}

void NicnameChanger::ChangeNickNameListener() {
  if (!NickName) return;
  NickName->richText = false;
  NickName->text = Database::Instance().Username();
}

}  // namespace zt
