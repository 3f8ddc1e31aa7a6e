# Alone on the relay, makes the city room of its world and drives it.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
tap "ONLINE"
until-text "FREE ROAM CITY" 30
tap "FREE ROAM CITY"
until-log "No city room runs; the player's own room is made" 120
until-scene "BigCityMeshCombine" 120
print "host drives its own room"
barrier running 3
barrier done 3
