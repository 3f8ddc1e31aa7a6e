# Drives its city room and, once the other player has arrived, asks him to be friends from the room's player list;
# his answer comes while driving.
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
barrier driving 2 180
until-shared guest 180
until-log "Plate of ${guest}:" 180
tap "/OnlineCanvas/PlayersButton"
until-text "${guest}" 20
tap "/OnlineCanvas/PlayersPanel/Panel/Body/Players/Content/Player_${guest}/AddFriend"
tap "/OnlineCanvas/PlayersPanel/Panel/Header/CloseSlot/Close"
until-log "Onreplied = ${guest}" 120
print "answered ${guest}"
barrier done 2 180
