# Joins the master's city room, drives onto a package that the master has shown, and is paid for it once.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref picker "Username"
set-pref "Cash" 0
until-shared placer 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${picker}:" 180
until-log "Plate of ${placer}:" 180
share picker
until-shared gift 180
until-log "[pickups] shows: ${gift}" 60
move-car "${gift}"
let-log paid "Ödül verildi. Cash  amount " 30
print "paid ${paid}"
# Standing on the place of the package a while longer pays nothing more.
wait 3
barrier picked 2 120
print-pref "Cash"
