/*
 * Carries a player report from a row's reason button to the backend. The row keeps the player's
 * data and hands it, with the chosen reason, to the one registered dialog. The dialog fills its
 * question, and on sending mutes the player, copies its fields into a request and clears itself
 * before the answer arrives. The answer then fills the result popup.
 */
#include "game/online/net/player_reports.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/social_records.h"
#include "game/core/game_event.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/online/freeroam/ingame_player_list.h"

namespace zt {

namespace {

/// Shows the player's language of an English text whose markers are filled in afterwards.
void Translated(Text& text, const char* english) { text.text = LanguageHandler::GetString(english); }

}  // namespace

// The area is the scroll view's own object for a chat line. For a player list row it climbs up to
// two parents and stops early where there is no further one: a list under A under B gives B, a
// list under a parentless A gives A.
void BanReportPopup::OnWake() {
  if (Ref<ScrollView> list = Object().GetInParents<ScrollView>()) {
    ShowingArea = &list->Object();
    if (isPlayerList && ShowingArea->Parent()) {
      ShowingArea = ShowingArea->Parent();
      if (ShowingArea->Parent()) ShowingArea = ShowingArea->Parent();
    }
  }
}

void BanReportPopup::OnStart() {
  const auto bind = [this](const Ref<Button>& button, const char* type) {
    if (!button) return;
    // The label is read at the click, in the language it shows then: the reasons may not have been shown yet now.
    button->onClick.Add(this, [this, button, type = std::string(type)] {
      const Ref<Text> text = button->Object().GetInChildren<Text>();
      OpenReport(type, text ? text->text : type);
    });
  };
  // The fixed English type goes into the request, while the button's label is only what the dialog
  // shows as the reason.
  bind(badBehavior, kBadBehavior);
  bind(cheating, kCheating);
  bind(gameSabotage, kGameSabotage);
}

void BanReportPopup::SetDatas(const std::string& name, const std::string& idnumber, const std::string& line,
                              Color color) {
  if (playerNameBg) playerNameBg->color = color;
  if (playerNameText) {
    // With markup off, a name that contains tags is shown literally.
    playerNameText->richText = false;
    playerNameText->text = name;
  }
  playerName = name;
  playerIdnumber = idnumber;
  message = line;
}

void BanReportPopup::OpenReport(const std::string& type, const std::string& typeText) {
  // Brings the reasons back under the row before the dialog opens, so they don't stay over the
  // list.
  CloseShowingArea();
  if (Ref<ReportController> dialog = ReportController::Instance()) {
    dialog->OpenReport(playerName, playerIdnumber, message, type, typeText);
  }
}

void BanReportPopup::SetShowingArea() {
  if (!Panel) return;
  if (ShowingArea) {
    // The panel leaves the row here, so from now until it closes, hiding or destroying the row
    // does not reach it by itself.
    Panel->SetParent(ShowingArea, Keep::Local);
    Panel->SetLocalPosition(localPos);
    Panel->MoveToLastSibling();
  }
  Panel->SetActive(true);
}

void BanReportPopup::CloseShowingArea() {
  if (!Panel) return;
  Panel->SetParent(&Object(), Keep::Local);
  Panel->SetActive(false);
}

// The open panel hangs under `ShowingArea`, so without this it would stay visible after its row is
// hidden.
void BanReportPopup::OnDisable() { CloseShowingArea(); }

void BanReportPopup::OnDestroy() {
  // Destroyed explicitly because the panel may not be a child of the row at this moment.
  if (Panel) Panel->Destroy();
}

void ReportController::OnStart() {
  // The first dialog to start stays registered; a later one doesn't replace it, and only the
  // registered one clears the reference when destroyed.
  if (!instance_) instance_ = this;
}

void ReportController::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

std::string ReportController::AsWritten(const std::string& text) {
  // A word joiner after each "<" keeps every tag from reading as one and shows nothing of its own.
  std::string shown;
  // Going byte by byte is fine for UTF-8 names, since the byte of "<" never occurs inside a
  // multi-byte character.
  for (const char c : text) {
    shown += c;
    if (c == '<') shown += "\u2060";
  }
  return shown;
}

void ReportController::OpenReport(const std::string& name, const std::string& id, const std::string& line,
                                  const std::string& type, const std::string& typeText) {
  if (content) content->SetActive(true);
  if (playerName) {
    playerName->richText = false;
    playerName->text = name;
  }
  // Filled from the question each time, so that a dialog closed without sending never names an earlier player.
  ContentReset();
  if (description) {
    // A reference to the label's own text, so both replacements write straight into the dialog.
    std::string& shown = description->text;
    shown = ReplaceAll(shown, "*PLAYERNAME*", "<b><color=#ff0066>" + AsWritten(name) + "</color></b>");
    shown = ReplaceAll(shown, "*REPORTTYPE*", "<b><color=#ffcc33>" + AsWritten(typeText) + "</color></b>");
  }
  reportedName = name;
  idnumber = id;
  reportType = type;
  reportText = typeText;
  message = line;
}

void ReportController::SendReport() {
  // `ResetValues` empties this name on sending, so a second press does nothing until a dialog is
  // opened again.
  if (reportedName.empty()) return;
  // A copy, because the field is cleared below while the answer still needs the name.
  const std::string name = reportedName;
  // A report only ever mutes: a player muted before stays muted.
  IngamePlayerList::MuteReported(name, idnumber);
  SendChatReportRequest request;
  request.reportedId = idnumber;
  request.reportedUsername = name;
  request.reportedMsg = message;
  request.reportType = std::string(Trim(reportType));
  // The note has to be read before `ResetValues` empties the input field.
  request.userNote = inputText ? inputText->GetText() : std::string();
  ResetValues();
  if (waitingPanel) waitingPanel->SetActive(true);
  API::EmitSendChatReport(std::move(request))
      .Then(this,
            [this, name](const SendChatReportResponse& answer) {
              Log::Info("Report number {}", answer.reportId);
              if (waitingPanel) waitingPanel->SetActive(false);
              // An unsuccessful answer shows no result popup, yet the mute made before sending
              // stays.
              if (!answer.Success()) return;
              if (reportPopup) reportPopup->SetActive(true);
              if (ReportId) ReportId->text = answer.reportId;
              FillResult(name);
              if (content) content->SetActive(false);
              if (CloseReports) CloseReports->Raise();
            })
      .Catch([waiting = waitingPanel](const std::exception_ptr&) {
        Log::Warning("The report was not taken");
        if (waiting) waiting->SetActive(false);
      });
}

void ReportController::FillResult(const std::string& name) {
  if (!ReportText) return;
  // Starts from the translated template every time, because the replacement uses up the marker.
  Translated(*ReportText, kResult);
  ReportText->text = ReplaceAll(ReportText->text, "*PLAYERNAME*", AsWritten(name));
}

void ReportController::ResetValues() {
  if (inputText) inputText->SetText("");
  if (playerName) playerName->text = "Driver";
  // The type and reason text keep their last values; the empty name is what blocks sending.
  idnumber.clear();
  message.clear();
  reportedName.clear();
  ContentReset();
  if (content) content->SetActive(false);
}

void ReportController::ContentReset() {
  // Puts the markers back that `OpenReport` replaces.
  if (description) Translated(*description, kQuestion);
}

void ReportController::ReportPopupReset() {
  if (ReportText) Translated(*ReportText, kResult);
}

void BannedPanelInfos::OnEnable() {
  const std::string id = Database::Instance().IdNumber();
  // Without an id the label keeps the text it had.
  if (text && !id.empty()) text->text = "#" + id;
}

}  // namespace zt
