# Makes the big city's room, waits for the other player, offers a map vote that the other refuses, then offers again.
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
barrier open 2
until-shared refuser 120
until-log "Plate of ${refuser}:" 180
barrier met 2 180
key-press Escape
until-text "MAP VOTE" 20
tap "MAP VOTE"
until-text "Vote on another city for this room? The vote opens when everybody agrees." 20
tap "YES"
until-log "Birisi hayır verdi" 60
barrier refused 2 60
expect-no-text "Vote for the city this room drives in."
key-press Escape
until-text "MAP VOTE" 20
tap "MAP VOTE"
until-text "Vote on another city for this room? The vote opens when everybody agrees." 20
print "offered again ${host}"
barrier again 2 60
