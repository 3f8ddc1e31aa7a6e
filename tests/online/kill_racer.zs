# Joins the stayer's city room, accepts his drag race and drives off the line; the test kills this game during the
# race.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref racer "Username"
share racer
print "me ${racer}"
until-shared stayer 120
barrier open 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${racer}:" 180
until-log "Plate of ${stayer}:" 180
barrier met 2 180
until-text "ACCEPT" 60
tap "ACCEPT"
until-log "Placed for drag race 1" 60
until-log "The drag race started" 60
key-down W
let racing "yes"
share racing
wait 600
