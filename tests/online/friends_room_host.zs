# Accepts two players' friend requests, then drives its own city room, in Europe, for them to find on their friends
# lists.
set-pref "RelayCloudBestRegion" "eu"
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref host "Username"
share host
print "me ${host}"
until-text "wants to be your friend." 120
tap "ACCEPT"
until-text "wants to be your friend." 120
tap "ACCEPT"
barrier answered 3 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${host}:" 60
barrier done 3 300
