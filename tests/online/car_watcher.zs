# Joins the trader's room and watches his car: hidden while he is in the online garage, also the car he swaps to there,
# seen again once he drives out, and replaced by the starter car when he sells the car he drives.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref watcher "Username"
until-shared trader 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${watcher}:" 180
until-log "Plate of ${trader}:" 180
share watcher
barrier met 2 180
until-log "[garage] the car of ${trader} is hidden" 60
print "hidden in the garage"
barrier inside 2 120
barrier swapped 2 120
# The car he swaps to can reach this machine before or after his old one leaves it.
until-log-count "${trader}'s car left the room" 1 60
until-log-count "[garage] the car of ${trader} is hidden" 2 60
print "the new car hidden too"
barrier out 2 120
until-log "[garage] the car of ${trader} is shown" 60
print "shown again"
until-log-count "${trader}'s car left the room" 2 120
until-log-count "Plate of ${trader}:" 3 60
print "his car was replaced"
barrier sold 2 120
