# Joins the host's room, tells where its car arrived, and is set down at rest in the zone of the host's nearest taxi
# giver, as a tow truck would: the drive there is not what is tested, and one through traffic can outlast the offer.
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
move-car ${giver}
wait 2
print "parked at the host's giver"
barrier parked 2 400
barrier done 2 120
