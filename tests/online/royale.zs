# A player of a solo battle royale of ${count}: queues with the others of the group ${group} and meets them in the
# arena. At the start it sets its car down as ${start} says (in the zone, out of it, or off the edge), then, once the
# game logs ${until}, as ${then} says; it waits for the match's end as ${end} names it.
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
zone ${start}
until-log "${until}" 150
zone ${then}
until-log "${end}" 200
barrier done-${group} ${count} 60
