# Finds the asker by name and asks him to be friends, sees him online once he accepts, and sees the friendship go
# when the asker removes him.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref stayer "Username"
share stayer
print "me ${stayer}"
until-shared asker 120
# The asker asks first, so that this request's popup never covers his search.
barrier asked 3 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-text "ADD FRIEND" 20
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/AddFriendButtonTab"
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/SearchLine/Name"
type "${asker}"
tap "SEARCH"
until-log "Searched players:" 30
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/Results/Content/Found_${asker}/AddFriendButton"
until-text "Friend request sent to" 20
barrier stayer-asked 2 180
barrier accepted 3 180
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/FriendsButtonTab"
until-log "The row of ${asker} shows online" 60
until-text "In main menu." 60
print "online ${asker}"
barrier seen 3 180
until-log "Removed the friend ${asker}" 120
print "removed ${asker}"
barrier removed 2 180
