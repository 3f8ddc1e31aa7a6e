# Goes online once the first player's room runs, and comes into it.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref second "Username"
print "second is ${second}"
share second
barrier room 2 180
until-text "ONLINE" 30
tap "ONLINE"
until-text "FREE ROAM CITY" 60
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 180
until-log "Joining a random city room" 60
barrier done 2 180
