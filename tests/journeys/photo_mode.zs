# The menu's information box, then photo mode from the phone in a city level: detach the camera, lay a filter over
# the picture, hide and show the interface, and go back to driving.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
expect-text "GIFTS WAIT FOR YOU"
tap "LEADERBOARDS"
wait 0.5
expect-text "THIS WEEK"
expect-text "CLANS"
tap "RATE US"
expect-no-text "THIS WEEK"
expect-text "ENJOYING ZENTARO?"
tap "PLAY"
wait 0.5
tap "/MenuCanvas/Screens/LevelMenu/Panel/Body/Families/Family_pa"
wait 0.5
tap "1"
until-scene "BigCityMeshCombine" 60
wait 3
tap "/DrivingCanvas/Phone/PhoneButton"
wait 0.5
tap "PHOTO MODE"
wait 0.5
expect-no-text "km/h"
expect-text "DETACH"
tap "/PhotoModeCanvas/PhotoInterface/Controls/Tools/DetachSlot/Detach"
wait 1
expect-text "FIX"
tap "/PhotoModeCanvas/PhotoInterface/Controls/Tools/FiltersSlot/Filters"
tap "/PhotoModeCanvas/PhotoInterface/Controls/FilterPanel/Filter/Stepper/Next"
expect-text "Ocean"
tap "/PhotoModeCanvas/PhotoInterface/Controls/Tools/FiltersSlot/Filters"
expect-pref "CameraFilterInfo" {"BigCityMeshCombine":{"filterName":"Ocean","intensity":1.0}}
tap "/PhotoModeCanvas/PhotoInterface/Controls/Tools/HideSlot/Hide"
wait 0.3
tap "/PhotoModeCanvas/PhotoInterface/ShowInterface"
wait 0.3
key-press Escape
wait 1
expect-text "km/h"
expect-no-text "DETACH"
