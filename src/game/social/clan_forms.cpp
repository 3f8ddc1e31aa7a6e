/*
 * Checks and sends the forms that create, rename and configure a clan. The purchases share one
 * path: the gold is compared with the price, PlayerManager::UploadBeforePurchase runs, the request
 * goes out, and the price is taken only when the backend accepts. Accepted purchases are also
 * written to ExternalDatabase, the local mirror of the clan. The settings form works on its own
 * copies of the visibility, the option and the member limit, which it reloads from that mirror
 * whenever it is enabled.
 */
#include "game/social/clan_forms.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "game/backend/api.h"
#include "game/data/constants.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/player_manager.h"
#include "game/social/clan_system_controller.h"

namespace zt {

namespace {

constexpr int kLongestName = 20;

void Popup(const std::string& text) { ClanPopupManager::Show(text); }

// A missing field reads as empty text, so the forms' checks for blank input stop it too.
std::string Typed(const Ref<InputField>& field) { return field ? field->GetText() : std::string(); }

}  // namespace

int ClanNameLength(std::string_view name) {
  int units = 0;
  // Code points above 0xFFFF take two UTF-16 units. Three plain letters and one such emoji give 3
  // + 2 = 5, and ten such emoji already reach the limit of 20. Spaces around the name are not
  // counted.
  for (const char32_t point : DecodeUtf8(Trim(name))) units += point > 0xFFFF ? 2 : 1;
  return units;
}

// ---- CreateClan

void CreateClan::SendCreateClan() {
  const std::string typed = Typed(clanName);
  // The checks run in this order and the first that fails shows its popup, so nothing is sent for
  // a blank name, too little gold or a name that is too long.
  if (Trim(typed).empty()) return Popup("Clan name can't be empty!");
  if (Database::Instance().Gold() < clan_prices::kCreate) return Popup("You have not enough money for creating clan!");
  if (ClanNameLength(typed) > kLongestName) return Popup("Clan name can't exceed 20 characters!");
  PlayerManager::UploadBeforePurchase();
  API::EmitCreateClan(CreateClanRequest(typed))
      .Then(this,
            [](const CreateClanResponse& answer) {
              std::string text;
              if (answer.Success()) {
                // The code is read together with the success flag: 2 means a name in use when the
                // answer succeeded, but an unknown error when it did not. Only success with code 0
                // costs gold.
                if (answer.code == 0) {
                  Database& profile = Database::Instance();
                  profile.SetGold(profile.Gold() - clan_prices::kCreate);
                  // Saved after the gold is lowered, so that the saved profile holds the balance
                  // after the purchase.
                  profile.Save(true);
                  PlayerManager::SaveUserData();
                  ExternalDatabase::Instance().SetClanInfos(answer.clan);
                  // Its maker leads it: his rank decides what the other screens offer him before his clan's own
                  // screen has fetched it.
                  ExternalDatabase::Instance().SetClanRank(clan_rank::kLeader);
                  // The maker sees his clan at once, not the list of clans that he looked through before it.
                  if (Ref<ClanSystemController> controller = ClanSystemController::Instance()) {
                    controller->ChagePanel(static_cast<int>(ClubPanelSelection::ownClan));
                  }
                  text = "Clan has been succesfully created!";
                } else if (answer.code == 2) {
                  text = "The name you specified is already being used.";
                }
              } else if (answer.code == 1) {
                text = "Clan name can't exceed 20 characters.";
              } else if (answer.code == 2) {
                text = "Unknown error.";
              }
              Popup(text);
            })
      .Catch([](const std::exception& error) { Log::Info("The clan was not created: {}", error.what()); });
}

// ---- ClanNameChanger

void ClanNameChanger::OnEnable() {
  // Clears what was typed the last time the form was open.
  if (input) input->SetText("");
}

void ClanNameChanger::SaveName() {
  // Trimmed once here: the same text is checked, sent and later written to the mirror.
  const std::string name(Trim(Typed(input)));
  if (name.empty()) return Popup("Clan name can't be empty!");
  if (Database::Instance().Gold() < clan_prices::kRename) return Popup("You have not enough money for creating clan!");
  if (ClanNameLength(name) > kLongestName) return Popup("Clan name can't exceed 20 characters!");
  ChangeClanName request;
  request.clanId = ExternalDatabase::Instance().clanId();
  request.clanName = name;
  PlayerManager::UploadBeforePurchase();
  API::EmitChangeClanName(request)
      .Then([name](const Response& answer) {
        // A refusal shows the backend's own description and leaves the gold and the old name
        // alone.
        if (!answer.Success()) return Popup(answer.description);
        Database& profile = Database::Instance();
        profile.SetGold(profile.Gold() - clan_prices::kRename);
        ExternalDatabase::Instance().SetClanName(name);
      })
      .Catch([](const std::exception& error) { Log::Info("The clan was not renamed: {}", error.what()); });
  // The form closes without waiting for the answer, which is why the handler holds a copy of the
  // name and not the form.
  Object().SetActive(false);
}

// ---- ClanSettings

void ClanSettings::SetCountries() {
  // Filled only while empty. Adding the names a second time would break the rule that option i
  // stands for CountryNames[i].
  if (!countries || !countries->Options().empty()) return;
  // Shown in the player's language where the table has the name; stored as the name itself, by its place.
  std::vector<std::string> names;
  for (const std::string_view name : Constants::CountryNames) names.push_back(CountryInLanguage(name));
  countries->AddOptions(names);
}

std::string ClanSettings::SelectedCountry() const {
  // With no option picked, or one outside the table, the first country of the table is returned.
  // The value is looked up by place and not by the option's text, because that text may be
  // translated.
  if (!countries || countries->Value() < 0 || countries->Value() >= static_cast<int>(Constants::CountryNames.size())) {
    return std::string(Constants::CountryNames.front());
  }
  return std::string(Constants::CountryNames.at(countries->Value()));
}

void ClanSettings::GetCurrentValues() {
  const ExternalDatabase& mirror = ExternalDatabase::Instance();
  if (description) description->SetText(mirror.clanDescription());
  if (countries) {
    const std::string country = mirror.clanCountry();
    const auto found = std::ranges::find(Constants::CountryNames, country);
    // A place in the table is a valid option only if the dropdown holds the full list, hence the
    // comparison of sizes. A country that is not in the table gives -1, no selection.
    const bool listed = found != Constants::CountryNames.end() && countries->Options().size() == Constants::CountryNames.size();
    countries->SetValueWithoutNotify(listed ? static_cast<int>(found - Constants::CountryNames.begin()) : -1);
  }
  hasPrivate = mirror.clanHasPrivate();
  isVisible = mirror.clanVisibility();
  maxPlayer = mirror.clanMaxCount();
  UINormalize();
}

// Brings the buttons in line with hasPrivate, isVisible and maxPlayer, so it has to run after
// those change. A limit of 30 offers the boost to 40, a limit of 40 the boost to 50, and a limit
// of 50 neither.
void ClanSettings::UINormalize() {
  if (hasPrivate) {
    if (boostPrivate) boostPrivate->SetActive(false);
    if (privateSettings) privateSettings->SetActive(true);
    if (isPrivateTick) isPrivateTick->SetActive(!isVisible);
  }
  if (boostTo40) boostTo40->SetActive(maxPlayer != 50 && maxPlayer != 40);
  if (boostTo50) boostTo50->SetActive(maxPlayer == 40);
}

void ClanSettings::SaveClanStettings() {
  const std::string typed = Typed(description);
  // The description must hold more than spaces, but it is sent as typed.
  if (Trim(typed).empty()) return Popup("Clan Description can't be empty!");
  ChangeClanProperty request;
  request.clanId = ExternalDatabase::Instance().clanId();
  request.clanDescription = typed;
  request.clanLocation = SelectedCountry();
  request.clanVisibility = isVisible;
  request.clanHasprivate = hasPrivate;
  API::EmitSaveClanSettings(request)
      .Then(this,
            [](const Response& answer) {
              if (answer.Success() && answer.code == 0) Popup("Successfully changed clan Settings!");
            })
      .Catch([](const std::exception& error) { Log::Info("The clan settings were not saved: {}", error.what()); });
}

void ClanSettings::PriavteClan() {
  // Changes only the form; the backend learns of it with the next settings request. The tick marks
  // a hidden clan, so it is the opposite of isVisible.
  isVisible = !isVisible;
  if (isPrivateTick) isPrivateTick->SetActive(!isVisible);
}

void ClanSettings::BoostPrivate() {
  if (Database::Instance().Gold() < boostPrivatePrice) {
    return Popup("You don't have enough gold to unlock account visibility option!");
  }
  const ExternalDatabase& mirror = ExternalDatabase::Instance();
  // The option is bought through the ordinary settings request with clanHasprivate set, so the
  // other settings travel along: the description from the field, the country from the mirror and
  // not from the dropdown.
  ChangeClanProperty request;
  request.clanId = mirror.clanId();
  request.clanDescription = Typed(description);
  request.clanLocation = mirror.clanCountry();
  request.clanVisibility = isVisible;
  request.clanHasprivate = true;
  PlayerManager::UploadBeforePurchase();
  API::EmitSaveClanSettings(request)
      .Then(this,
            [this](const Response& answer) {
              if (!answer.Success() || answer.code != 0) return;
              Database& profile = Database::Instance();
              profile.SetGold(profile.Gold() - boostPrivatePrice);
              // Set before UINormalize, which then swaps the purchase button for the visibility
              // toggle.
              hasPrivate = true;
              // The mirror learns of the purchase at once, so that a save before the next refresh keeps it.
              ExternalDatabase::Instance().SetClanHasPrivate(true);
              UINormalize();
              Popup("Now that you have visibility option unlocked, you can hide your clan from other players!");
            })
      .Catch([](const std::exception& error) { Log::Info("The option was not bought: {}", error.what()); });
}

void ClanSettings::BoostMemmberCount(int level) {
  // Level 1 is the boost to 40 and any other level the boost to 50. With the default prices, level
  // 1 costs 500 and level 2 costs 1000.
  const int price = level == 1 ? boostTo40Price : boostTo50Price;
  const int limit = level == 1 ? 40 : 50;
  if (Database::Instance().Gold() < price) {
    return Popup("You don't have enough gold for boost max clan member count!");
  }
  BoostClanRequest request;
  request.level = level;
  PlayerManager::UploadBeforePurchase();
  API::EmitBoostClan(request)
      .Then(this,
            [this, price, limit](const Response& answer) {
              if (!answer.Success()) return;
              Database& profile = Database::Instance();
              profile.SetGold(profile.Gold() - price);
              Popup("Now your clan max player count is " + std::to_string(limit) + " !");
              ExternalDatabase::Instance().SetClanMaxCount(limit);
              // The new limit has to be stored before UINormalize picks the next offer: after a
              // boost to 40 it hides that button and shows the one to 50.
              maxPlayer = limit;
              UINormalize();
            })
      .Catch([](const std::exception& error) { Log::Info("The limit was not raised: {}", error.what()); });
}

}  // namespace zt
