# Plays in another region than the host: the host's running room is not in its world, so it drives a room of its own.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
set-pref "RelayCloudBestRegion" "us"
barrier running 3
tap "ONLINE"
until-text "FREE ROAM CITY" 30
tap "FREE ROAM CITY"
until-log "No city room runs; the player's own room is made" 120
until-scene "BigCityMeshCombine" 120
print "far drives a room of its own"
barrier far-in 2
barrier done 3
