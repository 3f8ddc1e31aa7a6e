# A rule's toast that is on show when the level is paused keeps out of sight behind the pause screen, and comes back,
# where it stood, once the level goes on; it keeps out of sight behind the open phone too.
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
# Full throttle from the start soon ends in a crash, which the rules judge.
hold W 4
until-text "CRASH!" 20
key-press Escape
wait 0.5
expect-text "PAUSED"
expect-no-text "CRASH!"
tap "RESUME"
wait 0.2
expect-no-text "PAUSED"
expect-text "CRASH!"
tap "/DrivingCanvas/Phone/PhoneButton"
wait 0.1
expect-text "PHOTO MODE"
expect-no-text "CRASH!"
