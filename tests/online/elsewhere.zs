# Plays in a world that the other server's relay holds: its backend's ticket sends it there.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
set-pref "RelayCloudBestRegion" "us"
tap "ONLINE"
until-text "FREE ROAM CITY" 30
tap "FREE ROAM CITY"
until-log "No city room runs; the player's own room is made" 120
until-scene "BigCityMeshCombine" 120
print "elsewhere drives a room of its own"
