# The car radio from the phone in a city level: play a track, turn the radio down, leave the phone with Escape, and
# find the radio as quiet after a restart.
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
tap "/DrivingCanvas/Phone/PhoneButton"
wait 0.5
tap "RADIO"
wait 0.5
tap "/DrivingCanvas/Phone/PhoneBody/RadioPage/Buttons/PlayPause/Play"
wait 2
expect-no-text "00:00"
expect-text "100"
drag 1078 322 1000 322 0.3
expect-text "49"
expect-pref "RadioSound" 0.49623853
# Escape takes the phone back a page, closes it, and only then pauses the drive.
key-press Escape
wait 0.5
expect-text "PHOTO MODE"
key-press Escape
wait 0.5
expect-no-text "PHOTO MODE"
expect-no-text "PAUSED"
key-press Escape
wait 0.5
expect-text "PAUSED"
tap "RESTART"
until-text "km/h" 60
wait 3
tap "/DrivingCanvas/Phone/PhoneButton"
wait 0.5
tap "RADIO"
wait 0.5
expect-text "49"
