# Queues for the traffic race, leaves as soon as another player shares the queue room, then queues again.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
queue "OTD"
until-log "1 of 4 players" 60
barrier queued 2 120
until-log "2 of 4 players" 60
tap "LEAVE QUEUE"
until-log "Left the queue of OTD" 30
barrier left 2 120
barrier alone 2 120
queue "OTD"
until-log "Joined the matched room" 120
print "matched"
barrier matched 2 120
