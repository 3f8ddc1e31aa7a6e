/*
 * Hands the members of the two structs to a JsonFields object, each under a key equal to its
 * member name. The keys are the data format: changing one means stored data under the old key no
 * longer matches, so odd spellings must stay as they are.
 */
#include "game/customization/car_property.h"

#include "engine/base/json_fields.h"

namespace zt {

// Decals are held by CarProperty in carCurrentSticker. A member added to the struct needs a line
// here too, or JsonFields never sees it.
void Decal::Fields(JsonFields& f) {
  f("decalPos", decalPos);
  f("decalRot", decalRot);
  f("decalScale", decalScale);
  f("decalSize", decalSize);
  f("aspectRatio", aspectRatio);
  f("hitNormals", hitNormals);
  f("decalName", decalName);
  f("decalColor", decalColor);
}

// The same rule holds here: a new member without a line is left out of the data and keeps its
// default from the struct.
void CarProperty::Fields(JsonFields& f) {
  f("carName", carName);
  f("carBodyColor", carBodyColor);
  f("carBody2Color", carBody2Color);
  f("carBodyCandyColor", carBodyCandyColor);
  f("carLightColor", carLightColor);
  f("carCaliberColor", carCaliberColor);
  f("carRingColor", carRingColor);
  f("carExhaustColor", carExhaustColor);
  f("carJantColor", carJantColor);
  f("carJantCandyColor", carJantCandyColor);
  f("carTireColor", carTireColor);
  f("carSpoilerColor", carSpoilerColor);
  f("carSpoilerCandyColor", carSpoilerCandyColor);
  f("carSpoilerColor2", carSpoilerColor2);
  f("carWindowColor", carWindowColor);
  f("carBodyCurrentMetallic", carBodyCurrentMetallic);
  f("carBodyCurrentSmoot", carBodyCurrentSmoot);
  f("carWindow", carWindow);
  f("matIndex", matIndex);
  f("JantmatIndex", JantmatIndex);
  f("SpomatIndex", SpomatIndex);
  f("carCurrentSticker", carCurrentSticker);
  f("carFrontSuspension", carFrontSuspension);
  f("carRearSuspension", carRearSuspension);
  f("carCamber", carCamber);
  f("carSpacerFront", carSpacerFront);
  f("carSpacerRear", carSpacerRear);
  f("carJantSize", carJantSize);
  // Unlike the colours above, which are optional lists of floats, this pair is an int and a list
  // of ints.
  f("currentCarRearLightColor", currentCarRearLightColor);
  f("carRearLightColor", carRearLightColor);
  f("carCurrentPlate", carCurrentPlate);
  f("carCurrentPlateName", carCurrentPlateName);
  f("carCurrentPlateType", carCurrentPlateType);
  f("carCurrentPowerLvl", carCurrentPowerLvl);
  f("carCurrentBrakeLvl", carCurrentBrakeLvl);
  f("carCurrentGripLvl", carCurrentGripLvl);
  f("carCurrentNitroLvl", carCurrentNitroLvl);
  f("carCurrentFuel", carCurrentFuel);
  f("carCurrentFuelTimer", carCurrentFuelTimer);
  f("carPoliceLight", carPoliceLight);
  f("currentCarPlateOff", currentCarPlateOff);
  f("currentExtOff", currentExtOff);
  // From here several parts come in pairs: the current choice as an int, then the owned slots as a
  // list. The keys differ only by the "current" prefix, so take care not to cross them.
  f("currentCarJant", currentCarJant);
  f("carJant", carJant);
  f("currentCarRing", currentCarRing);
  f("carRing", carRing);
  f("currentCarHorn", currentCarHorn);
  f("carHorn", carHorn);
  f("currentCarSpoiler", currentCarSpoiler);
  f("carSpoiler", carSpoiler);
  f("currentCarRoof", currentCarRoof);
  f("carRoof", carRoof);
  f("carNeonIndex", carNeonIndex);
  f("carNeonColor", carNeonColor);
  f("currentLunarIndex", currentLunarIndex);
  f("carSeatSettings", carSeatSettings);
  // These six positions use -99 for unset, not the -1 used by the part indices.
  f("carHoodHeight", carHoodHeight);
  f("carHoodWeight", carHoodWeight);
  f("carHoodXeight", carHoodXeight);
  f("carSWHeight", carSWHeight);
  f("carSWWeight", carSWWeight);
  f("carSWJeight", carSWJeight);
  f("currentTruckTrailer", currentTruckTrailer);
  f("trucktrailer", trucktrailer);
  f("currentExhaust", currentExhaust);
  f("carExhaust", carExhaust);
  f("currentWrap", currentWrap);
  f("carBodyKit", carBodyKit);
}

}  // namespace zt
