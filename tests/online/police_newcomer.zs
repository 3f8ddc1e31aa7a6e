# Comes into the police room while its traps sleep, and speeds through a trap that stays asleep for him too.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref newcomer "Username"
print "me ${newcomer}"
until-shared host 120
barrier cool 4 600
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "ocean_city_dusk" 180
until-log "Plate of ${newcomer}:" 180
until-log "[Police] The master's cool-down" 60
# Set off close to the trap at speed, and brake only past it: the drive must be over well inside the room's
# cool-down.
drive-speed-trap 0 200 240 60
print "newcomer passed"
barrier done 4 400
