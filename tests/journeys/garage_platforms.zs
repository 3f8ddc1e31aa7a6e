# Keep a favourite at the head of the garage, look at the car of the week in the showroom, and go from the garage
# to the workshop with the current car and back.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
set-pref "Cars" "[\"m1\",\"golf\",\"civic\"]"
set-pref "CurrentCar" "m1"
tap "/MenuCanvas/Home/SideButtons/GarageButton"
until-text "SHOWROOM"
wait 2
tap "/MenuCanvas/Screens/Garage/Panels/CarList/Cars/Content/civic"
wait 2
tap "/MenuCanvas/Screens/Garage/Panels/CarInfo/NameRow/FavoriteButton"
expect-pref "FavoriteCarsInGarage" "[\"civic\"]"
# The showroom, and this week's car in it.
tap "/MenuCanvas/Screens/Garage/Panels/Header/ShowroomButton"
until-text "ALL CARS"
wait 3
tap "/MenuCanvas/Screens/Garage/Panels/CarList/ListTools/WeekCarButton"
wait 2
expect-text "FENYR"
# Back in the garage the favourite leads the list; taking it away keeps the rest.
tap "/MenuCanvas/Screens/Garage/Panels/Header/MyGarageButton"
wait 3
tap "/MenuCanvas/Screens/Garage/Panels/CarList/Cars/Content/civic"
wait 2
tap "/MenuCanvas/Screens/Garage/Panels/CarInfo/NameRow/FavoriteButton"
expect-pref "FavoriteCarsInGarage" "[]"
# The workshop platform opens the workshop on the current car.
tap "/MenuCanvas/Screens/Garage/Panels/Header/WorkshopButton"
until-text "CART" 10
expect-pref "CurrentCar" "m1"
# Its way back leads to the garage, uncovered, on the current car.
tap "BACK"
until-text "SHOWROOM"
wait 2
expect-text "CURRENT CAR"
# The garage's own way back leads to the menu.
tap "/MenuCanvas/Screens/Garage/Panels/Header/BackButton"
wait 1
expect-text "GARAGE"
expect-no-text "SHOWROOM"
