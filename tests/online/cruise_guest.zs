# Joins the host's room in the big city, accepts his drag race and races it to the line; then lets the game's driver
# drive the car through the city for ${cruise} seconds while the host's car does the same.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref guest "Username"
share guest
print "me ${guest}"
until-shared host 120
barrier open 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${guest}:" 180
until-log "Plate of ${host}:" 180
barrier met 2 180
until-text "ACCEPT" 60
tap "ACCEPT"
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
