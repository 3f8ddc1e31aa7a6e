# Joins the shop owner's city room once the shop is bought and stops in its area, which is not theirs.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref visitor "Username"
share visitor
print "me ${visitor}"
until-shared owner 180
until-shared bought 300
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${visitor}:" 180
until-log "Plate of ${owner}:" 180
move-car "EarningMoneyShop2/Area"
until-text "BUY THIS SHOP" 20
print "offered the shop that ${owner} owns"
barrier visiting 2 240
barrier checked 2 120
