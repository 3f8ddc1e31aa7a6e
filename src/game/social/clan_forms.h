#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class Dropdown;
class InputField;

/// What the clan forms cost, in gold.
namespace clan_prices {
inline constexpr int kCreate = 3500;
inline constexpr int kRename = 250;
inline constexpr int kEmblem = 300;
}  // namespace clan_prices

/// Whether a clan name, trimmed, has 1 to 20 characters as the game counts them (UTF-16 units).
int ClanNameLength(std::string_view name);

/// The creation form: a name, 3500 gold once the backend accepted it.
class CreateClan : public Component {
 public:
  Ref<InputField> clanName;

  void SendCreateClan();
};

/// The rename form: 250 gold once the backend accepted the new name.
class ClanNameChanger : public Component {
 public:
  Ref<InputField> input;

  void SaveName();

 protected:
  void OnEnable() override;
};

/// The settings form: description, country and visibility, and the purchases of the visibility option and of a
/// larger member limit.
class ClanSettings : public Component {
 public:
  Ref<Dropdown> countries;
  Ref<InputField> description;
  Ref<SceneObject> boostTo40;
  Ref<SceneObject> boostTo50;
  Ref<SceneObject> boostPrivate;
  Ref<SceneObject> privateSettings;  ///< The visibility toggle's group.
  Ref<SceneObject> isPrivateTick;    ///< Shown while the clan is hidden.
  int boostTo40Price = 500;
  int boostTo50Price = 1000;
  int boostPrivatePrice = 500;
  bool hasPrivate = false;
  bool isVisible = true;
  int maxPlayer = 30;

  void SetCountries();
  void GetCurrentValues();
  void SaveClanStettings();
  void PriavteClan();
  void BoostPrivate();
  void BoostMemmberCount(int level);
  /// The country picked, as the backend keeps it: the name of `Constants::CountryNames`.
  std::string SelectedCountry() const;

 protected:
  void OnWake() override { SetCountries(); }
  void OnEnable() override { GetCurrentValues(); }

 private:
  void UINormalize();
};

}  // namespace zt
