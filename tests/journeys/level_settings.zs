# Pause a level with Escape, open its settings, and change the frame rate and the quality there.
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
key-down Escape
wait 0.2
key-up Escape
wait 0.5
tap "SETTINGS"
wait 0.5
until-text "FRAME RATE"
tap "/LevelCanvas/SettingsScreen/Panel/Body/FrameRate/Stepper/Next"
wait 0.3
expect-pref "FrameRate" 60
# Three steps down reach the lowest entry from any start.
tap "/LevelCanvas/SettingsScreen/Panel/Body/Quality/Stepper/Previous"
wait 0.3
tap "/LevelCanvas/SettingsScreen/Panel/Body/Quality/Stepper/Previous"
wait 0.3
tap "/LevelCanvas/SettingsScreen/Panel/Body/Quality/Stepper/Previous"
wait 0.3
expect-pref "QualityLevel" 0
# The world drawn at half the screen's pixels, from the resolution row.
tap "50%"
wait 0.3
