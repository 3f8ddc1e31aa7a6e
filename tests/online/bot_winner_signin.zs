# Signs in as a new guest and tells his id number, so that the operator can give him a car; then the game closes.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "IdNumber"
print "me ${me}"
