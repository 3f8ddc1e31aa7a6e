# Signs in, searches for a rival and races him with the game's driver, as the ranked racer does; then loses his link
# for longer than the connection's time-out, is told that the connection was lost, and finds himself on the main menu.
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
until-log "Told the player: The connection to the online city was lost." 180
until-scene "0-ASIL MENU" 120
until-text "The connection to the online city was lost." 60
print "told of the loss"
