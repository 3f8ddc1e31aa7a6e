# Meets another player in the parking race and waits in the race for him, who never comes: the race is a win by the
# own faults. Tells the result screen, goes back to the menu and uploads the profile.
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
until-log "[parking] the opponent never came" 180
until-log "[parking] result:" 60
until-text "MAIN MENU" 60
print "result screen"
dump
tap "MAIN MENU"
until-scene "0-ASIL MENU" 90
upload-profile
