# Joins the master's room and plays the guilty-car quest with him: joins its area, follows the car that the master's
# game drives, and sees it stopped at the end.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref partner "Username"
until-shared host 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${partner}:" 180
until-log "Plate of ${host}:" 180
share partner
until-log "the guilty-car quest opens in" 120
until-log "is open" 120
until-text "JOIN QUEST" 20
tap "JOIN QUEST"
until-log "[MQ] 2 players in the quest area" 120
barrier joined 2 120
until-log "Görev aracı oluştu" 120
follow "MultiplayerQuestCar" 12 "Görev aracı konuma geldi" 300
let-log players "the quest ended with " 30
print "ended with ${players}"
expect-text "The guilty car was stopped!"
barrier ended 2 300
