# Open the garage, browse the showroom, test-drive a car for its minute, buy one and drive it from then on; too
# little money buys nothing, and the garage keeps what was bought.
until-scene "0-ASIL MENU" 60
# A first start signs in as a guest.
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
set-pref "Cash" 2000
set-pref "CurrentCar" "m1"
tap "/MenuCanvas/Home/SideButtons/GarageButton"
until-text "SHOWROOM"
# The platform buttons take taps a second after the car stands.
wait 2
tap "/MenuCanvas/Screens/Garage/Panels/Header/ShowroomButton"
until-text "ALL CARS"
wait 2
tap "/MenuCanvas/Screens/Garage/Panels/Categories/Category_HATCHBACK"
wait 1
tap "/MenuCanvas/Screens/Garage/Panels/CarList/Cars/Content/golf"
wait 1
# Too little for the drive: told so, nothing paid.
tap "/MenuCanvas/Screens/Garage/Panels/CarInfo/TestDrive/TestDriveButton"
until-text "NOT ENOUGH MONEY"
expect-pref "Cash" 2000
tap "OK"
set-pref "Cash" 9500
tap "/MenuCanvas/Screens/Garage/Panels/CarInfo/TestDrive/TestDriveButton"
until-text "TEST DRIVE"
expect-pref "Cash" 2000
hold W 8
wait 55
# The minute is over: back in the showroom, with the next drive priced in gold.
until-text "BUY"
expect-pref "TestDriveInfos" "{\"golf\":1}"
tap "/MenuCanvas/Screens/Garage/Panels/CarInfo/Buttons/BuyButton"
until-text "BUY CAR"
tap "/MenuCanvas/Screens/CarPurchasePanel/Panel/Body/Answers/Yes"
until-text "NOT ENOUGH MONEY"
expect-pref "Cash" 2000
expect-pref "CurrentCar" "m1"
tap "OK"
set-pref "Cash" 30000
tap "/MenuCanvas/Screens/Garage/Panels/CarInfo/Buttons/BuyButton"
until-text "BUY CAR"
# A double tap buys once.
tap "/MenuCanvas/Screens/CarPurchasePanel/Panel/Body/Answers/Yes"
expect-pref "Cash" 8000
expect-pref "CurrentCar" "golf"
# The new car is celebrated and waits in the garage; the old one is still owned: pick it again.
expect-text "NEW CAR IN YOUR GARAGE!"
wait 2
expect-text "CURRENT CAR"
tap "/MenuCanvas/Screens/Garage/Panels/CarList/Cars/Content/m1"
wait 1
tap "/MenuCanvas/Screens/Garage/Panels/CarInfo/Buttons/SelectButton"
expect-pref "CurrentCar" "m1"
tap "/MenuCanvas/Screens/Garage/Panels/CarList/Cars/Content/golf"
wait 1
tap "/MenuCanvas/Screens/Garage/Panels/CarInfo/Buttons/SelectButton"
expect-pref "CurrentCar" "golf"
# A truck that came as a gift tows trailers: preview one, and buy it.
set-pref "Cars" "[\"m1\",\"golf\",\"truck\"]"
tap "/MenuCanvas/Screens/Garage/Panels/Header/MyGarageButton"
wait 2
tap "/MenuCanvas/Screens/Garage/Panels/CarList/Cars/Content/truck"
wait 2
tap "/MenuCanvas/Screens/Garage/Panels/Header/TrailerShopButton"
tap "/MenuCanvas/Screens/TrailerShop/Panel/Slot_1"
wait 1
set-pref "Cash" 14999
tap "/MenuCanvas/Screens/TrailerShop/Panel/BuyTrailer"
until-text "NOT ENOUGH MONEY"
tap "OK"
set-pref "Cash" 15000
tap "/MenuCanvas/Screens/TrailerShop/Panel/BuyTrailer"
until-text "Buy this trailer for"
tap "/MenuCanvas/Screens/TrailerBuyPanel/Panel/Body/Answers/Yes"
expect-pref "Cash" 0
tap "/MenuCanvas/Screens/TrailerShop/Panel/Title/Close"
wait 2
# Dress the garage: a wallpaper bought is kept, one only looked at goes when the panel closes.
tap "/MenuCanvas/Screens/Garage/Panels/Header/DecorButton"
tap "/MenuCanvas/Screens/GarageDecor/Panel/Body/WallpaperColumn/Wallpapers/Content/Row/beton_a"
set-pref "Gold" 249
tap "/MenuCanvas/Screens/GarageDecor/Panel/Body/LightColumn/BuyDecor"
until-text "NOT ENOUGH MONEY"
expect-pref "Gold" 249
tap "OK"
set-pref "Gold" 250
tap "/MenuCanvas/Screens/GarageDecor/Panel/Body/LightColumn/BuyDecor"
expect-pref "Gold" 0
expect-pref "GarageCurrentWallpaperId" "beton_a"
tap "/MenuCanvas/Screens/GarageDecor/Panel/Body/WallpaperColumn/Wallpapers/Content/Row/beton_b"
tap "/MenuCanvas/Screens/GarageDecor/Panel/Title/Close"
expect-pref "GarageCurrentWallpaperId" "beton_a"
wait 2
tap "BACK"
wait 1
