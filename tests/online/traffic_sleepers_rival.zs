# Queues for a traffic race of two after the sleeper, who makes the room, and stands at the start until his race
# ends, which the relay's drop of the sleeper brings. Tells the result screen and what it was paid, and uploads the
# profile.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier signed-in 2 180
tap "ONLINE"
wait 1
barrier queued 2 120
tap "TRAFFIC RACE"
until-log "Match Is Ready." 180
until-log "The race clock runs" 60
until-log "The race's result shows" 200
let-pref after "Gold"
print "gold after ${after}"
print "result screen"
dump
upload-profile
