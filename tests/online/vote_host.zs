# Makes the big city's room, waits for the two others, offers the room a map vote, agrees, and votes for the ocean city.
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
barrier open 3
until-shared second 120
until-shared third 120
until-log "Plate of ${second}:" 180
until-log "Plate of ${third}:" 180
barrier met 3 180
key-press Escape
until-text "MAP VOTE" 20
tap "MAP VOTE"
until-text "Vote on another city for this room? The vote opens when everybody agrees." 20
barrier offered 3 120
tap "YES"
until-text "Vote for the city this room drives in." 60
barrier polled 3 120
tap "OCEAN CITY"
until-log "The room moves to the map 0" 120
until-scene "ocean_city_dusk" 120
until-log "Loading Next Scene :ocean_city_dusk" 60
print "moved ${host}"
barrier moved 3 180
