# Makes a room in the big city, waits for the guest, challenges him to a drag race and races it to the line; then lets
# the game's driver drive the car through the city for ${cruise} seconds while the guest's car does the same.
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
tap "START"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${host}:" 60
barrier open 2 180
until-shared guest 180
until-log "Plate of ${guest}:" 180
barrier met 2 180
drag-race "${guest}"
until-log "Placed for drag race 1" 60
until-log "The drag race started" 60
key-down W
until-log "Drag race result:" 120
key-up W
hold S 6
barrier raced 2 120
autodrive on
wait ${cruise}
autodrive off
barrier cruised 2 120
print "cruised"
