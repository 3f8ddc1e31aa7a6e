# On the first backend: finds a player of the second by name and asks him to be friends, hears his answer and sees
# him online; when this backend is lost, is told, moves to the other, and still has him as a friend.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref asker "Username"
share asker
print "me ${asker}"
until-shared friend 120
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-text "ADD FRIEND" 20
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/AddFriendButtonTab"
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/SearchLine/Name"
type "${friend}"
tap "SEARCH"
until-log "Searched players:" 30
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/Results/Content/Found_${friend}/AddFriendButton"
until-text "Friend request sent to" 20
barrier asked 2 180
# His answer is pushed from the other backend.
until-log "Onreplied = ${friend}" 60
print "answered ${friend}"
barrier befriended 2 180
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/FriendsButtonTab"
until-log "The row of ${friend} shows online" 60
print "online ${friend}"
let ready_asker "yes"
share ready_asker
until-log "are lost: moving to" 180
until-log "The menu tells that the servers are away" 60
until-log "The menu tells that the servers are back" 120
print "moved"
barrier moved 4 240
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Header/CloseSlot/Close"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-text "ADD FRIEND" 20
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/FriendsButtonTab"
until-new-log "Emit Callback GET_FRIENDS : {\"status\":1,\"friendInfos\":[{\"username\":\"${friend}\"" 60
print "still friends ${friend}"
barrier done 4 240
