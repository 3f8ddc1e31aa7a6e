# The start of a parking race between two players, for the scripts that include it: signs in, tells its name, queues
# from the online screen once both are in the menu, and waits until the race is on.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier signed-in 2 180
tap "ONLINE"
until-text "PARKING RACE" 20
tap "PARKING RACE"
until-log "[parking] the meeting is full" 240
until-log "[parking] the race is on" 240
