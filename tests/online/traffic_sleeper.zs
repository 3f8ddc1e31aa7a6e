# Queues for a traffic race of two before the other, so that its game makes the room and is its master, and stands at
# the start. The test stops its process late in the race, for longer than the relay waits for a silent player: the
# game then learns that its connection was lost and goes back to the menu, where it uploads the profile.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier signed-in 2 180
tap "ONLINE"
wait 1
tap "TRAFFIC RACE"
until-log "Queue room" 60
barrier queued 2 120
until-log "Match Is Ready." 180
until-log "The race clock runs" 60
until-log "The relay connection dropped" 300
until-scene "0-ASIL MENU" 90
print "back in the menu"
upload-profile
