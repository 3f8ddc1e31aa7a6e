/*
 * Runs a ranked race against a bot from set-up to result. On starting it places both cars from the
 * map's data, draws the bot's car, colours, name and icon, then shows the versus panel and a
 * camera animation, whose end starts the race. A countdown releases the cars while a timer runs
 * down; the first finish or the time-out leads to one result screen. The player records, keyed by
 * name, decide who is shown as winner, and the match id stays pending until the time-out or the
 * server's answer removes it.
 */
#include "game/online/ranked/online_ranked_race_bot_mode_controller.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <sstream>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/core/resource_handler.h"
#include "game/customization/car_customization.h"
#include "game/data/database.h"
#include "game/online/ranked/online_ranked_race_ai_car.h"
#include "game/online/ranked/online_ranked_race_car_with_bot.h"
#include "game/online/ranked/online_ranked_race_minimap_syncer.h"
#include "game/online/ranked/online_ranked_race_state.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "game/online/ranked/online_ranked_race_ui_controller.h"
#include "game/online/ranked/ranked_race_bot_early_leave_emitter.h"
#include "game/progression/dq_manager.h"
#include "game/ui/widgets/shown.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_dashboard_inputs.h"
#include "game/vehicle/kvd_settings.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/world/material_loaders.h"

namespace zt {
namespace {

constexpr const char* kTag = "<color=green>[RacingBotMode] </color>";
const Color kBotMarker = Color(255 / 255.0f, 89 / 255.0f, 0, 1);


/// A profile icon on `image`; an icon that has no picture leaves the image's own.
void ShowIcon(const Ref<Image>& image, const std::string& icon) {
  if (!image) return;
  if (Asset<Sprite> sprite = ResourceHandler::Get<Sprite>(RT::IconSpr, icon)) image->sprite = sprite;
}

Color RandomColor(Random& random) { return Color(random.Value(), random.Value(), random.Value(), random.Value()); }

/// Waits, when `object` carries a material loader, until every loader has put its materials on.
Wait LoadersOf(const SceneObject* object) {
  if (!object || !object->Get<MaterialAssetLoader>()) return Frames(0);
  return Until([] { return MaterialAssetLoader::AllFinished(); });
}

void Tint(const Ref<Renderer>& renderer, const char* property, Color color) {
  if (renderer && renderer->MaterialCount() > 0) renderer->OwnMaterial()->SetColor(property, color);
}

void Tint(const Ref<SceneObject>& object, const char* property, Color color) {
  if (object) Tint(object->Get<Renderer>(), property, color);
}

}  // namespace

OnlineRankedRaceBotModeController::OnlineRankedRaceBotModeController()
    : botCarList(BotCars()), botCarPath(BotCarFolders()), botNamesList(BotNames()) {}

// CreateBotCar looks up this table and BotCarFolders with the same league, so a league listed here
// needs a folder there.
const OrderedMap<Leauge, std::vector<std::string>>& OnlineRankedRaceBotModeController::BotCars() {
  static const OrderedMap<Leauge, std::vector<std::string>> cars = {
      {Leauge::Bronze,
       {"BronzeBot_golf", "BronzeBot_priora", "BronzeBot_octavia", "BronzeBot_streamliner", "BronzeBot_i20",
        "BronzeBot_clio"}},
      {Leauge::Silver,
       {"SilverBot_rcz", "SilverBot_m4", "SilverBot_w140", "SilverBot_minicooper", "SilverBot_escalade",
        "SilverBot_civic"}},
      {Leauge::Gold,
       {"GoldBot_charger", "GoldBot_x6", "GoldBot_a6", "GoldBot_old car 1", "GoldBot_cher", "GoldBot_government_e63"}},
      {Leauge::Platinium,
       {"PlatiniumBot_typer", "PlatiniumBot_a7", "PlatiniumBot_i8", "PlatiniumBot_jaguar", "PlatiniumBot_volvo",
        "PlatiniumBot_ztclub_g63"}},
      {Leauge::Diamond,
       {"DiamondBot_rs5", "DiamondBot_r8cabrio", "DiamondBot_voiture", "DiamondBot_s90_heat", "DiamondBot_cent",
        "DiamondBot_q8"}}};
  return cars;
}

const OrderedMap<Leauge, std::string>& OnlineRankedRaceBotModeController::BotCarFolders() {
  static const OrderedMap<Leauge, std::string> folders = {{Leauge::Bronze, "Bronze/"},
                                                          {Leauge::Silver, "Silver/"},
                                                          {Leauge::Gold, "Gold/"},
                                                          {Leauge::Platinium, "Platinium/"},
                                                          {Leauge::Diamond, "Diamond/"}};
  return folders;
}

std::vector<std::string> OnlineRankedRaceBotModeController::BotNames() {
  std::vector<std::string> names;
  std::istringstream lines{std::string(EmbeddedFile("bot_nicknames.txt"))};
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

void OnlineRankedRaceBotModeController::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate stops here, before it takes on the bot mode that OnStart asks for.
  if (IsDuplicate()) return;
  if (ranked::IsBotMode()) {
    Log::Info("{}Oyun botla başlayacak!", kTag);
    isBotMode = true;
  }
  // raceTimer counts down, so its starting value is kept for working out the time driven.
  tempTimer = raceTimer;
}

void OnlineRankedRaceBotModeController::OnStart() {
  if (!isBotMode) return;
  Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance();
  const auto map = system ? system->mapInfo.find(Scenes::Active().Name()) : decltype(system->mapInfo.end()){};
  // The test of system comes first: without one, map is just an empty iterator that must not be
  // compared.
  if (!system || map == system->mapInfo.end()) {
    Log::Error("{}no race objects for the map {}", kTag, Scenes::Active().Name());
    return;
  }
  const OnlineRankedRaceMapInfo& info = map->second;
  mineSpawnPoint = {info.firstSpawnObject->Position(), info.firstSpawnObject->Rotation()};
  botSpawnPoint = {info.secondSpawnObject->Position(), info.secondSpawnObject->Rotation()};
  endPoint = info.endObject;
  endPointBot = info.botEndObject;
  Show(info.mapParentObject, true);
  if (Asset<KVD_Settings> settings = KVD_Settings::Instance()) {
    settings->dontUseSkidmarks = false;
    settings->dontUseAnyParticleEffects = false;
  }
  if (Ref<OnlineRankedRaceReferenceController> references = OnlineRankedRaceReferenceController::Instance()) {
    // The map's route is a fallback for references that have none. It has to be in place before
    // StartWaiter runs, because CreateBotCar reads the container from there.
    if (!references->aiWaypointContainer) references->aiWaypointContainer = info.route;
    if (references->cam) {
      references->cam->cameraSwitchCount = 0;
      references->cam->ChangeCamera();
    }
  }
  StartRoutine(StartWaiter(), "StartWaiter");
}

// The bot is awaited because StartUI shows the name and icon that CreateBotCar draws near its end.
// The player's car needs no wait; its record follows from a routine of its own.
Routine OnlineRankedRaceBotModeController::StartWaiter() {
  CreateMyCar();
  co_await CreateBotCar();
  if (Ref<OnlineRankedRaceReferenceController> references = OnlineRankedRaceReferenceController::Instance();
      references && references->cam) {
    references->cam->ChangeCamera(KVD_Camera::CameraMode::TPS);
  }
  StartUI();
}

void OnlineRankedRaceBotModeController::CreateMyCar() {
  const Database& database = Database::Instance();
  std::string id = database.CurrentCar();
  // A current car without a template falls back to "m1"; if that does not load either, myCar stays
  // unset, which the later uses test for.
  if (!Resources::Exists<Template>("Cars/" + id)) id = "m1";
  Asset<Template> recipe = Resources::Load<Template>("Cars/" + id);
  if (!recipe) return;
  SceneObject& car = recipe->Instantiate(mineSpawnPoint.position, mineSpawnPoint.rotation);
  car.SetName(id);
  myCar = car;
  if (Ref<CarCustomization> customization = car.Get<CarCustomization>()) customization->currentCarName = id;
  if (Ref<KVD_CarControllerV3> controller = car.Get<KVD_CarControllerV3>()) {
    controller->SetEnabled(true);
    controller->externalController = false;
    controller->canControl = true;
    controller->StartEngine();
    // The countdown in StartRaceWaiter sets NGear again and clears it at the start.
    controller->NGear = false;
  }
  car.Add<OnlineRankedRaceCarWithBot>();
  if (kvdDashboard) kvdDashboard->NeedleKur(car);
  Log::Info("{} kendi aracı oluşturuldu.", kTag);
  StartRoutine(AddMyPlayerInfo(), "AddMyPlayerInfo");
  car.Add<OnlineRankedRaceMinimapSyncer>();
  Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance();
  if (Asset<Template> detector = system ? Resources::Load<Template>(system->wrongWayPrefab) : Asset<Template>{}) {
    // Made as a child of the car and set to a zero local pose, the detector sits on the car and
    // moves with it.
    SceneObject& made = detector->Instantiate({.parent = car});
    made.SetLocalPosition({});
    made.SetLocalRotation({});
    if (Ref<BoxCollider> box = made.Get<BoxCollider>()) box->SetEnabled(true);
  }
}

Routine OnlineRankedRaceBotModeController::AddMyPlayerInfo() {
  co_await RealSeconds(1);
  const Database& database = Database::Instance();
  // The username is the key by which Mine and UpdatePlayerInfoOrder tell the player from the bot,
  // so both have to use the same name. The player starts with order 1, the bot with 2.
  AddRecord(database.Username(), 1, 1, database.CurrentIcon(), firstOrderUI);
  Log::Info("{}kendi bilgileri eklendi.", kTag);
}

void OnlineRankedRaceBotModeController::AddRecord(const std::string& name, int viewId, int order,
                                                  const std::string& icon, Ref<OnlineRankedRaceUI> row) {
  inGamePlayerInfo[name] = OnlineRankedRacePlayerInGameInfo(name, viewId, order, OnlineRankedRacePlayerState::Default,
                                                            icon, row, "-1");
  if (row) {
    Write(row->playerNameText, "-*" + name);
    Write(row->playerRankText, std::to_string(order));
  }
}

Leauge OnlineRankedRaceBotModeController::PlayersLeague() const { return GetLeauge(Database::Instance().RankPoint()); }

Routine OnlineRankedRaceBotModeController::CreateBotCar() {
  Random& random = Rng();
  const Leauge league = PlayersLeague();
  botCarPrefabName = random.Pick(botCarList.at(league));
  // The folder and the car are joined into one path: for Silver and "SilverBot_m4" it is
  // "Silver/SilverBot_m4".
  Asset<Template> recipe = Resources::Load<Template>(botCarPath.at(league) + botCarPrefabName);
  if (!recipe) {
    Log::Error("{}no bot car {}", kTag, botCarPrefabName);
    co_return;
  }
  SceneObject& car = recipe->Instantiate(botSpawnPoint.position, botSpawnPoint.rotation);
  botCar = car;
  kvdBotCar = car.Get<OnlineRankedRaceAICar>();
  kvdAICarController = kvdBotCar;
  // The driver stays off until StartRaceWaiter enables it at the start, while the vehicle
  // controller beneath it is on from here.
  if (kvdBotCar) kvdBotCar->SetEnabled(false);
  if (Ref<KVD_CarControllerV3> controller = car.Get<KVD_CarControllerV3>()) controller->SetEnabled(true);
  CreateMinimap(car);
  if (Ref<OnlineRankedRaceReferenceController> references = OnlineRankedRaceReferenceController::Instance()) {
    waypointController = references->aiWaypointContainer;
  }
  if (kvdBotCar) kvdBotCar->waypointsContainer = waypointController;
  car.SetActive(true);
  // Awaited, so the car has its colours before the versus panel comes up; GenerateBotColor starts
  // the same routine without waiting.
  co_await GenerateBotColorWaiter();
  // A nickname that is the player's own would make the two racers one record: draw again.
  const std::string& own = Database::Instance().Username();
  // With a single name in the list another draw could not differ, so the size test ends the loop;
  // otherwise it would go round for good.
  do {
    botName = random.Pick(botNamesList);
  } while (botName == own && botNamesList.size() > 1);
  // The icon is a number from 1 to kIcons as text, since Range leaves out its upper bound.
  botIconName = std::to_string(random.Range(1, kIcons + 1));
  AddRecord(botName, 0, 2, botIconName, secondOrderUI);
  Log::Info("{}bot aracına ait bilgiler eklendi.", kTag);
  Log::Info("{} bot aracı oluşturuldu. ", kTag);
  co_await NextFrame();
}

void OnlineRankedRaceBotModeController::GenerateBotColor() {
  StartRoutine(GenerateBotColorWaiter(), "GenerateBotColorWaiter");
}

// Paints the parts one after the other, waiting for the loaders first, since a material put on
// later would replace the tinted one. Colours are drawn at random per group: the body, the rims
// together, the windows together and the neon together.
Routine OnlineRankedRaceBotModeController::GenerateBotColorWaiter() {
  Ref<CarCustomization> paint = botCar ? botCar->Get<CarCustomization>() : Ref<CarCustomization>{};
  if (!paint) co_return;
  Random& random = Rng();
  const Color body = RandomColor(random);
  co_await LoadersOf(paint->carBodyColor ? &paint->carBodyColor->Object() : nullptr);
  Tint(paint->carBodyColor, "_Color", body);

  const Color rims = RandomColor(random);
  co_await LoadersOf(paint->carJantObject.Get());
  Tint(paint->carJantObject, "_Color", rims);
  for (const Ref<SceneObject>& rim : paint->carJantObjects) {
    co_await LoadersOf(rim.Get());
    Tint(rim, "_Color", rims);
  }

  // Only the tint's strength is drawn for the windows: the glass keeps its colour.
  const float alpha = RandomColor(random).a;
  co_await LoadersOf(paint->carWindow ? &paint->carWindow->Object() : nullptr);
  // The glass colour is read after the wait, when the loaded material is on. A glass of (0.2, 0.2,
  // 0.3, 1) with a drawn alpha of 0.4 becomes (0.2, 0.2, 0.3, 0.4); without a material white
  // stands in for it.
  Color glass = paint->carWindow && paint->carWindow->MaterialCount() > 0
                    ? paint->carWindow->OwnMaterial()->GetColor("_Color")
                    : colors::kWhite;
  glass.a = alpha;
  Tint(paint->carWindow, "_Color", glass);
  for (const Ref<Renderer>& window : paint->windows) {
    co_await LoadersOf(window ? &window->Object() : nullptr);
    Tint(window, "_Color", glass);
  }

  // Range gives 0 or 1, so the neon is lit in about half of the races.
  const bool neonOn = random.Range(0, 2) == 0;
  const Color neon(random.Value(), random.Value(), random.Value(), 1);
  const bool neonLoads = paint->carNeonObject && paint->carNeonObject->Get<MaterialAssetLoader>();
  if (paint->neon && paint->carNeonObject && paint->neon->ActiveInHierarchy() && neonLoads) {
    co_await LoadersOf(paint->carNeonObject.Get());
  }
  Tint(paint->carNeonObject, "_TintColor", neon);
  for (const Ref<SceneObject>& strip : paint->carNeonObjects) {
    if (!strip) continue;
    // The wait names the main neon object, yet it ends when the loaders as a whole have finished,
    // so the strip's own loader is covered too.
    if (strip->ActiveInHierarchy() && neonLoads) co_await LoadersOf(paint->carNeonObject.Get());
    Tint(strip, "_TintColor", neon);
  }
  // Comes last so that the tests above see the neon's state as the car was made, and a hidden neon
  // appears already tinted.
  Show(paint->neon, neonOn);
}

void OnlineRankedRaceBotModeController::CreateMinimap(SceneObject& car) {
  Log::Info("Online gameplay, creating bot minimap icon.");
  // A car that put on its own map marker keeps that one, in the bot's colour.
  goCarSprite = car.Find(OnlineRankedRaceMinimapSyncer::kMarker);
  if (!goCarSprite) {
    if (!carSprite) carSprite = Resources::Load<Template>("carSprite");
    if (!carSprite) return;
    goCarSprite = carSprite->Instantiate(car);
  }
  for (const Ref<Renderer>& sprite : goCarSprite->GetAllInChildren<Renderer>(Inactive::Include)) {
    Tint(sprite, "_Color", kBotMarker);
  }
}

void OnlineRankedRaceBotModeController::StartUI() {
  Log::Info("{} VS paneli aktifleştiriliyor.", kTag);
  const Database& database = Database::Instance();
  // One new id stands for this match: it is made pending here, written with the save in RaceStart,
  // sent with the result in ReportResult, and taken off the list on a time-out or a successful
  // answer.
  guidID = Rng().Guid();
  ranked::AddPendingMatch(guidID);
  Write(firstPlayerNameText, database.Username());
  Write(secondPlayerNameText, botName);
  ShowIcon(firstPlayerImage, database.CurrentIcon());
  ShowIcon(secondPlayerImage, botIconName);
  const Leauge league = PlayersLeague();
  // A league missing from leagueInfoList leaves the pictures, the trophy colours and the bot's
  // points as they are; the player's own points are written either way.
  if (const auto info = leagueInfoList.find(league); info != leagueInfoList.end()) {
    for (const Ref<Image>& image : {firstPlayerRankImage, secondPlayerRankImage}) {
      if (image) image->sprite = info->second.icon;
    }
    for (const Ref<Image>& trophy : {firstPlayerTrophyImage, secondPlayerTrophyImage}) {
      if (trophy) trophy->color = info->second.color;
    }
    // The top league is open-ended: its bot shows points from its floor up to a few hundred above.
    const int ceiling = std::max(info->second.maxScore, info->second.minScore + 500);
    // A league from 1000 to 2000 keeps 2000 as its ceiling; one with a floor of 4000 and no higher
    // maximum gets 4500. The same rule widens a league narrower than 500 points.
    Write(secondPlayerRankText, std::to_string(Rng().Range(info->second.minScore, ceiling)));
  }
  Write(firstPlayerRankText, std::to_string(database.RankPoint()));
  Show(waitingCanvas, false);
  Show(vsPanel, true);
  StartRoutine(WaiterVSPanel(), "WaiterVSPanel");
}

Routine OnlineRankedRaceBotModeController::WaiterVSPanel() {
  co_await RealSeconds(2);
  Show(vsPanel, false);
  Show(anim, true);
  // The race camera rests while the animation plays; EndCinematicAnimation switches it back on and
  // starts the race, so the race waits until that is called.
  if (Ref<OnlineRankedRaceReferenceController> references = OnlineRankedRaceReferenceController::Instance();
      references && references->cam) {
    references->cam->Object().SetActive(false);
  }
  Log::Info("{} Animasyon paneli aktif ediliyor.", kTag);
}

void OnlineRankedRaceBotModeController::EndCinematicAnimation() {
  Log::Info("{} kamera animasyonu bitti. Sayaç başlatılacak.", kTag);
  if (Ref<OnlineRankedRaceReferenceController> references = OnlineRankedRaceReferenceController::Instance();
      references && references->cam) {
    references->cam->Object().SetActive(true);
  }
  Show(anim, false);
  RaceStart();
}

void OnlineRankedRaceBotModeController::RaceStart() {
  Log::Info("{}yarış başlıyor...", kTag);
  // The flag lets this controller count the played match once, even if RaceStart is called again.
  if (isDatabase) {
    Database& database = Database::Instance();
    database.SetPlayerRankedMatches(database.PlayerRankedMatches() + 1);
    // Commits the pending match id too, so that a game closed during the race still reports it.
    database.Save(true);
    isDatabase = false;
  }
  CarColliderControl();
  UpdatePlayerInfo(OnlineRankedRacePlayerState::Play);
  Show(kvdCanvas, true);
  Show(timerPanel, true);
  StartRoutine(StartRaceWaiter(), "StartRaceWaiter");
  // The clock in OnUpdate runs from here, so the countdown of three pictures and the go sign,
  // about four seconds, is part of the race time.
  isRaceStart = true;
  if (Ref<OnlineRankedRaceCarWithBot> progress = myCar ? myCar->Get<OnlineRankedRaceCarWithBot>() : nullptr) {
    progress->isWaypointControl = true;
  }
}

void OnlineRankedRaceBotModeController::CarColliderControl() {
  for (const Ref<SceneObject>& car : {myCar, botCar}) {
    if (car) PutOnRaceCarLayer(*car);
  }
}

Routine OnlineRankedRaceBotModeController::StartRaceWaiter() {
  Ref<KVD_CarControllerV3> controller = myCar ? myCar->Get<KVD_CarControllerV3>() : nullptr;
  if (gearScroll) gearScroll->interactable = false;
  if (controller) controller->NGear = true;
  // A missing image or a short picture list does not change the timing: the three seconds pass
  // just the same.
  for (size_t k = 0; k < 3; ++k) {
    if (countDownImage && k < countDownListImage.size()) countDownImage->sprite = countDownListImage[k];
    co_await RealSeconds(1);
  }
  if (countDownImage) countDownImage->Object().SetActive(false);
  if (goImage) goImage->Object().SetActive(true);
  co_await RealSeconds(1);
  Show(timerPanel, false);
  Show(rankedPanel, true);
  // The bot's driver comes on in the same step that clears the player's NGear, with no wait
  // between them, so both start together.
  if (kvdBotCar) kvdBotCar->SetEnabled(true);
  if (controller) controller->NGear = false;
  if (gearScroll) gearScroll->interactable = true;
  co_await RealSeconds(3);
  if (recoveryButton) recoveryButton->interactable = true;
  DQManager::DailyQuestSubEventInvoke("DQSub_ID50", 1);
}

void OnlineRankedRaceBotModeController::UpdatePlayerInfo(OnlineRankedRacePlayerState state) {
  for (auto record = inGamePlayerInfo.begin(); record != inGamePlayerInfo.end(); ++record) {
    record.value().playerState = state;
  }
}

void OnlineRankedRaceBotModeController::UpdatePlayerInfoOrder(int myOrder, int botOrder) {
  const std::string& own = Database::Instance().Username();
  for (auto entry = inGamePlayerInfo.begin(); entry != inGamePlayerInfo.end(); ++entry) {
    OnlineRankedRacePlayerInGameInfo& record = entry.value();
    record.playerOrder = entry->first == own ? myOrder : botOrder;
    if (record.playerUI) Write(record.playerUI->playerRankText, std::to_string(record.playerOrder));
  }
  // firstOrderUI is the player's row whatever the order is: order 1 puts it at index 0, order 2 at
  // index 1.
  if (firstOrderUI) firstOrderUI->Object().SetSiblingIndex(myOrder - 1);
}

void OnlineRankedRaceBotModeController::ShowFinishObject() { Show(endPoint, true); }

void OnlineRankedRaceBotModeController::OnUpdate() {
  if (!isRaceStart) return;
  raceTimer -= Clock::DeltaTime();
  if (raceTimer < 0) {
    // Cleared first, so the time-out is handled once; the text below still gets a last update,
    // held at 00:00.
    isRaceStart = false;
    Log::Info("{} zaman bitti. Oyun bitti. Herhangi bir ödül-ceza verilmeyecek!", kTag);
    RaceTimeOut();
  }
  const float left = std::max(raceTimer, 0.0f);
  // Parts are cut down, not rounded: 125.7 seconds left show as 02:05.
  Write(timerText, fmt::format("{:02}:{:02}", static_cast<int>(left / 60), static_cast<int>(std::fmod(left, 60.0f))));
}

void OnlineRankedRaceBotModeController::RaceFinish(bool isWin) {
  Log::Info("{} oyun bitti.Kazanan(true:Oyuncu,false:bot) {}", kTag, isWin ? "True" : "False");
  // The orders are settled before ShowResult, which reads the player's order from the record to
  // choose the winner's line.
  UpdatePlayerInfoOrder(isWin ? 1 : 2, isWin ? 2 : 1);
  UpdatePlayerInfo(OnlineRankedRacePlayerState::Finish);
  ShowResult(true, true);
  // Neither car can finish after the first.
  if (Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance(); system && system->endObject) {
    system->endObject->SetActive(false);
  }
  Show(endPoint, false);
  Show(endPointBot, false);
}

void OnlineRankedRaceBotModeController::RaceTimeOut() {
  Log::Info("{} zaman bittiğinden dolayı oyun bitti ve ödül-ceza verilmeyecek. Sonuçlar ekranda gösteriliyor...",
            kTag);
  // The orders are left as they were last set, and the result lists the racers by them.
  UpdatePlayerInfo(OnlineRankedRacePlayerState::TimeOut);
  // No penalty was promised for a race that ran out of time, so its id is not left to be reported later as a loss.
  ranked::RemovePendingMatch(guidID);
  ShowResult(false, false);
}

const OnlineRankedRacePlayerInGameInfo* OnlineRankedRaceBotModeController::Mine() const {
  const auto found = inGamePlayerInfo.find(Database::Instance().Username());
  return found == inGamePlayerInfo.end() ? nullptr : &found->second;
}

// state is true for a race that was finished and false for a time-out; save decides with it
// whether the result is reported. The code runs through without a wait, so isShowResult, set at
// the end, keeps a second call from showing or reporting the race again.
void OnlineRankedRaceBotModeController::ShowResult(bool state, bool save) {
  StartRoutine(WaiterKinematic(), "WaiterKinematic");
  if (isShowResult) return;
  const Database& database = Database::Instance();
  const OnlineRankedRacePlayerInGameInfo* mine = Mine();
  const bool playerFirst = mine && mine->playerOrder == 1;
  // Only the first to reach the finish has a time: the other never finished, and at a time-out nobody did.
  const std::string elapsed = OnlineRankedRaceUIController::FormatRaceTime(tempTimer - raceTimer);
  Write(rank1PlayerNameText, playerFirst ? database.Username() : botName);
  Write(rank2PlayerNameText, playerFirst ? botName : database.Username());
  // tempTimer holds the full time and raceTimer what is left: with 180 and 60.5 the winner drove
  // 119.5 seconds. On a time-out both lines show a dash.
  Write(rank1TimeText, state ? elapsed : "-");
  Write(rank2TimeText, "-");
  if (!state) {
    if (Ref<OnlineRankedRaceUIController> screens = OnlineRankedRaceUIController::Instance()) screens->ShowTimeUp();
  }
  ShowIcon(resultFirstPlayerNameImage, playerFirst ? database.CurrentIcon() : botIconName);
  ShowIcon(resultSecondPlayerNameImage, playerFirst ? botIconName : database.CurrentIcon());
  Reward(state, playerFirst, save);
  Show(finishPanel, true);
  for (const Ref<SceneObject>& panel : {kvdCanvas, waitingCanvas, vsPanel, timerPanel, rankedPanel, anim}) {
    Show(panel, false);
  }
  // Stops the clock, so a finished race cannot run into the time-out afterwards.
  isRaceStart = false;
  if (Ref<OnlineRankedRaceCarWithBot> progress = myCar ? myCar->Get<OnlineRankedRaceCarWithBot>() : nullptr) {
    progress->isWaypointControl = false;
  }
  isShowResult = true;
}

Routine OnlineRankedRaceBotModeController::WaiterKinematic() {
  co_await RealSeconds(1);
  for (const Ref<SceneObject>& car : {myCar, botCar}) {
    if (Ref<Rigidbody> body = car ? car->Get<Rigidbody>() : nullptr) body->SetKinematic(true);
  }
}

void OnlineRankedRaceBotModeController::Reward(bool state, bool winLose, bool save) {
  // Without a finish or without saving, nothing is sent: the league screen shows a change of 0 and
  // the current points.
  if (!state || !save) {
    ShowLeague(0, Database::Instance().RankPoint());
    return;
  }
  ReportResult(winLose);
}

void OnlineRankedRaceBotModeController::ReportResult(bool win) {
  const std::string own = Database::Instance().IdNumber();
  // The id is copied, because the answer may come when this controller is gone.
  const std::string match = guidID;
  // Read before sending, since the first handler overwrites the profile's points. With 1200 here
  // and 1225 in the answer, ChangeOf still gets both numbers.
  const int before = Database::Instance().RankPoint();
  // The profile takes the count also when the player has left the result screen before the answer came.
  API::EmitMatchResult(MatchResultRequest(match, ranked::kBotSentinel, win ? own : ranked::kBotSentinel))
      .Then([match](const MatchResultResponse& answer) -> std::optional<int> {
        // A refused answer passes on an empty value: the match stays pending and the league screen
        // is left out.
        if (!answer.Success()) return std::nullopt;
        ranked::RemovePendingMatch(match);
        // An answer of -1 leaves the profile's points alone, yet the match is settled and the
        // number still goes on to ChangeOf.
        if (answer.rankedPoints != -1) Database::Instance().SetRankPoint(answer.rankedPoints);
        return answer.rankedPoints;
      })
      .Then(this,
            [this, before](const std::optional<int>& answered) {
              if (!answered) return;
              const OnlineRankedRaceUIController::PointChange moved =
                  OnlineRankedRaceUIController::ChangeOf(before, *answered);
              ShowLeague(moved.change, moved.total);
            })
      .Catch([](const std::exception& error) { Log::Info("The bot race's result waits to be sent: {}", error.what()); });
  // The quest counts the win at once, without waiting for the server's answer.
  if (win) DQManager::DailyQuestSubEventInvoke("DQSub_ID52", 1);
}

void OnlineRankedRaceBotModeController::ShowLeague(int change, int totalPoint) {
  if (Ref<OnlineRankedRaceUIController> screens = OnlineRankedRaceUIController::Instance()) {
    screens->ShowLeague(change, totalPoint);
  }
}

}  // namespace zt
