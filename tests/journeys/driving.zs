# Drive the first parking level through the driving screen: gear lever, manual stick, cruise control, the map,
# the cockpit's eye position, and the layout editor from the driving options.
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
hold W 3
key-press V
wait 1
key-press M
wait 0.3
key-press Period
wait 0.5
key-press M
wait 0.3
key-press R
wait 1
key-press F
wait 0.5
key-press Tab
wait 0.5
expect-text "MAP"
tap "/DrivingCanvas/Overlay/MainMap/Panel/Header/CloseSlot/Close"
wait 0.3
# Tab closes the map as it opened it, and Escape closes it without pausing the drive underneath.
key-press Tab
wait 0.3
key-press Tab
wait 0.3
expect-no-text "MAP"
key-press Tab
wait 0.3
key-press Escape
wait 0.3
expect-no-text "MAP"
expect-no-text "PAUSED"
# The cockpit view, one step on from the chase view, lets the eye position be set.
key-press C
wait 0.3
key-down Escape
wait 0.2
key-up Escape
wait 0.5
tap "DRIVING"
wait 0.5
expect-text "HOLD BRAKE TO REVERSE"
tap "EYE POSITION"
wait 0.5
expect-text "DEPTH"
tap "SAVE"
wait 0.3
tap "/DrivingCanvas/Overlay/EyePosition/Panel/Header/CloseSlot/Close"
wait 0.3
tap "EDIT CONTROLS"
wait 0.5
expect-text "OPACITY"
tap "SAVE"
wait 0.3
print-pref "CurrentCamera"
