# Queues for the room type ${mode} with another player of the group ${group}, and enters the room that the backend
# names for both; what the mode does there is its own tests' matter.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier signed-in-${group} 2 120
queue "${mode}"
until-text "SEARCHING FOR PLAYERS" 60
until-log "Joined the matched room" 120
print "matched"
barrier matched-${group} 2 120
