# The first of four players: opens a city room, waits there for the other three and then taps and drives at random
# from seed ${seed} for ${minutes} game minutes.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${me}:" 300
barrier open 4 600
barrier in-the-city 4 600
monkey ${seed} ${minutes}
