# Befriends the invitee, makes a room and invites him into it from the room's invite list, then sees him and his car
# in the room's garage.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref inviter "Username"
share inviter
print "me ${inviter}"
until-shared invitee 120
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-text "ADD FRIEND" 20
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/AddFriendButtonTab"
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/SearchLine/Name"
type "${invitee}"
tap "SEARCH"
until-log "Searched players:" 30
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/Results/Content/Found_${invitee}/AddFriendButton"
until-text "Friend request sent to" 20
barrier asked 2 180
barrier befriended 2 180
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/FriendsButtonTab"
until-log "The row of ${invitee} shows online" 60
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Header/CloseSlot/Close"
tap "CREATE ROOM"
until-text "YOUR ROOM" 60
# The room's start and settings show once the relay has made it.
until-text "START" 30
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/MembersHeading/InviteFriendsButton"
until-log "The room's invite list shows ${invitee}" 60
tap "/MenuCanvas/Screens/InviteFriends/Panel/Body/Friends/Content/Friend_${invitee}/DuelButton"
until-log "Invited ${invitee} into the room" 30
barrier invited 2 120
until-log "${invitee} answered the room invitation: yes" 120
until-log "${invitee} waits in the room lobby" 120
let-log car "stands in the garage, driven by ${invitee}:" 60
print "in the garage ${invitee}:${car}"
barrier joined 2 180
