# The start of a traffic race of ${count} players, for the scripts that include it: signs in, tells its name, opens
# the race's meeting from the online screen once all are in the menu, and waits until the race clock runs.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier signed-in ${count} 180
tap "ONLINE"
wait 1
tap "TRAFFIC RACE"
until-text "WAITING FOR PLAYERS" 30
until-log "Match Is Ready." 180
until-log "The race clock runs" 60
