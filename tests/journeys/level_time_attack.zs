# A new player's first time attack: its goal in one line, the clock that the first press of a pedal starts, the
# drive through the rings and the win, which stands once the clock would have run out.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
tap "PLAY"
wait 0.5
tap "/MenuCanvas/Screens/LevelMenu/Panel/Body/Families/Family_ta"
wait 0.5
tap "1"
until-scene "BigCityMeshCombine" 60
until-text "Drive through every ring before the clock runs out." 10
expect-text "0%"
expect-text "0:42"
wait 3
expect-text "0:42"
drive-level careful
expect-text "LEVEL COMPLETE"
expect-text "100%"
wait 90
expect-text "LEVEL COMPLETE"
expect-no-text "LEVEL FAILED"
