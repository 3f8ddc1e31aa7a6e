# Queues for the parking race after the sleeper, who makes the room, and stands at the start while the sleeper parks
# and then sleeps until the relay drops him: the race is a win. Tells the result screen, goes back to the menu and
# uploads the profile.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier signed-in 2 180
tap "ONLINE"
until-text "PARKING RACE" 20
barrier queued 2 120
tap "PARKING RACE"
until-log "[parking] the meeting is full" 240
until-log "[parking] the race is on" 240
until-log "[parking] result:" 200
until-text "MAIN MENU" 60
print "result screen"
dump
tap "MAIN MENU"
until-scene "0-ASIL MENU" 90
upload-profile
