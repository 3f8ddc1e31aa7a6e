# Asks the host to be friends and, once he drives his city room, joins it from his row of the friends list, playing in
# the region --let region=CODE names: the host's own, "eu", or another, where the room is out of reach. It waits for
# the line --let outcome=TEXT tells of.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
until-shared host 120
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-text "ADD FRIEND" 20
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/AddFriendButtonTab"
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/SearchLine/Name"
type "${host}"
tap "SEARCH"
until-log "Searched players:" 30
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/Results/Content/Found_${host}/AddFriendButton"
until-text "Friend request sent to" 20
barrier answered 3 180
set-pref "RelayCloudBestRegion" "${region}"
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/FriendsButtonTab"
until-text "${host}'s Room - 1/6" 120
barrier seen 2 180
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/FriendsButtonPage/Friends/Content/Friend_${host}/JoinButton"
until-log "${outcome}" 180
print "outcome ${outcome}"
barrier done 3 300
