# Joins the running room, agrees to the vote that the host offered and votes for the ocean city with the whole room.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref second "Username"
share second
print "me ${second}"
until-shared host 120
barrier open 3 180
until-shared host 120
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${second}:" 180
let second_in "yes"
share second_in
until-log "Plate of ${host}:" 180
barrier met 3 180
until-text "Vote on another city for this room? The vote opens when everybody agrees." 60
barrier offered 3 120
tap "YES"
until-text "Vote for the city this room drives in." 60
barrier polled 3 120
tap "OCEAN CITY"
until-log "The room moves to the map 0" 120
until-scene "ocean_city_dusk" 120
until-log "Loading Next Scene :ocean_city_dusk" 60
print "moved ${second}"
barrier moved 3 180
