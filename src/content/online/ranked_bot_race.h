#pragma once

namespace zt {

class OfflineLevelsRaceAICar;
class OnlineRankedRacePlayerInfoController;
class OnlineRankedRaceSystem;
class OnlineRankedRaceUIController;
class SceneObject;

/// The template of the wrong-way detector that the own car carries in a ranked race.
inline constexpr const char* kWrongWayDetectorTemplate = "Prefabs/OnlineRanked/WrongWayDetector";

/// Gives a racing driver on a car the bot's settings for the ranked tracks, and its navigation agent.
void SetUpRankedDriver(OfflineLevelsRaceAICar& driver);

/// Registers the bot race's templates: the thirty bot cars by league ("Bronze/BronzeBot_golf", …), the scene
/// controller's AI car "OnlineRankedRaceAICar", and the wrong-way detector.
void AddBotRaceTemplates();

/// The bot race's controller, on the race scene's screens: it shows its versus panel, countdown, standings and
/// result on the same panels as the race against a player. Call it once those panels stand.
void AddBotRace(SceneObject& race, const OnlineRankedRaceSystem& system, const OnlineRankedRaceUIController& screens,
                const OnlineRankedRacePlayerInfoController& registry);

}  // namespace zt
