# The week's traffic event counts down in the menu and its drive opens a traffic-driving level with a finish.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
until-text "ENDS IN" 60
expect-text "NEW!"
tap "/MenuCanvas/Home/MainButtons/TrafficModeEvent/Title/News/CloseNews"
wait 0.5
expect-no-text "NEW!"
expect-pref "eventModeActive" "true"
tap "DRIVE"
until-scene "BigCityMeshCombine" 60
expect-pref "levelHeader" "td"
wait 3
expect-text "km/h"
hold W 3
