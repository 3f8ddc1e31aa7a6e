/*
 * Builds the username form with its notices and turns the top bar's Profile object into the entry
 * to the player's own profile. The parts are joined by events looked up by path: the form holds
 * the event for a changed name and the one for missing gold, and listeners set up here answer them
 * by updating the label or showing the notice. The screens are built once, start hidden, and are
 * shown by moving them to the front and activating them.
 */
#include "content/social/profile_screens.h"

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/social/profile_openers.h"
#include "game/social/username_changer.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

namespace {

using namespace kit::parts;

constexpr const char* kNotEnoughGoldEvent = "Events/Menu/usernameNotEnoughGold";
constexpr int kLongestTyped = 24;  ///< The form takes a little more than the backend allows, which says so.

// Registers the event on first use and just loads it afterwards, so the side that raises it and
// the side that listens can ask in either order. Both must use the same path to meet.
Asset<GameEvent> SharedEvent(const char* path) {
  if (!Resources::Exists<GameEvent>(path)) Resources::Register<GameEvent>(path, [] { return MakeAsset<GameEvent>(); });
  return Resources::Load<GameEvent>(path);
}

/// A price line of the form: the free first change, or the gold that a later one costs.
Ref<SceneObject> ChargeLine(SceneObject& parent, const char* name, std::string_view text, Color color) {
  kit::Node line = kit::Label(parent, text, kit::metrics::kBodySize, color);
  line.object.SetName(name);
  line.Height(48);
  return line.object;
}

void AddUsernamePanel(MainMenu& menu) {
  kit::ModalNode panel = kit::Modal(menu.screens, "UsernamePanel", "CHANGE NAME", {1000, 640});
  UsernameChanger& changer = panel.root.Add<UsernameChanger>();
  changer.onNicknameChange = SharedEvent(kNicknameChangedEvent);
  changer.notEnoughMoney = SharedEvent(kNotEnoughGoldEvent);

  kit::Node form = kit::Group(panel, "actionPanel", kit::Flow::Column, 16);
  form.Grow();
  changer.actionPanel = form.object;
  kit::Label(form, "Up to 15 characters. Other players see it in rooms, lists and chats.", kit::metrics::kSmallSize,
             kit::palette::kTextMuted)
      .Height(48);
  changer.input = Field(form, "NameInput", "New name", kLongestTyped);
  changer.firstCharge = ChargeLine(form, "FirstCharge", "Your first change is free.", kit::palette::kGood);
  // The 500 here and in the notice below is plain text and sets no price, so both must be kept in
  // step with what a change really costs.
  changer.defaultCharge = ChargeLine(form, "DefaultCharge", "A change costs 500 gold.", kit::palette::kGold);
  kit::Node result = kit::Label(form, "", kit::metrics::kBodySize, kit::palette::kAccent);
  result.Height(56);
  if (Ref<LangText> lang = result.object.Get<LangText>()) lang->checkForCache = false;
  changer.result = result.object.Get<Text>();
  kit::Spacer(form).Grow();
  kit::ButtonNode save = kit::Button(form, "SAVE", kit::Primary, kit::icons::kCheck);
  save.Height(kit::metrics::kButtonHeight);
  save.OnClick(changer, &UsernameChanger::ChangeUsername);
  changer.saveButton = save.object;
  // Submitting the input field takes the same path as the SAVE button, so checks on the name
  // belong in ChangeUsername and not in either control.
  changer.input->onSubmit.Bind(changer, &UsernameChanger::ChangeUsername);

  kit::Node banned = kit::Group(panel, "banPanel", kit::Flow::Column, 16);
  banned.Grow();
  kit::Label(banned, "Your account is banned: its name cannot be changed now.", kit::metrics::kBodySize,
             kit::palette::kDanger);
  // The ban text and the form are siblings that both grow to fill the panel. The form starts
  // visible and this one hidden; showing both would split the space.
  banned.object.SetActive(false);
  changer.banPanel = banned.object;

  kit::ModalNode poor = kit::Modal(menu.screens, "UsernameNotEnoughGold", "NOT ENOUGH GOLD", {820, 400});
  kit::Label(poor, "A new name costs 500 gold.", kit::metrics::kBodySize, kit::palette::kTextMuted).Grow();
  Ref<SceneObject> poorRoot = poor.root;
  kit::Button(poor, "OK", kit::Primary).OnClick([poorRoot] { poorRoot->SetActive(false); });
  // The listener sits on an object of its own, because the notice it opens starts out inactive.
  GameEventListener& shows = menu.scene.Add("UsernameNotEnoughGoldListener").Add<GameEventListener>();
  shows.Event = changer.notEnoughMoney;
  shows.Response.Bind([poorRoot] {
    // The handler belongs to another object than the notice, so it checks that the notice still
    // exists before using it.
    if (!poorRoot) return;
    poorRoot->MoveToLastSibling();
    poorRoot->SetActive(true);
  });
  poor.root.SetActive(false);
  panel.root.SetActive(false);
}

/// The top bar's icon opens the own profile; its name follows a change at once.
void AddOwnProfileEntry(MainMenu& menu) {
  Ref<SceneObject> profile = menu.canvas.FindDescendant("Profile");
  // Without a Profile object nothing below is set up, including the WhoIsThis object for other
  // players' profiles.
  if (!profile) return;
  MyProfileHandler& handler = profile->Add<MyProfileHandler>();
  // Other players' profiles, from the lists that name them, open over the screen that asked.
  menu.scene.Add("WhoIsThis").Add<whoIsThis>().parent = menu.screens;
  handler.loginPanel = menu.canvas.FindDescendant("NoInternetPanel");
  // "ProfileIcon" is the picture that the icon shop adds to the top bar. If it is not there yet
  // when this runs, the profile gets its handler but no button to open it.
  if (Ref<SceneObject> icon = profile->FindDescendant("ProfileIcon")) {
    Button& open = icon->Add<Button>();
    // The icon is built with raycastTarget off, so it must be turned on here or the button would
    // receive no clicks.
    if (Ref<Image> picture = icon->Get<Image>()) picture->raycastTarget = true;
    StyleStates(open);
    open.onClick.Bind(handler, &MyProfileHandler::OpenProfile);
  }
  if (Ref<SceneObject> name = profile->FindDescendant("Username")) {
    NicnameChanger& label = name->Add<NicnameChanger>();
    GameEventListener& renamed = name->Add<GameEventListener>();
    renamed.Event = SharedEvent(kNicknameChangedEvent);
    renamed.Response.Bind(label, &NicnameChanger::ChangeNickNameListener);
  }
}

}  // namespace

void OpenUsernamePanel() {
  // The form is normally inactive, so the search has to include inactive objects. If no form has
  // been built, the call does nothing.
  Ref<UsernameChanger> form = FindComponent<UsernameChanger>(Inactive::Include);
  if (!form) return;
  form->Object().MoveToLastSibling();
  form->Object().SetActive(true);
}

void AddProfileScreens() {
  // Registers the event at once, before any menu is built, so that other code can already load it
  // by its path.
  SharedEvent(kNicknameChangedEvent);
  AddMainMenuFeature("ProfileScreens", [](MainMenu& menu) {
    AddUsernamePanel(menu);
    AddOwnProfileEntry(menu);
  });
}

}  // namespace zt
