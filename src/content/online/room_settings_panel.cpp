#include "content/online/room_settings_panel.h"

#include "content/cities/city_maps.h"
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/core/language_handler.h"
#include "game/core/triggers.h"
#include "game/online/freeroam/map_select_item.h"
#include "game/online/net/lobby.h"
#include "game/online/net/room_settings.h"

namespace zt {

namespace {

/// The cities a room can drive in, in the dropdown's order. The night map has no city of its own.
constexpr std::pair<const char*, Weather> kCities[] = {{"BIG CITY", Weather::BigCity}, {"OCEAN CITY", Weather::Day}};

/// The "NEW" chip in the top corner of the city's picture.
SceneObject& AddNewChip(SceneObject& picture) {
  SceneObject& chip = AddRectChild(picture, "New", {84, 32}, {1, 1});
  RectOf(chip).SetAnchoredPosition({-52, -26});
  kit::parts::AddImage(chip, kit::parts::Rounded(14), kit::palette::kAccent).raycastTarget = false;
  SceneObject& label = AddStretchedChild(chip, "Label", {6, 2, 6, 2});
  kit::parts::AddText(label, "NEW", 18, kit::palette::kAccentText, true).raycastTarget = false;
  chip.SetActive(false);
  return chip;
}

/// The stepper's arrows choose the dropdown's previous and next options.
void StepThrough(const kit::StepperNode& stepper, Dropdown& dropdown) {
  const Ref<Dropdown> list = dropdown;
  stepper.previous.OnClick([list] {
    if (list && list->Value() > 0) list->SetValue(list->Value() - 1);
  });
  stepper.next.OnClick([list] {
    if (list) list->SetValue(list->Value() + 1);
  });
}

}  // namespace

void AddRoomSettings(SceneObject& panel, OpenLobby& lobby) {
  // Lower than the kit's rows, so that on a city with police the members and the actions still fit under them.
  constexpr float kRow = 72;
  kit::Node settings = kit::Group(panel, "RoomSettings", kit::Flow::Row, 32);
  RLobbyGameSettings& game = settings.object.Add<RLobbyGameSettings>();
  lobby.roomProperties = settings.object;

  const MapSpriteSelection pictures = CityMapPictures();
  kit::Node picture = kit::Picture(settings, "MapPicture", pictures.at(Weather::BigCity));
  picture.Width(220).Height(220);

  kit::Node column = kit::Group(settings, "MapChoice", kit::Flow::Column, 16);
  column.Grow();
  kit::StepperNode stepper = kit::Stepper(column, "Map", "MAP");
  stepper.Height(kRow);
  Dropdown& maps = stepper.value->Object().Add<Dropdown>();
  maps.captionText = stepper.value;
  DropDownMapSelects& selects = maps.Object().Add<DropDownMapSelects>();
  selects.LobbyGameSettings = game;
  selects.maplist = maps;
  selects.mapBgs = pictures;
  selects.mapPaxPlayersDict = CityRoomPlayerLimits();
  selects.bgSp = picture.object.Get<Image>();
  std::vector<std::string> texts;
  std::vector<Weather> cities;
  // The dropdown writes its caption past the language handler, so its options and the table are in the player's
  // language.
  for (const auto& [text, map] : kCities) {
    texts.push_back(LanguageHandler::GetString(text));
    cities.push_back(map);
  }
  maps.AddOptions(texts);
  selects.maps.SetData(texts, cities);
  selects.newsMaps = {LanguageHandler::GetString("OCEAN CITY")};
  SceneObject& chip = AddNewChip(picture.object);
  selects.isNewObj = chip;
  MapSelectItem& item = stepper.value->Object().Add<MapSelectItem>();
  item.drp = selects;
  item.label = stepper.value;
  item.isNewObj = chip;
  game.maplist = maps;

  StepThrough(stepper, maps);
  maps.onValueChanged.Bind(selects, &DropDownMapSelects::ChangeDropDown);

  // The room's name and password, each written when its edit ends; the relay keeps the password to itself.
  kit::Node fields = kit::Group(column, "Fields", kit::Flow::Row, 16);
  fields.Height(kRow);
  InputField& name = kit::parts::Field(fields, "RoomName", "Room name", 24);
  name.onEndEdit.Bind(game, &RLobbyGameSettings::OnRoomNameChange);
  game.roomNameInputTxt = name;
  InputField& password = kit::parts::Field(fields, "Password", "Password (none)", 16);
  password.onEndEdit.Bind(game, &RLobbyGameSettings::OnPassChange);
  game.passwordInputTxt = password;
  // How many may join, up to what the map holds.
  kit::StepperNode most = kit::Stepper(column, "MaxPlayers", "MAX PLAYERS");
  most.Height(kRow);
  Dropdown& count = most.value->Object().Add<Dropdown>();
  count.captionText = most.value;
  selects.maxPlayerDD = count;
  game.maxPlayerDD = count;
  selects.SetMaxPLayer();
  StepThrough(most, count);
  count.onValueChanged.Bind(game, &RLobbyGameSettings::CheckMaxPlayerAndSet);
  kit::ToggleNode police = kit::Switch(column, "Police", "POLICE", true);
  police.Height(kRow);
  police.toggle.onValueChanged.Bind([settings = Ref<RLobbyGameSettings>(game)](bool) {
    if (settings) settings->SelectPolice();
  });
  game.policeRow = police.object;
  game.policeToggle = police.toggle;
  // As tall as its rows: the police row shows only on the maps that have police.
  constexpr float kRows = 3 * kRow + 2 * 16;
  settings.Height(kRows);
  const Ref<SceneObject> area = settings.object;
  police.object.Add<TriggerOnEnable>().OnTriggered.Bind([area] {
    if (area) kit::Node{*area}.Height(kRows + kRow + 16);
  });
  police.object.Add<TriggerOnDisable>().OnTriggered.Bind([area] {
    if (area) kit::Node{*area}.Height(kRows);
  });
}

}  // namespace zt
