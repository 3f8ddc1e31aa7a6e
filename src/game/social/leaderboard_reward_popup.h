#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/singleton.h"
#include "game/progression/hediye.h"

namespace zt {

class Image;
class Text;
struct Response;
template <class T>
class Promise;

/// Claims a leaderboard prize shown by `popup`: once the backend accepts the claim, pays `prize` once, keeps and
/// uploads the profile, forgets the prize that `waiting` held and closes the popup. A refusal leaves the popup open
/// for another try. `name` says which prize in the log ("weekly prize").
void ClaimPrize(Component& popup, const Promise<Response>& claim, const Gift& gift, const Hediye& prize,
                std::optional<Gift>& waiting, std::string_view name);

/// The weekly leaderboard's prize: the player's last-week place and what it won, paid once the backend agrees to
/// the claim. The profile load offers it whenever its answer carries one.
class LeaderboardRewardPopup : public SingletonBehaviour<LeaderboardRewardPopup> {
 public:
  Ref<Text> titleTxt;
  Ref<Text> amountTxt;
  Ref<Image> cashIcon;
  Ref<Image> goldIcon;
  Ref<Image> carIcon;
  Gift gift;
  Hediye hediye;

  /// Shows a prize that the profile load brought, now or when the popup is first there.
  static void Offer(const Gift& prize);
  void Claim();

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  void Show(const Gift& prize);
  static inline std::optional<Gift> waiting_;
};

}  // namespace zt
