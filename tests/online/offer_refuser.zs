# Joins the running room and says no to the map vote that the host offers; sees the host's next offer.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref refuser "Username"
share refuser
print "me ${refuser}"
until-shared host 120
barrier open 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${refuser}:" 180
until-log "Plate of ${host}:" 180
barrier met 2 180
until-text "Vote on another city for this room? The vote opens when everybody agrees." 60
tap "NO"
barrier refused 2 60
expect-no-text "Vote for the city this room drives in."
until-text "Vote on another city for this room? The vote opens when everybody agrees." 60
print "offered again ${refuser}"
barrier again 2 60
