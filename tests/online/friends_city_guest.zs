# Drives into the host's city room and accepts his friend request in the city's popup.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref guest "Username"
print "me ${guest}"
barrier driving 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-shared host 120
until-log "Plate of ${host}:" 120
share guest
until-log "asks to be friends" 120
until-text "wants to be your friend." 20
tap "ACCEPT"
barrier done 2 180
