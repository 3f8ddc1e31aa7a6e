/*
 * Opens and closes the clan panel, switches its tabs, and holds the drawing helpers that other
 * clan screens share for emblems, literal texts and countries. Whether the player is in a clan is
 * read each time from the clan id in ExternalDatabase, so code that changes membership must store
 * the new id before asking for a tab or a refresh. Messages for the player go through a popup that
 * is found by its instance.
 */
#include "game/social/clan_system_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/socket_manager.h"
#include "game/core/language_handler.h"
#include "game/core/language_table.h"
#include "game/core/resource_handler.h"
#include "game/data/constants.h"
#include "game/data/external_database.h"
#include "game/social/clan_lists.h"
#include "game/social/clan_profile.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

Asset<Sprite> ClanEmblem(int number) { return ClanEmblem(std::to_string(number)); }
Asset<Sprite> ClanEmblem(const std::string& number) { return ResourceHandler::Get<Sprite>(RT::ClanIcons, number); }

// Fewer than three channels give white. Each channel is clamped, so 1.5, 0.2, -1 becomes 1, 0.2,
// 0; alpha is fixed at 1 and a fourth value is ignored.
Color ClanTint(const std::vector<float>& color) {
  if (color.size() < 3) return Color{1, 1, 1, 1};
  const auto channel = [&](size_t i) { return std::clamp(color[i], 0.0f, 1.0f); };
  return Color{channel(0), channel(1), channel(2), 1};
}

void ShowClanEmblem(const Ref<Image>& image, int number, const std::vector<float>& color, bool tint) {
  if (!image) return;
  image->sprite = ClanEmblem(number);
  // White is written when no tint is wanted, so a reused image does not keep an earlier clan's
  // colour.
  image->color = tint ? ClanTint(color) : Color{1, 1, 1, 1};
}

void ShowLiteral(const Ref<Text>& text, const std::string& value) {
  if (!text) return;
  // Names and descriptions are written by players: markup in them is shown as typed, and the
  // label's LangText is told to leave them alone.
  text->richText = false;
  text->text = value;
  if (Ref<LangText> lang = text->Object().Get<LangText>()) lang->ignore = true;
}

std::string CountryInLanguage(std::string_view country) {
  // Only names from the known country list are translated, so other text that happens to match a
  // table row stays as written.
  const bool ours = std::ranges::find(Constants::CountryNames, country) != Constants::CountryNames.end();
  LanguageHandler::EnsureLoaded();
  // Most names have no row; looking them up would note them as texts that lack one.
  if (!ours || !LanguageTable::Shared().Find(country)) return std::string(country);
  return LanguageHandler::GetString(country);
}

void ShowCountry(const Ref<Text>& text, const std::string& country) { ShowLiteral(text, CountryInLanguage(country)); }

// ---- ClanSystemController

void ClanSystemController::OnStart() {
  API::OnReplyClanApplication.RemoveAll(this);
  API::OnReplyClanApplication.Add(this, &ClanSystemController::OnReplyClanApplication);
}

void ClanSystemController::OpenClanPanel() {
  // Without a connection the login panel opens and no request is sent. With one, the session is
  // checked first, and an unsuccessful answer leads to the login panel as well.
  if (!OVSocketManager::alreadyConnected) {
    if (loginPanel) loginPanel->SetActive(true);
    return;
  }
  API::EmitCheckSession(Request())
      .Then(this,
            [this](const Response& answer) {
              if (!answer.Success()) {
                if (loginPanel) loginPanel->SetActive(true);
                return;
              }
              if (clubBackground) clubBackground->SetActive(true);
              // Asking for the creation tab suits both cases, since ChagePanel redirects a player
              // who has a clan.
              ChagePanel(static_cast<int>(ClubPanelSelection::create));
              if (content) content->SetActive(true);
            })
      .Catch([](const std::exception& error) { Log::Info("The clan panel was not opened: {}", error.what()); });
}

void ClanSystemController::CloseClanPanel() {
  // The current tab is remembered and its panel left on, so reopening on the same tab needs no
  // switching.
  if (clubBackground) clubBackground->SetActive(false);
  if (content) content->SetActive(false);
}

// Shows one of the two main objects and hides the other; a tab missing from the map is skipped.
void ClanSystemController::ShowMainObjects(bool inClan) {
  const auto show = [this](ClubPanelSelection tab, bool shown) {
    const auto found = panels.find(tab);
    if (found != panels.end() && found->second.MainGameObject) found->second.MainGameObject->SetActive(shown);
  };
  show(ClubPanelSelection::create, !inClan);
  show(ClubPanelSelection::ownClan, inClan);
}

void ClanSystemController::ChagePanel(int typeNum) {
  const bool inClan = !ExternalDatabase::Instance().clanId().empty();
  ShowMainObjects(inClan);
  CloseAllPanels();
  // The two tabs exclude each other: the own clan's tab without a clan turns into 0, and the
  // creation tab with one turns into 1.
  if (!inClan && typeNum == static_cast<int>(ClubPanelSelection::ownClan)) typeNum = 0;
  if (inClan && typeNum == static_cast<int>(ClubPanelSelection::create)) typeNum = 1;
  // Comes after the main objects and layouts are handled, so choosing the current tab again still
  // closes open layouts.
  if (typeNum == currentType) return;
  currentType = typeNum;
  // Every tab off, then the chosen one on: tabs may share their parts.
  for (auto it = panels.begin(); it != panels.end(); ++it) {
    const ClubPanelTextGameObject& tab = it->second;
    if (tab.txt) tab.txt->color = normalTextColor;
    if (tab.selected) tab.selected->SetActive(false);
    if (tab.Panel) tab.Panel->SetActive(false);
  }
  const auto chosen = panels.find(static_cast<ClubPanelSelection>(typeNum));
  // An unknown number leaves every tab off.
  if (chosen == panels.end()) return;
  const ClubPanelTextGameObject& tab = chosen->second;
  if (tab.txt) tab.txt->color = selectedTextColor;
  if (tab.selected) tab.selected->SetActive(true);
  if (tab.Panel) tab.Panel->SetActive(true);
}

// Reloads the lists that fit the player's membership but does not change the tab.
void ClanSystemController::RefeshUI() {
  const bool inClan = !ExternalDatabase::Instance().clanId().empty();
  if (inClan) {
    if (clanProfile) clanProfile->ShowClanProfile();
  } else {
    if (clanSeacrh) clanSeacrh->GetRandomClans();
    if (clanRequest) clanRequest->GetClanRequest();
  }
  ShowMainObjects(inClan);
}

void ClanSystemController::CloseAllPanels() {
  for (const Ref<SceneObject>& layout : closingLayouts) {
    if (layout) layout->SetActive(false);
  }
}

void ClanSystemController::OnReplyClanApplication(const OnReplyClanApplicationResponse& reply) {
  // Id and rank are stored first, because RefeshUI chooses what to load by the id.
  ExternalDatabase::Instance().SetClanId(reply.clanId);
  ExternalDatabase::Instance().SetClanRank(clan_rank::kMember);
  Log::Info("The clan {} accepted the application", reply.clanId);
  RefeshUI();
}

// ---- ClanPopupManager

void ClanPopupManager::ShowInfoPopup(const std::string& info) {
  if (infoText) {
    infoText->richText = false;
    infoText->text = info;
    if (Ref<LangText> lang = infoText->Object().Get<LangText>()) {
      // Undoes what ShowLiteral sets: a popup message is not marked to be ignored by its LangText.
      lang->ignore = false;
      lang->Test();
    }
  }
  Log::Info("Clan popup: {}", info);
  if (inpfoPopup) inpfoPopup->SetActive(true);
}

// With no popup in the scene the message is dropped.
void ClanPopupManager::Show(const std::string& info) {
  if (Ref<ClanPopupManager> popup = Instance()) popup->ShowInfoPopup(info);
}

}  // namespace zt
