# Makes the room, whose master runs the guilty-car quest: joins its area with the other player, follows the guilty car
# along its route, and sees it stopped at the end with both players still in the quest.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref host "Username"
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${host}:" 60
share host
until-shared partner 180
until-log "Plate of ${partner}:" 180
until-log "the guilty-car quest opens in" 60
until-log "is open" 120
until-text "JOIN QUEST" 20
tap "JOIN QUEST"
until-log "[MQ] 2 players in the quest area" 120
barrier joined 2 120
until-log "the guilty car drives off" 120
follow "MultiplayerQuestCar" 12 "Görev aracı konuma geldi" 300
until-log "the quest ended with" 30
let-log players "the quest ended with " 10
print "ended with ${players}"
barrier ended 2 300
