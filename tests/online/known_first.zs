# Goes online first, alone: makes the city room, then waits for the second player to come in under the name that
# the backend holds for them.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref first "Username"
print "first is ${first}"
until-text "ONLINE" 30
tap "ONLINE"
until-text "FREE ROAM CITY" 60
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 180
until-log "No city room runs" 60
until-log "Room created" 60
barrier room 2 180
until-shared second 180
until-log "${second} has joined the game" 180
print "first saw ${second} come in"
barrier done 2 180
