# Joins the master's room with its password and is kicked out of it while the others wait to start.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref kicked "Username"
share kicked
print "me ${kicked}"
until-shared master 120
barrier room-open 3 120
tap "ONLINE"
until-text "BROWSE ROOMS" 20
tap "BROWSE ROOMS"
until-text "${master}'s Room" 60
tap "/MenuCanvas/Screens/RoomBrowser/Panel/Body/Rooms/Content/Room_${master}'s Room"
tap "JOIN"
until-text "This room is locked. Enter its password." 20
tap "/MenuCanvas/Screens/PasswordPanel/Panel/Body/Password"
type "${password}"
tap "JOIN ROOM"
until-text "ROOM" 60
until-log "Left the room lobby" 120
print "kicked out"
barrier kicked 3 120
