# Joins the room that runs, watches the host and the third player drive, sees the third's car go when that game is
# killed, and takes the room over when the host leaves.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref second "Username"
share second
print "me ${second}"
until-shared host 120
until-shared third 120
barrier open 3 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${second}:" 180
let arrived "${second}"
share arrived
until-log "Plate of ${host}:" 180
until-log "Plate of ${third}:" 180
autodrive
until-log "${host}'s car drives in the room" 180
until-log "${third}'s car drives in the room" 180
barrier seen 3 180
until-log "${third}'s car left the room" 120
barrier gone 2 120
until-log "${host}'s car left the room" 120
until-log "${second} is the room's master" 60
barrier left 2 120
autodrive off
