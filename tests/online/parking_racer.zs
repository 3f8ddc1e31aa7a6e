# Signs in, queues for the parking race from the online screen, parks in ${stops} stops of the first race and stands,
# then plays the rematch: the player of ${role} "asker" asks for it, the "answerer" accepts. The second race is
# left to run out without driving; then back to the menu.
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
until-log "[parking] the race is on" 240
screenshot "${pictures}/${role}-race.png"
drive-stop ${stops} 150
until-log "[parking] result:" 200
screenshot "${pictures}/${role}-result.png"
barrier first-result 2 120
# The rematch: ${answer} is "REMATCH" for the player who asks and "ACCEPT" for the one who answers.
until-text "${answer}" 60
tap "${answer}"
until-new-log "[parking] the race is on" 240
screenshot "${pictures}/${role}-rematch.png"
until-new-log "[parking] result:" 200
tap "MAIN MENU"
until-scene "0-ASIL MENU" 90
print "back in the menu"
