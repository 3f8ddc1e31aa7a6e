# Asks the host to be friends and, in the relay's lobby, tries his room from his row of the friends list: full,
# though his presence lags a place behind, and then a room of another version of the game.
set-pref "RelayCloudBestRegion" "eu"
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
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/FriendsButtonTab"
barrier room-open 3 120
# The room browser takes the player into the relay's lobby, where the rooms' true counts are listed.
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Header/CloseSlot/Close"
tap "BROWSE ROOMS"
until-log "the default lobby is joined" 60
until-no-text "Connecting to the city..." 30
tap "/MenuCanvas/Screens/RoomBrowser/Panel/Header/CloseSlot/Close"
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
barrier full 3 120
until-text "[LOBBY] ${host}'s Room - 1/2" 60
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/FriendsButtonPage/Friends/Content/Friend_${host}/JoinButton"
until-text "Your friend's room is full. Try again later." 30
screenshot refused-full.png
print "refused full"
tap "/MenuCanvas/Screens/RoomFullPopup/Panel/Body/OkButton"
barrier refused-full 3 180
until-text "${host}'s Old Room - 1/6" 60
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/FriendsButtonPage/Friends/Content/Friend_${host}/JoinButton"
until-text "${host} plays another version of the game. Update both games to drive together." 30
screenshot refused-version.png
print "refused version"
barrier done 2 180
