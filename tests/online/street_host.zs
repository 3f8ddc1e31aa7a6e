# Makes a city room of its own, races the first street race against the first racer, and watches the second one,
# which only the other two drive, end for the whole room.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref host "Username"
share host
print "me ${host}"
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${host}:" 60
barrier open 3
until-shared first 120
until-shared second 120
until-log "Plate of ${first}:" 180
until-log "Plate of ${second}:" 180
barrier met 3 180
take-race-spot 1
drive-street-race
hold S 5
until-street-race-over
barrier raced 3 180
# The second race: the master stands by until it ends. The first race's end counts too: the master logs that every
# racer is in for a race he drove whenever he was not the last one home, so only the count tells the two apart.
until-log-count "[RACING] Finishing race..." 2 600
barrier done 3 180
