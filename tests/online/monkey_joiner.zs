# One of the three players who join the opener's city room; once all four are there it taps and drives at random
# from seed ${seed} for ${minutes} game minutes.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier open 4 600
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${me}:" 300
barrier in-the-city 4 600
monkey ${seed} ${minutes}
