#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/backend/response.h"
#include "platform/promise.h"
#include "game/core/game_event.h"

namespace zt {

struct GetDataResponse;

class SceneObject;

/// Keeps the profile in step with its cloud copy. After sign-in the backend's copy is fetched ("GET_USER"); the copy
/// with the higher save number wins, and then the game hears that the player's data is ready. It is the only writer
/// of the cloud copy ("SET_USER"), which it refuses to write until a fetch of this run has been handled.
class PlayerManager : public Component {
 public:
  // Scene objects that the load shows.
  Ref<SceneObject> banlandinPaneli;  ///< The account is banned.
  Ref<SceneObject> betaTestPopup;    ///< After a reset the server ordered.
  Ref<SceneObject> RewardManager;
  Ref<SceneObject> DataRestoreObject;
  Asset<GameEvent> onConnectedToWebServer;
  Asset<GameEvent> reLoginIfAlreadyConnected;
  Asset<GameEvent> onUserDataReceived;
  /// Colour name (the player property "ColorInfo") to the colour of that player's name and map marker.
  OrderedMap<std::string, Color> playerColors;
  /// The scene's `playerColors`, for the online screens of every scene.
  static inline OrderedMap<std::string, Color> pColors;

  /// The profile is ready: after a load, and when a new user's first upload is confirmed.
  static inline Event<> UserDataReceived;
  /// A load reply was neither a success nor "no_user".
  static inline Event<> UserDataReceiveFailed;
  /// The information dictionary of the last successful load.
  static inline OrderedMap<std::string, std::string> infos;
  /// The profile in use has been settled with the backend this run.
  static inline bool isCloud = false;
  /// Uploads are allowed: a load reply was handled.
  static inline bool savedInThisSession = false;
  /// UTC ticks of the last upload the server confirmed.
  static inline int64_t LastUserSavedTime = 0;
  /// The last load reply that succeeded, for the services that take their share of it.
  static const GetDataResponse& LastReply() { return lastReply_; }

  /// What a handled load asks the backend for next.
  struct FollowUps {
    bool upload = false;                                    ///< Send the profile ("SET_USER").
    std::optional<std::string> dataBackup;                  ///< Send this profile JSON as a backup ("DATA_BACKUP").
    std::optional<std::vector<std::string>> resetMissions;  ///< Completed missions, for "RESET_MISSIONS".
    std::string clanToFetch;                                ///< Refresh this clan's card ("GET_THIS_CLAN").
  };

  /// Handles a "GET_USER" reply on the device's side. `newAccountLogin` is the sign-in's new-account flag, which a
  /// take of the cloud copy clears.
  static FollowUps HandleUserData(const GetDataResponse& reply, bool& newAccountLogin);
  /// Applies a cloud copy of the profile; false when there is none or it does not read whole, and then nothing of
  /// the local profile changes.
  static bool SyncWithCloud(const std::optional<std::string>& serverDataJson);
  /// Why an upload would be refused now; nothing when it may go.
  static std::optional<std::string> UploadRefusal(bool signedIn);
  /// Handles the reply to an upload: "found" brings the server's copy, "new_user" the confirmation of a first upload.
  static void HandleSaveReply(const Response& reply, const std::optional<std::string>& gameData, int64_t nowTicks);
  /// Whether a pause, `secondsSinceSave` after the last confirmed upload, uploads.
  static bool PauseUploads(double secondsSinceSave) { return secondsSinceSave > 10; }
  /// Whether a finished scene load uploads: never for the loading scene, and only 20 seconds into the run.
  static bool SceneLoadUploads(std::string_view scene, float secondsPlayed);

  /// Fetches the cloud copy ("GET_USER") and merges it; nothing happens until the player is signed in.
  static void LoadUserData();
  /// Uploads the profile ("SET_USER") when `UploadRefusal` allows it. The backend's answer to this upload, which is
  /// rejected when the upload was refused here or not sent.
  static Promise<Response> SaveUserData();
  /// Uploads the profile ahead of a purchase that the backend charges, which takes the gold from the copy it holds.
  static void UploadBeforePurchase() { SaveUserData(); }
  /// Fills the clan mirror from the backend's card of the player's clan.
  static void RefreshClanCard(const std::string& clanId);
  /// Loads once both sign-in and the verified connection are there, whichever comes last. Installed once.
  static void ListenToBackend();

  void OnWake() override { pColors = playerColors; }
  void OnApplicationQuit() override;
  /// Uploads a little after the balances changed.
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;

  /// The fixed state of a new run.
  static void ResetRunState();

 private:
  static void WipeStore();
  static void ApplyBanEnd(const GetDataResponse& reply);
  static void ShowInScene(Ref<SceneObject> PlayerManager::*object);

  static GetDataResponse lastReply_;
  static constexpr double kBalanceUploadDelay = 2;  ///< Seconds after the last change of cash or gold.
  static inline double balanceChangedAt_ = -1;
};

}  // namespace zt
