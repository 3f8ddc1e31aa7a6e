# Buys a shop in a city room of their own, leaves its area, and watches the other player's car stand in it without
# the collect panel opening here; then drives in and collects.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref owner "Username"
share owner
print "me ${owner}"
set-pref "Cash" 1500000
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${owner}:" 60
move-car "EarningMoneyShop2/Area"
until-text "BUY THIS SHOP" 20
tap "BUY"
until-text "BUY SHOP" 10
tap "YES"
until-pref "EarningMoneyInfo" "{\"EarningMoneyShop2\":0}" 10
print-pref "Cash"
move-car "EarningMoneyShop5/Area"
until-text "BUY THIS SHOP" 20
tap "/OnlineCanvas/EarningMoneyCanvas/BuyShopPanel/Panel/Header/CloseSlot/Close"
let bought "yes"
share bought
until-shared visitor 180
until-log "Plate of ${visitor}:" 180
barrier visiting 2 240
until-log "Another player's car entered EarningMoneyShop2's area" 120
# Long enough for the area to hear the car stay inside it for many physics steps.
wait 2
expect-no-text "YOUR SHOPS"
print "no collect panel while ${visitor} stood in my shop"
barrier checked 2 120
move-car "EarningMoneyShop2/Area"
until-text "YOUR SHOPS" 20
print "my own car opened the collect panel"
