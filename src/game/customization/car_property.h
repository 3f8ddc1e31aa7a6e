#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace zt {

class JsonFields;

/// A decal placed on a car body.
struct Decal {
  Vec3 decalPos{};  ///< Local position of the projector under its holder on the car.
  Vec3 decalRot{};  ///< Euler angles, degrees.
  Vec3 decalScale{1};
  float decalSize = 0;
  float aspectRatio = 1;  ///< Width over height; negative when flipped.
  Vec3 hitNormals{};      ///< World normal of the body where the decal was placed.
  std::string decalName;  ///< "<category>/<number>".
  Vec3 decalColor{1};     ///< Red, green, blue, 0..1.

  void Fields(JsonFields& f);
};

/// The customization and state of one owned car, kept per car id in the profile. An absent colour means the car keeps
/// its own; a colour is 4 floats, or 5 when the fifth holds the body finish. Owned-part lists start as slots of -1 (the
/// stock part) and grow at the end. Tuning values of -1 (or 0 and below where noted by their users) and positions of
/// -99 are unset.
struct CarProperty {
  std::optional<std::string> carName;
  std::optional<std::vector<float>> carBodyColor;
  std::optional<std::vector<float>> carBody2Color;
  std::optional<std::vector<float>> carBodyCandyColor;
  std::optional<std::vector<float>> carLightColor;
  std::optional<std::vector<float>> carCaliberColor;
  std::optional<std::vector<float>> carRingColor;
  std::optional<std::vector<float>> carExhaustColor;
  std::optional<std::vector<float>> carJantColor;
  std::optional<std::vector<float>> carJantCandyColor;
  std::optional<std::vector<float>> carTireColor;
  std::optional<std::vector<float>> carSpoilerColor;
  std::optional<std::vector<float>> carSpoilerCandyColor;
  std::optional<std::vector<float>> carSpoilerColor2;
  std::optional<std::vector<float>> carWindowColor;
  float carBodyCurrentMetallic = 0;
  float carBodyCurrentSmoot = 0;
  float carWindow = -1.0f;
  int matIndex = 0;
  int JantmatIndex = 0;
  int SpomatIndex = 0;
  std::optional<std::vector<Decal>> carCurrentSticker;
  float carFrontSuspension = -1.0f;
  float carRearSuspension = -1.0f;
  float carCamber = -1.0f;
  float carSpacerFront = -1.0f;
  float carSpacerRear = -1.0f;
  float carJantSize = -1.0f;
  int currentCarRearLightColor = -1;
  std::vector<int> carRearLightColor = std::vector<int>(13, -1);
  std::optional<std::string> carCurrentPlate;
  std::optional<std::string> carCurrentPlateName;
  int carCurrentPlateType = 0;
  int carCurrentPowerLvl = 0;
  int carCurrentBrakeLvl = 0;
  int carCurrentGripLvl = 0;
  int carCurrentNitroLvl = 0;
  float carCurrentFuel = 0;
  float carCurrentFuelTimer = 0;
  int carPoliceLight = -1;
  int currentCarPlateOff = -1;
  int currentExtOff = -1;
  int currentCarJant = -1;
  std::vector<int> carJant = std::vector<int>(13, -1);
  int currentCarRing = -1;
  std::vector<int> carRing = std::vector<int>(13, -1);
  int currentCarHorn = -1;
  std::vector<int> carHorn = std::vector<int>(19, -1);
  int currentCarSpoiler = -1;
  std::vector<int> carSpoiler = std::vector<int>(13, -1);
  int currentCarRoof = -1;
  std::vector<int> carRoof = std::vector<int>(20, -1);
  int carNeonIndex = -1;
  std::optional<std::vector<float>> carNeonColor;
  int currentLunarIndex = -1;
  float carSeatSettings = 0;
  float carHoodHeight = -99.0f;
  float carHoodWeight = -99.0f;
  float carHoodXeight = -99.0f;
  float carSWHeight = -99.0f;
  float carSWWeight = -99.0f;
  float carSWJeight = -99.0f;
  int currentTruckTrailer = -1;
  std::vector<int> trucktrailer = std::vector<int>(13, -1);
  int currentExhaust = -1;
  std::vector<int> carExhaust = std::vector<int>(13, -1);
  int currentWrap = -1;
  int carBodyKit = -1;
  void Fields(JsonFields& f);
};

}  // namespace zt
