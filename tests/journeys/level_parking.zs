# A new player's first parking level: its goal in one line, the countdown that the first press of a pedal starts,
# the drive into the bay and the win, which stands: the countdown that ran out a minute later used to fail it.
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
until-text "Park in the marked bay before the time runs out." 10
# Each crash count against its own limit: three knocks, or one town car.
expect-text "0/3"
expect-text "0/1"
expect-text "01:19"
wait 3
expect-text "01:19"
drive-level careful
expect-text "LEVEL COMPLETE"
expect-no-text "Park in the marked bay before the time runs out."
wait 100
expect-text "LEVEL COMPLETE"
expect-no-text "LEVEL FAILED"
