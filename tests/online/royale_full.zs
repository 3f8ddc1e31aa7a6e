# A player of a solo battle royale of two who keeps inside every zone to the fifth deadline, where the car nearest the
# last zone's centre wins.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier signed-in-full 2 120
queue "OBR"
until-scene "OnlineBattleRoyale" 120
until-log "the rounds run from" 120
zone keep
until-log "tur bitti" 240
until-log "[OBR] the winner is" 120
print "result screen"
wait 1
dump
upload-profile
barrier done-full 2 60
