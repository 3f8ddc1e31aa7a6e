# Signs in as a guest beside the first player, hands its username over and learns theirs.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
# The profile that the backend keeps, with the username it holds for the player.
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref second "Username"
print "second is ${second}"
share second
until-shared first
print "second met ${first}"
barrier met 2
