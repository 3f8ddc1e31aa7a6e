# Joins the signal player's room as the second player and waits to see and hear, on the host's car, each
# signal that the host gives.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref second "Username"
share second
print "me ${second}"
until-shared host 120
barrier open 3 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${second}:" 180
until-log "Plate of ${host}:" 180
barrier met 3 180
until-log "${host}'s horn sounds" 60
until-log "${host}'s horn stops" 60
until-log "${host}'s siren 2 sounds" 60
until-log "${host}'s siren 4 stops" 60
until-log "${host}'s light bar is off" 60
barrier dark 3 120
until-log "${host}'s light bar is on" 60
barrier lit 3 120
until-log "${host}'s nitro flame shows" 60
barrier burnt 3 120
until-log "${host} shows the emote happy" 60
# The bubble has grown to its size over the host's car.
wait 1
screenshot signals_${second}.png
barrier seen 3 120
