# A new player's first race, driven flat out: its goal in one line, the four counts of the start, the place in the
# race, the drive past the rival and the win, which stands while the rival comes in after it.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
tap "PLAY"
wait 0.5
tap "/MenuCanvas/Screens/LevelMenu/Panel/Body/Families/Family_rl"
wait 0.5
tap "1"
until-scene "BigCityMeshCombine" 60
until-text "Beat your rival to the finish!" 10
until-text "3" 3
until-text "2" 3
until-text "1" 3
until-text "GO!" 3
expect-text "1/2"
drive-level race
expect-text "LEVEL COMPLETE"
expect-text "1/2"
wait 60
expect-text "LEVEL COMPLETE"
expect-no-text "LEVEL FAILED"
