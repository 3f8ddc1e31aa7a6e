# Makes a room of its own in the ocean city with the police let in, and watches the one interceptor chase the two
# speeders until the traps sleep.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref host "Username"
share host
print "me ${host}"
tap "ONLINE"
until-text "CREATE ROOM" 20
tap "CREATE ROOM"
until-text "YOUR ROOM" 60
until-text "BIG CITY" 20
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/RoomSettings/MapChoice/Map/Stepper/Next"
until-text "OCEAN CITY" 20
# The switch shows on; a tap off and one on again write the room's choice.
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/RoomSettings/MapChoice/Police/Switch"
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/RoomSettings/MapChoice/Police/Switch"
tap "START"
until-scene "ocean_city_dusk" 120
until-log "Plate of ${host}:" 60
barrier open 3 180
until-shared caught 180
until-shared escaper 180
until-log "Plate of ${caught}:" 180
until-log "Plate of ${escaper}:" 180
barrier met 3 180
until-log "[Police] Interceptor" 240
until-log "[Police] The traps sleep" 300
barrier cool 4 300
barrier done 4 400
