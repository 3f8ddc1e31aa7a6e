# Finds the leaver by name and asks him to be friends, accepts the stayer's request, sees both online with their
# presence, sees the leaver go offline once he quits, and removes the stayer.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref asker "Username"
share asker
print "me ${asker}"
until-shared leaver 120
until-shared stayer 120
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-text "ADD FRIEND" 20
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/AddFriendButtonTab"
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/SearchLine/Name"
type "${leaver}"
tap "SEARCH"
until-log "Searched players:" 30
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/Results/Content/Found_${leaver}/AddFriendButton"
until-text "Friend request sent to" 20
barrier asked 3 180
barrier stayer-asked 2 180
until-text "wants to be your friend." 60
expect-text "${stayer}"
tap "ACCEPT"
barrier accepted 3 180
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/FriendsButtonTab"
until-log "The row of ${leaver} shows online" 60
until-log "The row of ${stayer} shows online" 60
until-text "In main menu." 60
print "online ${leaver} ${stayer}"
barrier seen 3 180
until-log "The row of ${leaver} shows offline" 120
until-log "The friends list shows: ${stayer}, ${leaver}" 30
print "offline ${leaver}"
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/FriendsButtonPage/Friends/Content/Friend_${stayer}/Remove"
until-text "REMOVE FRIEND?" 20
tap "YES"
until-log "Removed the friend ${stayer}" 60
print "removed ${stayer}"
barrier removed 2 180
