# The first player makes a room of their own in the room lobby and chooses the ocean city for it before starting it.
# It watches the two who join drive, sees the third's car go when that game is killed, and then leaves the room to
# the second.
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
tap "START"
until-scene "ocean_city_dusk" 120
until-log "Plate of ${host}:" 60
barrier open 3
until-shared second 120
until-shared third 120
# Each arrival hands every car back to its owner's hands, so the game's driver takes the car once all are here.
until-log "Plate of ${second}:" 180
until-log "Plate of ${third}:" 180
autodrive
until-log "${second}'s car drives in the room" 180
until-log "${third}'s car drives in the room" 180
barrier seen 3 180
until-log "${third}'s car left the room" 120
barrier gone 2 120
autodrive off
key-press Escape
until-text "LEAVE CITY" 20
tap "LEAVE CITY"
until-scene "0-ASIL MENU" 120
barrier left 2 120
