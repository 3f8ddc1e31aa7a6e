# Accepts the asker's friend request, sees him online in the friends list, then quits.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref leaver "Username"
share leaver
print "me ${leaver}"
until-shared asker 120
barrier asked 3 180
until-text "wants to be your friend." 60
expect-text "${asker}"
tap "ACCEPT"
barrier accepted 3 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-log "The row of ${asker} shows online" 60
until-text "In main menu." 60
print "online ${asker}"
barrier seen 3 180
