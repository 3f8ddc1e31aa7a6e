# The game started again after it was killed while buying: it signs in by itself, reads its profile back and tells
# what it holds of the purchase (a preference that the kill left unwritten is told as absent).
until-scene "0-ASIL MENU" 60
until-log "Emit Callback GET_USER : {\"status\":1" 60
wait 5
let-pref name "Username"
print "back as ${name}"
print-pref "Cash"
print-pref "Gold"
print-pref "Cars"
