# Joins the room that runs, watches the first street race from the road and races the first player in the second.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref second "Username"
share second
print "me ${second}"
until-shared host 120
barrier open 3 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${second}:" 180
until-shared first 120
until-log "Plate of ${host}:" 180
until-log "Plate of ${first}:" 180
barrier met 3 180
until-log "[RACING] Finishing race..." 600
barrier raced 3 180
take-race-spot 2
barrier second-spots 2 120
drive-street-race
hold S 5
until-street-race-over
barrier done 3 180
