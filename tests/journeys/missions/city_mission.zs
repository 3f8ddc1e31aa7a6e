# A player alone makes a room of the city ${map} (the scene ${scene}; the room's map stepper is pressed ${mapStep} from
# the big city) in the car ${car}, waits for the offer of missions, drives to a giver of the kind ${kind}, plays the
# mission to its reward panel with the driving keys alone, takes the reward doubled after the video with its pass
# points, and is paid once.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
set-pref "Cars" "[\"m1\",\"${car}\"]"
set-pref "CurrentCar" "${car}"
# Gold for a few fill-ups on the long drives between givers, at 50 each; a guest has enough for one.
set-pref "Gold" 500
tap "ONLINE"
until-text "CREATE ROOM" 20
tap "CREATE ROOM"
until-text "YOUR ROOM" 60
until-text "BIG CITY" 20
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/RoomSettings/MapChoice/Map/Stepper/${mapStep}"
until-text "${map}" 20
tap "START"
until-scene "${scene}" 120
until-log "Adet Görev Bulundu" 120
drive-mission ${kind} 1800
until-text "NEW MISSION" 10
tap "ACCEPT"
drive-mission ${kind} 1800
until-text "MISSION COMPLETE" 20
tap "DOUBLE IT"
until-text "COLLECT REWARD" 60
tap "COLLECT REWARD"
until-text "CLAIM X2" 20
tap "CLAIM X2"
until-log "Pass Point add" 30
expect-no-text "MISSION COMPLETE"
# The video's claim pays twice the mission's 3000, without a taxi's distance bonus. (The cash itself can also grow by
# a gift package that the drive ran over.)
expect-log-count "Mission reward paid: 6000 cash" 1
# Nothing pays it a second time.
wait 30
expect-log-count "Mission reward paid:" 1
