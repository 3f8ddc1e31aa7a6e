# Makes a city room, meets the rival there and challenges him to a drag race; the test kills the servers while the two
# stand on the start line. The game says that the connection is lost, on screen and in its log, and is back in the menu; once the
# servers are back it proves itself again, makes a city room again and meets the rival there again.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref challenger "Username"
share challenger
print "me ${challenger}"
until-shared rival 120
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${challenger}:" 60
barrier open 2 180
until-log "Plate of ${rival}:" 180
barrier met 2 180
drag-race "${rival}"
until-log "Placed for drag race 1" 60
until-log "The drag race started" 60
let challengerracing "yes"
share challengerracing
until-log "The online city lost the relay" 120
until-scene "0-ASIL MENU" 120
until-text "CONNECTION LOST" 60
until-text "OFFLINE - RECONNECTING" 60
print "lost the servers"
tap "OK"
until-no-text "CONNECTION LOST" 20
let challengerlost "yes"
share challengerlost
until-shared restarted 300
until-new-log "Emit Callback VERIFICATION : {\"status\":1" 120
until-no-text "OFFLINE - RECONNECTING" 60
tap "ONLINE"
until-text "FREE ROAM CITY" 30
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-new-log "Plate of ${challenger}:" 60
barrier reopen 2 180
until-new-log "Plate of ${rival}:" 180
print "met again ${rival}"
barrier done 2 180
