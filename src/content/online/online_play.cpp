#include "content/online/online_play.h"

#include "content/cars/player_car.h"
#include "content/driving/driving_hud.h"
#include "content/driving/skid_marks.h"
#include "content/driving/target_indicators.h"
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "content/online/car_sale_point.h"
#include "content/online/city_missions.h"
#include "content/online/drag_race.h"
#include "content/online/drift_missions.h"
#include "content/online/guilty_car_quest.h"
#include "content/online/map_change.h"
#include "content/online/meeting_cards.h"
#include "content/online/mode_buttons.h"
#include "content/online/online_garage.h"
#include "content/online/parking_meeting.h"
#include "content/online/pickups.h"
#include "content/online/quest_areas.h"
#include "content/online/queue_menu.h"
#include "content/online/room_chat.h"
#include "content/online/room_hud.h"
#include "content/online/room_lobby.h"
#include "content/online/room_options.h"
#include "content/online/room_settings_panel.h"
#include "content/online/shop_panels.h"
#include "content/online/speed_traps.h"
#include "content/online/street_race.h"
#include "content/online/traffic_meeting.h"
#include "content/online/waiting_ring.h"
#include "content/photo/phone.h"
#include "content/photo/photo_mode.h"
#include "content/social/friends_screens.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/core/scene_loader.h"
#include "game/data/constants.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/online/freeroam/name_syncer.h"
#include "game/online/freeroam/online_options.h"
#include "game/online/meeting/otd_driving_meeting_lobby.h"
#include "game/online/meeting/park_meeting_lobby.h"
#include "game/online/mode_manager.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/city_room_entry.h"
#include "game/online/net/connection_lost_notice.h"
#include "game/online/net/local_car.h"
#include "game/online/net/mode_switcher.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/play_button.h"
#include "game/online/net/relay_regions.h"
#include "game/online/net/return_to_lobby.h"
#include "game/online/waiting_panels.h"
#include "game/quiz/duel_requests.h"
#include "game/quiz/quiz_matching.h"
#include "game/ui/photo/phone_controller.h"
#include "game/ui/photo/photo_mode.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/shared_text_size.h"
#include "game/vehicle/collision_preventer.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_ui_controller.h"

namespace zt {

namespace {

/// The player's name over the online screen, read again each time it opens.
void AddPlayerCard(kit::ModalNode& screen) {
  SceneObject& row = kit::Group(screen, "PlayerCard", kit::Flow::Row, 16).Height(64).object;
  kit::Icon(row, kit::icons::kPerson, 48, kit::palette::kAccent).Width(64);
  kit::Node name = kit::Value(row, "Username", "", kit::metrics::kHeadingSize, kit::palette::kText);
  if (Ref<LangText> lang = name.object.Get<LangText>()) lang->ignore = true;
  MultiplayerLobbyUi& card = screen.root.Add<MultiplayerLobbyUi>();
  card.usernameText = &name.object.Require<Text>();
}

/// A small notice: its title, one line, and the buttons the caller adds.
kit::ModalNode Notice(SceneObject& canvas, std::string name, std::string_view title, std::string_view line,
                      bool closable = true) {
  kit::ModalNode notice = kit::Modal(canvas, std::move(name), title, {900, 420});
  kit::Label(notice, line, kit::metrics::kBodySize, kit::palette::kTextMuted).Grow();
  if (!closable) notice.close.object.SetActive(false);
  notice.root.SetActive(false);
  return notice;
}

/// The region panel: the automatic choice first, then every region of the relay by name.
void AddRegionPanel(MainMenu& menu, SceneObject& services, kit::Node& row) {
  RelayRegionSelector& selector = services.Add<RelayRegionSelector>();
  selector.selectedColor = kit::palette::kAccent;
  selector.selectedLabelColor = kit::palette::kAccentText;
  kit::ModalNode panel = kit::Modal(menu.screens, "RegionPanel", "REGION", {1180, 900});
  selector.regionPanel = panel.root;
  kit::ListNode list = kit::ScrollList(panel, "Regions");
  list.Grow();
  const auto entry = [&](const std::string& key, std::string_view label, bool translated) {
    kit::ButtonNode button = kit::Button(list.content, label, kit::Secondary);
    button.object.SetName("Region_" + key);
    button.Height(kit::metrics::kRowHeight);
    if (!translated && button.label) {
      if (Ref<LangText> lang = button.label->Object().Get<LangText>()) lang->ignore = true;
    }
    selector.regionObjectDict[key] = Ref<SceneObject>(&button.object);
  };
  entry(std::string(RelayRegionSelector::kBestRegion), "BEST REGION", true);
  for (const auto& [code, name] : Constants::RelayRegionNames) entry(code, name, false);
  panel.root.SetActive(false);

  kit::Label(row, "REGION", kit::metrics::kBodySize, kit::palette::kTextMuted);
  kit::Node current = kit::Value(row, "RegionName", "", kit::metrics::kBodySize);
  current.Grow();
  selector.regionTxt = current.object.Get<Text>();
  kit::ButtonNode change = kit::Button(row, "CHANGE", kit::Secondary, kit::icons::kPublic);
  change.Width(300);
  change.OnClick([panel = Ref<SceneObject>(panel.root), selector = Ref<RelayRegionSelector>(selector)] {
    panel->SetActive(true);
    selector->OnRegionPanelOpen();
  });
}

/// One lobby object per lobby type, each inactive until the handler selects it.
void AddLobbies(SceneObject& services, OVLobbyHandler& handler, AuthenticationRelay& relay, kit::ModalNode& roomPanel,
                RealtimeLobby*& realtime, RealtimeRandomLobby*& random) {
  SceneObject& holder = services.AddChild("Lobbies");
  const auto add = [&]<class L>(OVLobbyType type, PlayMode mode) -> L& {
    SceneObject& object = holder.AddChild(std::string("Lobby_") + std::string(LobbyTypeName(type)));
    L& lobby = object.Add<L>();
    lobby.mode = mode;
    handler.lobbies[type] = Ref<Lobby>(&lobby);
    object.SetActive(false);
    return lobby;
  };
  realtime = &add.operator()<RealtimeLobby>(OVLobbyType::Realtime, PlayMode::Realtime);
  realtime->waitingPanel = relay.waitingPanel;
  realtime->lobbyUI = roomPanel.root.Get<OpenLobby>();
  add.operator()<QuizLobby>(OVLobbyType::Quiz, PlayMode::Offline);
  add.operator()<DuelLobby>(OVLobbyType::QuizDuel, PlayMode::Offline);
  random = &add.operator()<RealtimeRandomLobby>(OVLobbyType::RealtimeRandom, PlayMode::Realtime);
  random->waitingPanel = relay.waitingPanel;
  add.operator()<ParkMeetingLobby>(OVLobbyType::ParkingRace, PlayMode::Offline);
  add.operator()<OfflineLobby>(OVLobbyType::Singleplayer, PlayMode::Offline);
  add.operator()<OTDrivingMeetingLobby>(OVLobbyType::OnlineTrafficDriving, PlayMode::Offline);
}

/// The room panel of a room the player made: its name, and START for its master.
kit::ModalNode AddRoomPanel(SceneObject& canvas, PlayButton& play) {
  kit::ModalNode panel = kit::Modal(canvas, "RoomPanel", "YOUR ROOM", {900, 940});
  // It stands at the right, clear of the garage where the members' cars wait: the garage stays in view and its
  // plates and invite button take touches.
  if (Ref<Image> dim = panel.root.Get<Image>()) {
    dim->color = colors::kClear;
    dim->raycastTarget = false;
  }
  if (Ref<SceneObject> body = panel.root.Find("Panel")) {
    RectTransform& rect = RectOf(*body);
    rect.SetAnchors({1, 0.5f}, {1, 0.5f});
    rect.SetPivot({1, 0.5f});
    rect.SetAnchoredPosition({-32, -52});
  }
  OpenLobby& lobby = panel.root.Add<OpenLobby>();
  lobby.title = panel.title;
  AddRoomSettings(panel, lobby);
  kit::Node heading = kit::Group(panel, "MembersHeading", kit::Flow::Row, 16);
  heading.Height(64);
  kit::Label(heading, "PLAYERS IN THE ROOM", kit::metrics::kSmallSize, kit::palette::kTextMuted).Grow();
  kit::Node members = kit::Group(panel, "Members", kit::Flow::Row, 12);
  members.Grow();
  // The cards keep their own height at the top of the room left to them.
  members.object.Require<HorizontalLayout>().forceExpandHeight = false;
  members.object.Require<HorizontalLayout>().childAlignment = TextAnchor::UpperLeft;
  kit::Node actions = kit::Group(panel, "Actions", kit::Flow::Row, 24);
  actions.Height(kit::metrics::kButtonHeight);
  kit::ButtonNode start = kit::Button(actions, "START", kit::Primary, kit::icons::kPlay);
  // Every member loads the city: the master at once, the others when the master's city tells them.
  start.OnClick(play, &PlayButton::StartOnlineDriving);
  lobby.startGame = start.object;
  kit::Button(actions, "LEAVE ROOM", kit::Secondary, kit::icons::kBack).OnClick([] {
    if (Ref<OVLobbyHandler> handler = OVLobbyHandler::Instance()) {
      if (Ref<Lobby> current = handler->GetCurrent()) current->LeaveRoom();
    }
  });
  panel.close.OnClick([] {
    if (Ref<OVLobbyHandler> handler = OVLobbyHandler::Instance()) {
      if (Ref<Lobby> current = handler->GetCurrent()) current->LeaveRoom();
    }
  });
  panel.root.SetActive(false);
  return panel;
}

constexpr float kOnlineWidth = 1600;
constexpr int kModeColumns = 3;

/// The ways to play beside the free roam, three to a row, in the order in which they are added.
kit::Node AddModeGrid(kit::ModalNode& screen) {
  kit::Node modes = kit::Group(screen, "Modes", kit::Flow::Free);
  modes.Grow();
  GridLayout& grid = modes.object.Add<GridLayout>();
  const float gap = kit::metrics::kGap;
  const float inner = kOnlineWidth - 2 * kit::metrics::kPadding;
  grid.cellSize = {(inner - gap * (kModeColumns - 1)) / kModeColumns, kit::metrics::kButtonHeight};
  grid.spacing = {gap, gap};
  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = kModeColumns;
  return modes;
}

void AddOnlineMenu(MainMenu& menu) {
  SceneObject& services = menu.scene.Add("OnlineServices");
  OVLobbyHandler& handler = services.Add<OVLobbyHandler>();
  AuthenticationRelay& relay = services.Add<AuthenticationRelay>();
  services.Add<RealtimeLobbyView>();
  services.Add<RStartGame>();

  // The connection's panels.
  kit::ModalNode waiting = Notice(menu.screens, "WaitingPanel", "PLEASE WAIT", "Connecting to the city...", false);
  AddWaitingRing(waiting);
  relay.waitingPanel = waiting.root;
  kit::ModalNode reconnect =
      Notice(menu.screens, "ReconnectPanel", "NO CONNECTION", "The online city could not be reached.");
  kit::Button(reconnect, "TRY AGAIN", kit::Primary, kit::icons::kRefresh)
      .OnClick(relay, &AuthenticationRelay::LoginToRelayIfNetworkAvailable);
  relay.reconnectPanel = reconnect.root;
  kit::ModalNode lost = Notice(menu.screens, "ConnectionLostPanel", "CONNECTION LOST", ConnectionLostNotice::kText);
  kit::Button(lost, "OK", kit::Primary).OnClick([root = Ref<SceneObject>(&lost.root)] { root->SetActive(false); });
  services.Add<ConnectionLostNotice>().panel = Ref<SceneObject>(&lost.root);
  kit::ModalNode login = Notice(menu.screens, "LoginPanel", "SIGN IN", "Sign in to play online.");
  relay.loginPanel = login.root;
  kit::ModalNode full = Notice(menu.screens, "ServerFullPanel", "SERVER FULL", "The city is full. Try again later.");
  relay.serverFullPanel = full.root;
  kit::ModalNode banned = Notice(menu.screens, "BannedWindow", "BANNED", "Your account may not play online.");

  ModeSwitcher& switcher = services.Add<ModeSwitcher>();
  switcher.BannedWindow = banned.root;

  // The room's START is the menu's play button's start of a room, whatever the menu's play mode.
  const Ref<PlayButton> menuPlay = menu.mainButtons.GetInChildren<PlayButton>(Inactive::Include);
  PlayButton& play = menuPlay ? *menuPlay : services.Add<PlayButton>();
  play.GameStarter = services;
  kit::ModalNode roomPanel = AddRoomPanel(menu.screens, play);
  RealtimeLobby* realtime = nullptr;
  RealtimeRandomLobby* random = nullptr;
  AddLobbies(services, handler, relay, roomPanel, realtime, random);
  AddRoomMembers(menu, *roomPanel.root.Find("Panel/Body/Members"), roomPanel.root, services, *realtime);
  SceneObject& actions = *roomPanel.root.Find("Panel/Body/Actions");
  AddLobbyChat(menu, roomPanel.root, actions);
  // START, LEAVE ROOM and CHAT read in one size, however long each is in the player's language; a long one, as in
  // Russian, takes two lines.
  SharedTextSize& captions = actions.Add<SharedTextSize>();
  for (int i = 0; i < actions.ChildCount(); ++i) {
    const Ref<SceneObject> label = actions.Child(i).Find("Label");
    const Ref<Text> caption = label ? label->Get<Text>() : Ref<Text>();
    if (!caption) continue;
    caption->wrap = true;
    caption->lineSpacing = 0.9f;
    captions.texts.push_back(caption);
  }
  AddInvitationPopup(menu, services);

  CityRoomEntry& entry = services.Add<CityRoomEntry>();
  entry.authRelay = relay;
  entry.randomLobby = Ref<RealtimeRandomLobby>(random);
  entry.realtimeLobby = Ref<RealtimeLobby>(realtime);
  AddModeButtons(menu, entry);

  kit::ModalNode screen = kit::Modal(menu.screens, "OnlineMenu", "ONLINE", {kOnlineWidth, 990});
  AddPlayerCard(screen);
  kit::Label(screen, "Drive the city with other players.", kit::metrics::kBodySize, kit::palette::kTextMuted);
  kit::Node region = kit::Group(screen, "Region", kit::Flow::Row, 24);
  region.Height(kit::metrics::kButtonHeight);
  AddRegionPanel(menu, services, region);
  kit::Spacer(screen);
  kit::Button(screen, "FREE ROAM CITY", kit::Primary, kit::icons::kPublic).OnClick(entry, &CityRoomEntry::Play);
  kit::Node modes = AddModeGrid(screen);
  // Making a room needs the connection; without it the entry connects first and then makes the room.
  kit::Button(modes, "CREATE ROOM", kit::Secondary, kit::icons::kPeople).OnClick(entry, &CityRoomEntry::Create);
  AddRoomBrowser(menu, services, relay, *realtime, modes);
  AddQueueMenu(menu, services, relay, modes);
  if (auto* meeting = dynamic_cast<OTDrivingMeetingLobby*>(handler.lobbies[OVLobbyType::OnlineTrafficDriving].Get())) {
    AddTrafficMeeting(menu, *meeting, modes);
  }
  if (auto* meeting = dynamic_cast<ParkMeetingLobby*>(handler.lobbies[OVLobbyType::ParkingRace].Get())) {
    AddParkingMeeting(menu, *meeting, modes);
  }
  relay.multiObjects = {roomPanel.root};

  // The room and the connection's notices come over the online screen that opened them, in this order.
  for (SceneObject* over : {&roomPanel.root, &waiting.root, &reconnect.root, &login.root, &full.root, &banned.root}) {
    over->MoveToLastSibling();
  }
  for (const char* over : {"LobbyChat", "InvitationPopup"}) {
    if (Ref<SceneObject> screenOver = menu.screens.Find(over)) screenOver->MoveToLastSibling();
  }

  kit::ButtonNode open = kit::Button(menu.sideButtons, "ONLINE", kit::Secondary, kit::icons::kPublic);
  menu::OpensScreen(menu, open, screen);
}

/// The online city's own parts over the city map: the driving screen, the camera, the room's scene manager and the
/// way back to the menu. No level runs here.
void BuildOnlineGameplay(Scene& scene) {
  SceneObject& services = scene.Add("OnlineServices");
  services.Add<SceneLoader>();
  services.Add<NetworkManager>();
  services.Add<ReturnToLobby>();
  services.Add<PlayerManagerInGame>();
  services.Add<CollisionPreventionSystem>();
  services.Add<ModeManager>().sceneMode = ModeType::Online;

  scene.Add("KVD_SceneManager").Add<KVD_SceneManager>();
  SceneObject& rig = AddCameraRig(scene);
  rig.SetTag("CameraInScene");
  SceneObject& hud = AddDrivingHud(scene);
  AddSkidmarks(scene);
  // The phone comes first: the races put it away when they place their racers.
  PhoneController& phone = AddPhone(hud, AddCarRadio(scene));
  // Open, it lies over the room's own buttons, which stand on a canvas above the driving screen.
  KeepOverDrivingScreen(phone.Object());

  // A room is never paused: the pause switch opens the room's menu while the city goes on.
  kit::Node canvas = kit::Canvas("OnlineCanvas", 10);
  // The join and leave banners tell of arrivals here, in place of the fading notice.
  AddRoomChat(canvas, services);
  AddRoomFriendRequests(canvas);
  AddPresence(services);
  AddRoomHud(canvas, hud);
  AddCityMissions(scene, canvas);
  AddMissionMapLegend(hud);
  AddDriftMissions(scene, canvas, hud);
  AddTargetIndicators(canvas, hud);
  AddShopPanels(canvas);
  AddDragRace(services, canvas, hud);
  // The emote wheel holds the right edge, where the phone's button stands offline: it joins the row of the room's
  // buttons instead, one step left of the drag race's.
  const Ref<SceneObject> phoneButton = hud.Find("Phone/PhoneButton");
  if (const Ref<SceneObject> drag = canvas.object.Find("DragRaceButton"); drag && phoneButton) {
    const RectTransform& beside = *drag->Get<RectTransform>();
    RectTransform& button = *phoneButton->Get<RectTransform>();
    button.SetAnchors(beside.AnchorMin(), beside.AnchorMax());
    button.SetPivot(beside.Pivot());
    button.SetAnchoredPosition(beside.AnchoredPosition() - Vec2(beside.SizeDelta().x + 20, 0));
  }
  AddStreetRace(services, canvas);
  AddSpeedTraps(services, canvas);
  AddPickups(services, canvas);
  OnlineGarageManager& garage = AddOnlineGarage(scene, services, hud, canvas.object);
  AddCarSalePoint(garage, services, hud, canvas.object);
  AddGuiltyCarQuest(scene, services, canvas.object);
  AddQuestAreas(scene, services, canvas.object);
  // Seven rows of the kit's height and their gaps, under the header: LEAVE CITY, the last, stood out of a shorter
  // panel, over the driving screen.
  kit::ModalNode roomMenu = kit::Modal(canvas, "RoomMenu", "ONLINE CITY", {860, 960});
  ReturnToLobby& back = services.Require<ReturnToLobby>();
  kit::Button(roomMenu, "RESUME", kit::Primary, kit::icons::kPlay).OnClick([root = Ref<SceneObject>(roomMenu.root)] {
    root->SetActive(false);
  });
  kit::ModalNode options = AddRoomOptions(canvas, hud);
  kit::Button(roomMenu, "OPTIONS", kit::Secondary, kit::icons::kSettings)
      .OnClick([options = Ref<SceneObject>(options.root), root = Ref<SceneObject>(roomMenu.root)] {
        if (root) root->SetActive(false);
        if (options) options->SetActive(true);
      });
  AddMapVote(canvas, roomMenu);
  AddCityMusic(services, roomMenu);
  // Whether the own plate shows over the own car, where it would stand in the way of the view ahead.
  kit::ToggleNode plate = kit::Switch(roomMenu, "MyTitle", "MY NAME PLATE", Database::Instance().ShowOnlineHolder());
  plate.toggle.onValueChanged.Bind([](bool) {
    if (Ref<SceneObject> car = local_car::Object()) NameSyncer::ChangeMyTitle(*car);
  });
  // Photo mode puts the driving screen and the room's own screens away while the city goes on.
  PhotoModeController& photo = AddPhotoMode(scene, rig, phone, {&hud, canvas.object});
  kit::Button(roomMenu, "PHOTO MODE", kit::Secondary, kit::icons::kCamera)
      .OnClick([root = Ref<SceneObject>(roomMenu.root), photo = Ref<PhotoModeController>(&photo)] {
        if (root) root->SetActive(false);
        if (photo && !photo->IsOn()) photo->ChangeMode();
      });
  kit::Button(roomMenu, "LEAVE CITY", kit::Secondary, kit::icons::kHome)
      .OnClick(back, &ReturnToLobby::OnClick_ReturnToLobby);
  roomMenu.root.SetActive(false);
  // The phone's GAME MODE is the room's menu.
  if (phone.ModeButton) {
    phone.ModeButton->onClick.Bind([body = Ref<SceneObject>(phone.Object()), root = Ref<SceneObject>(roomMenu.root)] {
      if (body) body->SetActive(false);
      if (root) root->SetActive(true);
    });
  }
  AddMapGate(scene, canvas);
  if (Ref<SceneObject> pauseSwitch = hud.Find("Pause")) {
    pauseSwitch->Require<KVD_KeyButton>().pressed.Bind([root = Ref<SceneObject>(roomMenu.root)] {
      if (root && !root->ActiveSelf()) root->SetActive(true);
    });
  }
}

}  // namespace

void AddOnlinePlay() {
  RegisterRoomChatRows();
  RegisterRoomLobbyTemplates();
  RegisterMeetingEmoteCanvas();
  Scenes::Register("OnlineGameplay", BuildOnlineGameplay);
  RegisterOnlineGarage();
  RegisterRoomHudAssets();
  AddShopService();
  AddInterceptorTemplate();
  AddMainMenuFeature("Online", AddOnlineMenu);
}

}  // namespace zt
