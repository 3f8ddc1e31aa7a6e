#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class ClanProfile;
class ClanRequest;
class ClanSearch;
class Image;
class Text;
struct OnReplyClanApplicationResponse;
struct Sprite;

/// The tabs of the clan panel.
enum class ClubPanelSelection { create = 0, ownClan = 1, rankings = 2, gift = 3 };

/// One tab of the clan panel: its caption, highlight, content and main object.
struct ClubPanelTextGameObject {
  Ref<Text> txt;
  Ref<SceneObject> selected;
  Ref<SceneObject> Panel;
  /// For the creation and own-clan tabs, shown only while the tab fits the player's membership.
  Ref<SceneObject> MainGameObject;
};

/// The four tabs of the clan panel.
using ClubPanelTextButtonPropertyDict = OrderedMap<ClubPanelSelection, ClubPanelTextGameObject>;

/// The emblem of a clan by its number; emblem 0 is a clan's before one was chosen.
Asset<Sprite> ClanEmblem(int number);
Asset<Sprite> ClanEmblem(const std::string& number);
/// A clan's colour as a tint: red, green and blue in 0..1 (larger values clamp), alpha 1; white when it has none.
Color ClanTint(const std::vector<float>& color);
/// Puts a clan's emblem on an image, tinted with its colour or, without `tint`, in the sprite's own colours.
void ShowClanEmblem(const Ref<Image>& image, int number, const std::vector<float>& color, bool tint = true);
/// Shows a player's text as it was written, never as markup.
void ShowLiteral(const Ref<Text>& text, const std::string& value);
/// A country of `Constants::CountryNames` in the player's language where the language table has it
/// ("International"); any other name as it stands.
std::string CountryInLanguage(std::string_view country);
/// Shows a clan's country: one of the game's own names in the player's language, any other text as it was written.
void ShowCountry(const Ref<Text>& text, const std::string& country);

/// The clan panel of the main menu: which tab it shows depends only on whether the clan mirror holds a clan.
class ClanSystemController : public SingletonBehaviour<ClanSystemController> {
 public:
  Ref<SceneObject> content;
  Ref<ClanSearch> clanSeacrh;
  Ref<ClanRequest> clanRequest;
  Ref<ClanProfile> clanProfile;
  Ref<SceneObject> loginPanel;  ///< Shown when the backend session is missing.
  Ref<SceneObject> clubBackground;
  Color normalTextColor = Color::Hex(0xA9B1BE);
  Color selectedTextColor = Color::Hex(0xFFB020);
  std::vector<Ref<SceneObject>> closingLayouts;  ///< Sub-panels closed whenever the tab changes.
  ClubPanelTextButtonPropertyDict panels;
  int currentType = 3;  ///< Starts at the gift tab, so that the first change always applies.

  void OpenClanPanel();
  void CloseClanPanel();
  void ChagePanel(int typeNum);
  void RefeshUI();
  void CloseAllPanels();
  void OnReplyClanApplication(const OnReplyClanApplicationResponse& reply);

 protected:
  void OnStart() override;

 private:
  /// Shows the creation or the own-clan main object, as the player's membership asks.
  void ShowMainObjects(bool inClan);
};

/// The clan screens' message popup.
class ClanPopupManager : public SingletonBehaviour<ClanPopupManager> {
 public:
  Ref<SceneObject> inpfoPopup;
  Ref<Text> infoText;

  /// Shows an English text in the player's language; a text with no translation shows as it is.
  void ShowInfoPopup(const std::string& info);
  /// Through the popup of the scene, when there is one.
  static void Show(const std::string& info);
};

}  // namespace zt
