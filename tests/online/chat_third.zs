# Joins the host's city room, says hello, mutes the second player from the player list and reports him for cheating,
# and never sees a line of his: the host's lines, which follow each of the second's, show that they came.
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
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${host}:" 180
until-log "Plate of ${second}:" 180
until-log "Plate of ${third}:" 180
barrier arrived 3 180
until-log "Typing mark of ${host} shown over the car of " 120
barrier typing 3 120
until-text "<b>${host} says hi</b>" 120
until-log "Chat bubble of ${host} over the car of " 120
barrier said 3 120
tap "/OnlineCanvas/ChatButton"
type "${third} is here"
tap "SEND"
tap "/OnlineCanvas/ChatPanel/Panel/Header/CloseSlot/Close"
tap "/OnlineCanvas/PlayersButton"
tap "/OnlineCanvas/PlayersPanel/Panel/Body/Players/Content/Player_${second}/Mute"
until-log "${second} is muted in the chat" 20
tap "/OnlineCanvas/PlayersPanel/Panel/Header/CloseSlot/Close"
barrier muted 3 120
until-text "${host} after the mute" 120
tap "/OnlineCanvas/ChatButton"
expect-text "<b>${host} says hi</b>"
expect-no-text "${second} first words"
tap "/OnlineCanvas/ChatPanel/Panel/Header/CloseSlot/Close"
tap "/OnlineCanvas/PlayersButton"
tap "/OnlineCanvas/PlayersPanel/Panel/Body/Players/Content/Player_${second}/Report"
tap "CHEATING"
until-text "REPORT PLAYER" 20
tap "/OnlineCanvas/ReportDialog/Panel/Body/Note"
type "drives through walls"
tap "REPORT"
until-text "REPORT SENT" 60
# The notice shown while the report was on its way has gone with the answer.
expect-no-text "PLEASE WAIT..."
tap "OK"
tap "/OnlineCanvas/PlayersPanel/Panel/Header/CloseSlot/Close"
barrier reported 3 180
until-text "${host} after the report" 120
tap "/OnlineCanvas/ChatButton"
expect-text "${host} after the report"
expect-no-text "${second} second words"
tap "/OnlineCanvas/ChatPanel/Panel/Header/CloseSlot/Close"
let-pref muted "MutedPlayers"
print "muted ${muted}"
barrier done 3 180
