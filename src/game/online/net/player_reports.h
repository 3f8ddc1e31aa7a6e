#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class Button;
class GameEvent;
class Image;
class InputField;
class Text;

/// The report control of a chat line or a player list row: the three reasons, each of which opens the confirmation
/// dialog for the row's player. Its reasons panel is shown over the list that holds the row, so that the list does
/// not clip it, and goes back under the row when it closes.
class BanReportPopup : public Component {
 public:
  static constexpr const char* kBadBehavior = "bad behavior";
  static constexpr const char* kCheating = "cheating";
  static constexpr const char* kGameSabotage = "game sabotage";

  std::string playerName;
  std::string playerIdnumber;
  std::string message;  ///< The reported line; empty from the player list.
  Ref<Image> playerNameBg;
  Ref<Text> playerNameText;
  Ref<Button> badBehavior;
  Ref<Button> cheating;
  Ref<Button> gameSabotage;
  Ref<SceneObject> Panel;        ///< The reasons.
  Ref<SceneObject> ShowingArea;  ///< Where the reasons show while open.
  bool isPlayerList = false;     ///< A row of the in-game player list rather than a chat line.
  Vec3 localPos{0, 0, 0};        ///< Where the reasons stand under `ShowingArea`.

  void SetDatas(const std::string& name, const std::string& idnumber, const std::string& line, Color color);
  void SetDatas(const std::string& name, const std::string& idnumber, Color color) {
    SetDatas(name, idnumber, std::string(), color);
  }
  void OpenReport(const std::string& type, const std::string& typeText);
  void SetShowingArea();
  void CloseShowingArea();

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;
};

/// The confirmation dialog of a report: it names the player and the reason, takes a note, mutes the player, sends
/// "REPORT_PLAYER" and shows the number that the backend gives the report.
class ReportController : public Component {
 public:
  static constexpr const char* kQuestion = "Are you sure want to report *PLAYERNAME* for *REPORTTYPE* ?";
  static constexpr const char* kResult =
      "The user *PLAYERNAME* has been reported, you can use the id above to contact us.";

  static Ref<ReportController> Instance() { return instance_; }

  Ref<Text> playerName;
  Ref<Text> description;
  Ref<InputField> inputText;
  Ref<SceneObject> content;
  Ref<SceneObject> reportPopup;
  Ref<Text> ReportId;
  Ref<Text> ReportText;
  Ref<SceneObject> waitingPanel;  ///< Shown from sending until the backend's answer, if any comes.
  Asset<GameEvent> CloseReports;

  std::string idnumber;
  std::string message;
  std::string reportType;
  std::string reportText;
  std::string reportedName;

  void OpenReport(const std::string& name, const std::string& id, const std::string& line, const std::string& type,
                  const std::string& typeText);
  void SendReport();
  void ResetValues();
  void ContentReset();
  void ReportPopupReset();

  /// A name or reason put into marked-up text shows as written: no tag of it can take effect.
  static std::string AsWritten(const std::string& text);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  /// The result text, translated afresh and naming `name`.
  void FillResult(const std::string& name);
  static inline Ref<ReportController> instance_;
};

/// The banned panel's line with the player's own id number, which the player quotes to contact us.
class BannedPanelInfos : public Component {
 public:
  Ref<Text> text;

 protected:
  void OnEnable() override;
};

}  // namespace zt
