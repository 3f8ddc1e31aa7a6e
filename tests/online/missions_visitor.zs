# Joins the host's room, tells where its car arrived, drives to the host's nearest taxi giver and stops in its zone.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
until-shared host 120
barrier open 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${host}:" 180
wait 20
let-car-place place
share place
until-shared giver 300
drive-to ${giver} 300
print "parked at the host's giver"
barrier parked 2 400
barrier done 2 120
