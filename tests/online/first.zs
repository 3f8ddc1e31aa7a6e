# Signs in as a guest, hands its username to the second player and learns theirs.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
# The profile that the backend keeps, with the username it holds for the player.
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref first "Username"
print "first is ${first}"
share first
until-shared second
print "first met ${second}"
barrier met 2
