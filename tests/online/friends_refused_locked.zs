# Asks the host to be friends, and joins his room of two from his row of the friends list: refused with a wrong
# password, admitted with the right one.
set-pref "RelayCloudBestRegion" "eu"
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
let locked "${me}"
share locked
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
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/FriendsButtonTab"
barrier room-open 3 120
until-text "[LOBBY] ${host}'s Room - 1/2" 120
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/FriendsButtonPage/Friends/Content/Friend_${host}/JoinButton"
until-text "Your friend's room has a password." 30
tap "/MenuCanvas/Screens/RoomPasswordPopup/Panel/Body/Password"
type "not-${password}"
tap "/MenuCanvas/Screens/RoomPasswordPopup/Panel/Body/JoinButton"
until-text "Wrong password." 30
screenshot refused-password.png
print "refused"
tap "/MenuCanvas/Screens/RoomPasswordPopup/Panel/Body/Password"
type "${password}"
tap "/MenuCanvas/Screens/RoomPasswordPopup/Panel/Body/JoinButton"
until-text "ROOM" 60
print "admitted"
barrier full 3 120
barrier refused-full 3 180
