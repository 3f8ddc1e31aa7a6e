# The racer's game started again after its kill: it signs in by itself and reads its profile back, then buys the golf
# in the showroom for 22,000 of 30,000; the test kills the game as the purchase is confirmed.
until-scene "0-ASIL MENU" 60
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref name "Username"
print "back as ${name}"
set-pref "Cash" 30000
tap "/MenuCanvas/Home/SideButtons/GarageButton"
until-text "SHOWROOM"
wait 2
tap "/MenuCanvas/Screens/Garage/Panels/Header/ShowroomButton"
until-text "ALL CARS"
wait 2
tap "/MenuCanvas/Screens/Garage/Panels/Categories/Category_HATCHBACK"
wait 1
tap "/MenuCanvas/Screens/Garage/Panels/CarList/Cars/Content/golf"
wait 1
tap "/MenuCanvas/Screens/Garage/Panels/CarInfo/Buttons/BuyButton"
until-text "BUY CAR"
let buying "yes"
share buying
tap "/MenuCanvas/Screens/CarPurchasePanel/Panel/Body/Answers/Yes"
wait 600
