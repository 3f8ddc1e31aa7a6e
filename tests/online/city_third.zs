# Joins the room that runs, watches the host and the second player drive, and then ends as a killed game would.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref third "Username"
share third
print "me ${third}"
until-shared host 120
until-shared second 120
barrier open 3 180
# One after the other, so that each newcomer takes a room colour that nobody wears yet.
until-shared arrived 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${third}:" 180
until-log "Plate of ${host}:" 180
until-log "Plate of ${second}:" 180
autodrive
until-log "${host}'s car drives in the room" 180
until-log "${second}'s car drives in the room" 180
# The own plate, which stands over the view ahead, can be put away from the room's menu.
key-press Escape
until-text "MY NAME PLATE" 20
tap "/OnlineCanvas/RoomMenu/Panel/Body/MyTitle/Switch"
until-pref "ShowOnlineHolder" 0 20
tap "RESUME"
barrier seen 3 180
quit-abruptly
