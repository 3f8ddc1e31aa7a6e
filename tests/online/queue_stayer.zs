# Joins the queue room of the leaver, sees him go, keeps searching alone, and is matched once he comes back.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier queued 2 120
queue "OTD"
until-log "2 of 4 players" 60
until-log "1 of 4 players" 60
barrier left 2 120
# Longer than a room that could start waits for more players: alone, nothing starts.
wait 12
expect-text "SEARCHING FOR PLAYERS"
screenshot queue-searching-alone.png
print "still searching alone"
barrier alone 2 120
until-log "Joined the matched room" 120
print "matched"
barrier matched 2 120
