# Makes the city room and chats in it: its first line carries markup, which everybody must see as written. It waits
# for each line of the second player before it writes the next one of its own, so that the third, who muted the
# second, can tell by the host's line that the second's has come and gone unseen.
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
until-shared second 120
until-shared third 120
until-log "Plate of ${second}:" 180
until-log "Plate of ${third}:" 180
barrier arrived 3 180
# Opening the chat puts the cursor in its field, which tells the others that the host is typing.
tap "/OnlineCanvas/ChatButton"
barrier typing 3 120
type "<b>${host} says hi</b>"
tap "SEND"
barrier said 3 120
tap "/OnlineCanvas/ChatPanel/Panel/Header/CloseSlot/Close"
until-text "${third} is here" 120
barrier muted 3 120
until-text "${second} first words" 120
tap "/OnlineCanvas/ChatButton"
expect-text "${third} is here"
expect-text "${second} first words"
type "${host} after the mute"
tap "SEND"
tap "/OnlineCanvas/ChatPanel/Panel/Header/CloseSlot/Close"
barrier reported 3 180
until-text "${second} second words" 120
tap "/OnlineCanvas/ChatButton"
type "${host} after the report"
tap "SEND"
tap "/OnlineCanvas/ChatPanel/Panel/Header/CloseSlot/Close"
barrier done 3 180
