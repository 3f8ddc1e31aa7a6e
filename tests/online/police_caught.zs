# Joins the police room with cash to spare, speeds through the first trap and stands where he stopped until the
# interceptor has caught him.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref caught "Username"
share caught
print "me ${caught}"
set-pref "Cash" 20000
until-shared host 120
barrier open 3 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "ocean_city_dusk" 180
until-log "Plate of ${caught}:" 180
until-shared escaper 120
until-log "Plate of ${host}:" 180
until-log "Plate of ${escaper}:" 180
barrier met 3 180
# Set off close to the trap at speed, so that the traffic on the avenue cannot hold the car under the limit.
drive-speed-trap 0 250 240 60
# The escaper sets off once this car stands, so as not to come up behind it on the straight.
barrier stood 2 120
until-log "[Police] The chase is over" 240
let-pref cash "Cash"
print "cash ${cash}"
until-log "[Police] The traps sleep" 300
barrier cool 4 300
barrier done 4 400
