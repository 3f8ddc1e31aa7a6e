# Lose the first parking level on its clock, try again, pause and resume it, then skip it for gold.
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
wait 3
# The parking clock starts with the first press of a pedal.
hold W 0.3
wait 90
until-text "LEVEL FAILED" 10
expect-text "Time's up!"
tap "TRY AGAIN"
until-scene "BigCityMeshCombine" 60
wait 3
key-press Escape
wait 1
expect-text "PAUSED"
tap "RESUME"
wait 1
expect-no-text "PAUSED"
hold W 2
key-press Escape
wait 1
tap "SKIP LEVEL"
wait 1
expect-pref "loadingLevel" "pa2"
until-scene "BigCityMeshCombine" 60
