# Meets three other players on the traffic race's screen, drives the race to its finish ${manner}, and tells what it
# was paid, on its result screen and as its profile holds it.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier signed-in 4 180
tap "ONLINE"
wait 1
tap "TRAFFIC RACE"
until-text "WAITING FOR PLAYERS" 30
until-log "Onjoinedroom..." 180
screenshot traffic-meeting-${me}.png
until-log "Match Is Ready." 180
until-log "The race clock runs" 60
screenshot traffic-race-${me}.png
drive-race-finish ${manner} 200
until-log "The race's result shows" 200
screenshot traffic-result-${me}.png
print "result screen"
dump
upload-profile
let-pref after "Gold"
print "gold after ${after}"
barrier done 4 300
