# Alone in the big city's room, drives into the gate, says yes and arrives in a room of the ocean city.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${me}:" 60
move-car "/MapChangeSystem/MapChangeSystemCollider"
until-text "OTHER CITY" 30
tap "YES"
until-log "The gate takes the player to the map 0" 20
until-log "Making the room" 60
until-scene "ocean_city_dusk" 120
until-log "Loading Next Scene :ocean_city_dusk" 60
print "arrived ${me}"
