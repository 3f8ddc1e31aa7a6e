# Joins the host's city room, sees the host type and then his line as written, over his car too, and writes two lines
# of its own, which the third player has muted.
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
until-log "Plate of ${host}:" 180
until-log "Plate of ${third}:" 180
until-log "Plate of ${second}:" 180
barrier arrived 3 180
until-log "Typing mark of ${host} shown over the car of " 120
barrier typing 3 120
until-text "<b>${host} says hi</b>" 120
until-log "Chat bubble of ${host} over the car of " 120
barrier said 3 120
until-log "Typing mark of ${host} hidden over the car of " 120
barrier muted 3 120
tap "/OnlineCanvas/ChatButton"
type "${second} first words"
tap "SEND"
tap "/OnlineCanvas/ChatPanel/Panel/Header/CloseSlot/Close"
barrier reported 3 180
tap "/OnlineCanvas/ChatButton"
type "${second} second words"
tap "SEND"
tap "/OnlineCanvas/ChatPanel/Panel/Header/CloseSlot/Close"
until-text "${host} after the report" 120
barrier done 3 180
