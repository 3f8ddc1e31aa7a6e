# Queues for the parking race before the other, so that it makes the room and is its master, parks in its first stop
# and stands. The test stops its process through the race's end, for longer than the relay waits for a silent player:
# the game then learns that its connection was lost and goes back to the menu, where it uploads the profile.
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
until-log "Queue room" 60
barrier queued 2 120
until-log "[parking] the meeting is full" 240
until-log "[parking] the race is on" 240
drive-stop 1 150
until-log "Disconnected2." 240
until-scene "0-ASIL MENU" 90
print "back in the menu"
upload-profile
