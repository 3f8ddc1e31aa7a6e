# Joins the challenger's room, accepts the drag race and races it to the line; accepts the second one and is killed
# on the start line.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref rival "Username"
share rival
print "me ${rival}"
until-shared challenger 120
barrier open 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${rival}:" 180
until-log "Plate of ${challenger}:" 180
barrier met 2 180
until-text "ACCEPT" 60
tap "ACCEPT"
until-log "Placed for drag race 1" 60
until-log "The drag race started" 60
key-down W
until-log "Drag race result:" 120
key-up W
# Slow enough to take the next race.
hold S 6
barrier raced 2 120
until-text "ACCEPT" 60
tap "ACCEPT"
until-log "Placed for drag race 2" 60
barrier placed 2 60
quit-abruptly
