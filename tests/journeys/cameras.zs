# The first parking level's cameras and displays: both mirrors through the mirror switch, every view of the camera
# switch with a drag on the open screen, the map, and the orbit of the lose screen once the time is up.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
tap "PLAY"
wait 0.5
tap "/MenuCanvas/Screens/LevelMenu/Panel/Body/Families/Family_pa"
wait 0.5
set-pref "CurrentCamera" 1
tap "1"
until-scene "BigCityMeshCombine" 60
wait 4
expect-text "km/h"
# Wing mirror, rear view, both, none.
key-press X
wait 0.3
key-press X
wait 0.3
key-press X
wait 0.3
key-press X
wait 0.3
hold W 1
drag 640 300 900 300 0.5
# Cockpit, wheel, front and roadside views, then round to the chase views again.
key-press C
drag 640 300 400 320 0.5
key-press C
wait 0.3
key-press C
wait 0.3
key-press C
hold W 1
key-press C
wait 0.3
expect-pref "CurrentCamera" 0
key-press Tab
wait 0.5
expect-text "MAP"
tap "/DrivingCanvas/Overlay/MainMap/Panel/Header/CloseSlot/Close"
until-text "TRY AGAIN" 120
drag 300 400 700 420 0.5
tap "TRY AGAIN"
wait 3
expect-text "km/h"
