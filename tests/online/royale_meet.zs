# The start of a solo battle royale of ${count} players of the group ${group}, for the scripts that include it: signs
# in, tells its name, queues with the others and waits until all are in the arena and the rounds run.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier signed-in-${group} ${count} 120
queue "OBR"
until-scene "OnlineBattleRoyale" 120
until-log "the rounds run from" 120
barrier started-${group} ${count} 60
