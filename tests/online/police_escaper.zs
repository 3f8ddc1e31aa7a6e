# Joins the police room, speeds through the trap while the interceptor is on the road, stops short of the one who
# stands, and is set down far across the city.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref escaper "Username"
share escaper
print "me ${escaper}"
set-pref "Cash" 20000
until-shared host 120
barrier open 3 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "ocean_city_dusk" 180
until-log "Plate of ${escaper}:" 180
until-shared caught 120
until-log "Plate of ${host}:" 180
until-log "Plate of ${caught}:" 180
barrier met 3 180
until-log "[Police] Interceptor" 240
barrier stood 2 120
# Set off close to the trap at speed, and stop far enough beyond it that the braking starts past it; short of where
# the caught car stands.
drive-speed-trap 0 200 240 60
# Far off across the city while the interceptor deals with the one who stands.
move-car 0,-250,0
until-log "[Police] The chase is over" 240
let-pref cash "Cash"
print "cash ${cash}"
until-log "[Police] The traps sleep" 300
barrier cool 4 300
barrier done 4 400
