# Finds the master's room in the browser, is refused with a wrong password, is let in with the right one, and
# follows the master into the city.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref joiner "Username"
# He drives another car than the others, which they see in their garage.
set-pref "Cars" "[\"m1\",\"golf\"]"
set-pref "CurrentCar" "golf"
share joiner
print "me ${joiner}"
until-shared master 120
barrier room-open 3 120
tap "ONLINE"
until-text "BROWSE ROOMS" 20
tap "BROWSE ROOMS"
until-text "${master}'s Room" 60
screenshot room-browser.png
tap "/MenuCanvas/Screens/RoomBrowser/Panel/Body/Rooms/Content/Room_${master}'s Room"
tap "JOIN"
until-text "This room is locked. Enter its password." 20
tap "/MenuCanvas/Screens/PasswordPanel/Panel/Body/Password"
type "not-${password}"
tap "JOIN ROOM"
until-text "Wrong password." 30
screenshot room-wrong-password.png
print "refused"
tap "/MenuCanvas/Screens/PasswordPanel/Panel/Body/Password"
type "${password}"
tap "JOIN ROOM"
until-text "ROOM" 60
print "admitted"
let-log masterCar "stands in the garage, driven by ${master}:" 30
print "master's car:${masterCar}"
until-shared kicked 120
barrier kicked 3 120
until-scene "ocean_city_dusk" 180
print "followed"
barrier started 2 180
