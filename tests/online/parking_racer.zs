# Signs in, queues for the parking race from the online screen, parks in ${stops} stops of the first race and stands,
# then plays the rematch: ${answer} is the rematch button for the player who asks, the accept button for the one who
# answers. The second race runs out without driving; then back to the menu. The game speaks the language ${lang},
# and ${guest}, ${parking} and ${menu} are its words for the buttons tapped.
set-pref "Lang" ${lang}
until-scene "0-ASIL MENU" 60
until-text "${guest}" 30
tap "${guest}"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier signed-in 2 180
tap "ONLINE"
until-text "${parking}" 20
tap "${parking}"
until-log "[parking] the meeting is full" 240
screenshot "${pictures}/${role}-meeting.png"
until-log "[parking] both cars are in" 240
wait 2
screenshot "${pictures}/${role}-intro.png"
until-log "[parking] the race is on" 60
drive-stop ${stops} 150
screenshot "${pictures}/${role}-parked.png"
until-log "[parking] result:" 200
until-text "${answer}" 60
print "first result"
dump
screenshot "${pictures}/${role}-result.png"
tap "${answer}"
screenshot "${pictures}/${role}-answered.png"
until-new-log "[parking] the race is on" 240
screenshot "${pictures}/${role}-rematch.png"
until-new-log "[parking] result:" 200
# Each player's own clock ends his race: nobody leaves before both have seen the result.
barrier second-result 2 120
print "second result"
dump
tap "${menu}"
until-scene "0-ASIL MENU" 90
print "back in the menu"
upload-profile
