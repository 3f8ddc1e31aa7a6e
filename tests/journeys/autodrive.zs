# The game's driver takes the car of the first parking level along the city's roads, as a script player lets it do
# for the other players to watch, and gives it back.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
tap "PLAY"
wait 0.5
tap "/MenuCanvas/Screens/LevelMenu/Panel/Body/Families/Family_pa"
wait 0.5
tap "1"
until-scene "BigCityMeshCombine" 60
wait 4
autodrive
wait 12
screenshot autodrive.png
autodrive off
hold S 2
expect-text "km/h"
