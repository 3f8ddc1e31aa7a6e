# Meets another player in the parking race's meeting and is killed before his race scene is loaded: his game never
# arrives in the race, while the relay, slow to count him gone, still holds him in the room.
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
quit-abruptly
