# Makes a city room, meets the racer and races him down the drag strip; the test kills the racer's game during the
# race, and the race ends for this player with the racer's leaving.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref stayer "Username"
share stayer
print "me ${stayer}"
until-shared racer 120
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${stayer}:" 60
barrier open 2 180
until-log "Plate of ${racer}:" 180
barrier met 2 180
drag-race "${racer}"
until-log "Placed for drag race 1" 60
until-log "The drag race started" 60
key-down W
until-log "${racer} left the room during the drag race" 180
until-log "The drag race ended" 60
key-up W
print "race ended for ${stayer}"
