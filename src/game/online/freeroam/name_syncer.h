#pragma once

#include <array>
#include <string>

#include "engine/scene/component.h"

namespace zt {

class BoolVariable;
class SpriteRenderer;
class WorldText;

/// The name plate over a networked car and its nickname on the main map. It sits on the car's overlay
/// "Serializer(Clone)" and finds its pieces there by name; the arrival of the owner's name fills it.
class NameSyncer : public Component {
 public:
  static constexpr const char* kFramePath = "Sprites/OnlineBackSprites/v2/";
  static constexpr const char* kClubFrame = "Sprites/OnlineBackSprites/v2/vip";
  static constexpr const char* kBadgePath = "Sprites/BadgeSprites/";
  static constexpr float kUnnamedClanIconScale = 0.13f;  ///< A clan icon named "0".
  /// Metres from the lens within which a plate shrinks with its distance, so that it keeps the size on screen that it
  /// has there: a car beside or just ahead of the camera would otherwise hold a plate over half the driving screen.
  static constexpr float kFullSizeDistance = 14;
  /// Metres from the lens within which another car's plate is not drawn: the car beside the own one at a start
  /// stands there, and its plate would hang over the screen's edge and its boxes. The own plate only shrinks.
  static constexpr float kHiddenDistance = 12;

  Ref<WorldText> nameTm;                   ///< cerceve/NameHolder/3dNameText
  Ref<WorldText> clanName;                 ///< cerceve/NameHolder/3dClanName
  Ref<WorldText> numberTm;                 ///< cerceve/NameHolder/number
  Ref<WorldText> mainmapNickname;          ///< mainmap-nickname/NameText
  Ref<SpriteRenderer> gmIcon;              ///< gmIcon
  Ref<SpriteRenderer> badgeIcon;           ///< cerceve/badgeIcon
  Ref<SpriteRenderer> clanIcon;            ///< cerceve/NameHolder/3dClanName/clanIcon
  Ref<SpriteRenderer> cerceve;             ///< The plate's frame; its place and scale carry the whole plate.
  Ref<SpriteRenderer> gclubIcon;           ///< gclubicon
  Asset<BoolVariable> nameCheck;           ///< "Data/Variables/nameTextCheck": whether names are shown.
  std::array<Ref<SpriteRenderer>, 4> spr;  ///< cerceve/NameHolder/top0..top3, tinted with the room colour.

  /// Colour, number, frame, placement, badge and clan of the plate, from the room player with that actor number.
  void SetNameHolders(int actorNumber);
  /// A race's plate: the name, shown also where the room gives no colours, and what `SetNameHolders` finds.
  void ShowRacerName(const std::string& name, int actorNumber);
  void OpenGmIcon();
  /// Shows the club icon and puts the plate in the club frame.
  void OpenGclubIcon();
  /// Shows the names of every registered car, or clears them, as the names setting says.
  void OpenCloseNames();
  /// Shows or hides this plate.
  void OpenCloseMyTitle(bool show);
  /// How far the own plate's drawing order stands below the others': it floats over the road ahead, nearest to the
  /// lens, and would otherwise hide the plates of the cars in front.
  static constexpr int kOwnPlateOrder = -10;
  /// Draws this plate, the own car's, before every other car's plate, and fades it while it stands over one of
  /// them on the screen.
  void DrawUnderOthers();
  /// The own plate's opacity while it stands over another car's plate, and its fade's pace in opacity a second.
  static constexpr float kOwnPlateOverOthers = 0.15f;
  static constexpr float kOwnPlateFadePace = 4.0f;
  /// The own plate's opacity now: 1 unless it stands over another car's plate.
  float OwnPlateOpacity() const { return opacity_; }
  /// Flips the setting that shows the own plate (`Database::ShowOnlineHolder`) and applies it to the plate of `car`,
  /// the own car. Gives the new setting.
  static bool ChangeMyTitle(SceneObject& car);

 protected:
  void OnWake() override;
  void OnLateUpdate() override;

 private:
  void PlaceFor(const std::string& carId);
  /// Whether this plate's frame, as the main camera shows it, overlaps another car's plate.
  bool CoversAnotherPlate() const;
  void SetOpacity(float opacity);

  /// Keeps the plate's size on screen near the lens, and hides another car's plate right beside it.
  void ScaleForDistance();

  bool own_ = false;
  float opacity_ = 1;
  float fullScale_ = 0;  ///< The plate's scale for its car, at `kFullSizeDistance` and beyond.
};

}  // namespace zt
