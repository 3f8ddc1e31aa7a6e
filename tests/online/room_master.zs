# Makes a room in the room lobby, locks it with a password, picks the ocean city without police, kicks the third
# player and starts the room for the others.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref master "Username"
share master
print "me ${master}"
tap "ONLINE"
until-text "CREATE ROOM" 20
tap "CREATE ROOM"
until-text "YOUR ROOM" 60
until-text "BIG CITY" 20
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/RoomSettings/MapChoice/Map/Stepper/Next"
until-text "OCEAN CITY" 20
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/RoomSettings/MapChoice/Police/Switch"
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/RoomSettings/MapChoice/Fields/Password"
type "${password}"
key-press Return
screenshot room-master-settings.png
barrier room-open 3 120
until-shared joiner 120
until-shared kicked 120
until-log "${joiner} waits in the room lobby" 120
until-log "${kicked} waits in the room lobby" 120
# Each member's own car stands in the garage under his name plate.
let-log joinerCar "stands in the garage, driven by ${joiner}:" 30
print "joiner's car:${joinerCar}"
until-log "stands in the garage, driven by ${kicked}:" 30
screenshot room-master-members.png
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/Members/Member_${kicked}/Actions/Kick"
until-log "Kicking ${kicked} from the room" 10
until-log "The car of ${kicked} leaves the garage" 30
barrier kicked 3 120
tap "START"
until-scene "ocean_city_dusk" 120
print "started"
barrier started 2 180
