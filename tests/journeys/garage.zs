# Open the garage, list every car, buy one and drive it from then on; too little money buys nothing.
until-scene "0-ASIL MENU" 60
# A first start signs in as a guest.
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
set-pref "Cash" 2000
set-pref "CurrentCar" "m1"
tap "/MenuCanvas/Home/SideButtons/GarageButton"
until-text "ALL CARS"
tap "/MenuCanvas/Screens/Garage/Header/Category_ALLCARS"
tap "/MenuCanvas/Screens/Garage/CarList/Cars/Content/golf"
tap "/MenuCanvas/Screens/Garage/CarInfo/Buttons/BuyButton"
until-text "BUY CAR"
tap "/MenuCanvas/Screens/CarPurchasePanel/Panel/Body/Answers/Yes"
until-text "NOT ENOUGH MONEY"
expect-pref "Cash" 2000
expect-pref "CurrentCar" "m1"
tap "OK"
set-pref "Cash" 30000
tap "/MenuCanvas/Screens/Garage/CarInfo/Buttons/BuyButton"
until-text "BUY CAR"
tap "/MenuCanvas/Screens/CarPurchasePanel/Panel/Body/Answers/Yes"
expect-pref "Cash" 8000
expect-pref "CurrentCar" "golf"
# The old car is still owned: pick it again from the garage list.
tap "/MenuCanvas/Screens/Garage/Header/Category_OWNED"
tap "/MenuCanvas/Screens/Garage/CarList/Cars/Content/m1"
tap "/MenuCanvas/Screens/Garage/CarInfo/Buttons/SelectButton"
expect-pref "CurrentCar" "m1"
