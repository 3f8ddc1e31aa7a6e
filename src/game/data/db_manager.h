#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/core/game_event.h"
#include "game/core/serialized_dictionary.h"

namespace zt {

class ApplicationKit;
class Button;
class Routine;
class SceneObject;

/// A social page's button: the button, the reward marker hidden once claimed, its badge and the page.
struct ButtonGameObject {
  Ref<Button> but;
  Ref<SceneObject> obj;
  Ref<SceneObject> notf;
  std::string url;
};
using StringButtonDictionary = VeskaSerializedDictionary<std::string, ButtonGameObject>;

/// Small profile features with rules of their own: the one-time rewards for following the game's social pages, the
/// two gift cars the backend may grant at sign-in, the support contact and a few counters.
class DBManager : public Component {
 public:
  static Ref<DBManager> instance;

  int reward = 3500;  ///< Cash per social page.
  Ref<SceneObject> getRewardNotification;
  StringButtonDictionary socialButtons;
  Asset<GameEvent> basicButtonSound;
  Ref<ApplicationKit> appKit;

  /// Rebuilds the social buttons from the claimed list.
  void RewardCheck();
  /// Claims the reward of a social page, a few seconds after its page was opened.
  void SocialButton(std::string key);
  /// Grants (true) or takes back (false) a gift car.
  void FreeGiftCar(bool isFree) { GiftCar("sonata", "2020", isFree); }
  void FreeGiftCar2021(bool isFree) { GiftCar("xtrail", "2021", isFree); }
  /// Opens the support desk's page, or a mail to the support address.
  void SendEmail();
  /// Adds `value` to the counter under `key`.
  static OrderedMap<std::string, int>& ChangeDictionaryValue(OrderedMap<std::string, int>& dict, const std::string& key,
                                                             int value);
  /// Spaces as "%20", never "+".
  static std::string MyEscapeURL(std::string_view text);
  /// The link `SendEmail` opens, for the information dictionary `infos`.
  static std::string SupportLink(const OrderedMap<std::string, std::string>& infos);

  void OpenAllLevels();
  void GiveGold(int amount);

  /// Raised when a gift car was granted, with its id, for the gift popup.
  static inline Event<const std::string&> giftCarGranted;

 protected:
  void OnStart() override;
  void OnApplicationPause(bool paused) override;

 private:
  void GiftCar(const std::string& id, std::string_view year, bool isFree);
  void OpenLink(const ButtonGameObject& buttons);
  Routine Claim(std::string key);
  bool AllClaimed() const;
};

}  // namespace zt
