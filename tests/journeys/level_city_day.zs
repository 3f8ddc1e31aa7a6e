# A new player's first city day route: its goal in one line, the drive to each stop in order and the win, which
# stands: a rule broken after it no longer decides the level.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
tap "PLAY"
wait 0.5
tap "/MenuCanvas/Screens/LevelMenu/Panel/Body/Families/Family_cd"
wait 0.5
tap "1"
until-scene "BigCityMeshCombine" 60
until-text "Stop at each stop in order." 10
expect-text "0/3"
expect-text "0/1"
drive-level careful
expect-text "LEVEL COMPLETE"
wait 60
expect-text "LEVEL COMPLETE"
expect-no-text "LEVEL FAILED"
