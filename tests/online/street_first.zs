# Joins the room that runs, races the master in the first street race and the second player in the second.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref first "Username"
share first
print "me ${first}"
until-shared host 120
barrier open 3 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${first}:" 180
until-shared second 120
until-log "Plate of ${host}:" 180
until-log "Plate of ${second}:" 180
barrier met 3 180
take-race-spot 2
drive-street-race
hold S 5
until-street-race-over
barrier raced 3 180
take-race-spot 1
barrier second-spots 2 120
drive-street-race
hold S 5
until-street-race-over
barrier done 3 180
