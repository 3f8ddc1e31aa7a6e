# A new player who never sets off in the first race: the rival drives it to the finish and the level is lost for
# that reason. A watched video continues it: the rival lines up again behind the car, the counts start it once more,
# and this time the player drives it and wins.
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
until-text "GO!" 10
wait 3
expect-text "2/2"
until-text "Your opponent has finished the race!" 60
expect-text "LEVEL FAILED"
wait 3
tap "/LevelCanvas/LoseScreen/Panel/Body/Paid/VideoContinue"
until-text "COLLECT REWARD" 10
wait 6
tap "COLLECT REWARD"
until-text "GO!" 10
expect-no-text "LEVEL FAILED"
drive-level race
expect-text "LEVEL COMPLETE"
