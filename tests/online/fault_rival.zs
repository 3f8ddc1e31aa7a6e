# Joins the challenger's city room and accepts his drag race; the test kills the servers while the two stand on the
# start line. The game says that the connection is lost, on screen and in its log, and is back in the menu; once the
# servers are back it proves itself again and joins the challenger's new room.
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
let rivalracing "yes"
share rivalracing
until-log "The online city lost the relay" 120
until-scene "0-ASIL MENU" 120
until-text "CONNECTION LOST" 60
until-text "OFFLINE - RECONNECTING" 60
print "lost the servers"
tap "OK"
until-no-text "CONNECTION LOST" 20
let rivallost "yes"
share rivallost
until-shared restarted 300
until-new-log "Emit Callback VERIFICATION : {\"status\":1" 120
until-no-text "OFFLINE - RECONNECTING" 60
barrier reopen 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 30
tap "FREE ROAM CITY"
until-new-log "Plate of ${challenger}:" 180
print "met again ${challenger}"
barrier done 2 180
