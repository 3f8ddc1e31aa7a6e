# Searches for a rival like ranked_racer, drives to the finish, and is killed as soon as his result shows, before
# anything more of the race reaches him.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier menu 2 180
tap "ONLINE"
until-text "RANKED RACE" 20
tap "RANKED RACE"
until-text "FIND A RIVAL" 20
tap "FIND A RIVAL"
until-log "Loading RankedRacing Scene" 120
until-log "[ranked] the race is on" 240
autodrive on
until-log "[ranked] result:" 420
quit-abruptly
