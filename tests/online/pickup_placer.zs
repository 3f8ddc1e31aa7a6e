# The room's master: the packages of the city are his to place. He waits for the other player to arrive, hands him a
# package that shows, and sees it go when the other picks it, unpaid himself.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref placer "Username"
set-pref "Cash" 0
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${placer}:" 60
until-log "------- Itemler Dağıtıldı ---------" 30
share placer
until-shared picker 180
until-log "Plate of ${picker}:" 180
let-log gift "[pickups] shows: " 60
share gift
print "showed ${gift}"
until-log "was picked by ${picker}" 120
print "saw it picked by ${picker}"
barrier picked 2 120
print-pref "Cash"
