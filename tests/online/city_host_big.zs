# The first player to look for a city room: none runs, so the game makes one of its own in the big city. It watches
# the two who join drive, sees the third's car go when that game is killed, and then leaves the room to the second.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref host "Username"
share host
print "me ${host}"
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${host}:" 60
# The others look for a room only once this one runs.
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
