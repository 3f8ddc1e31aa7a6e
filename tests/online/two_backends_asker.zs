# On the first backend: befriends a player of the second, races him in a ranked race and plays the battle royale with
# all four, then makes a room and invites him into it. When this backend is lost while he is in the room, he is told
# there, moves to the other, and still has the room, the friend and the week's board. ${pictures} keeps the screens.
let role "asker"
include "steps/two_backends_meet.zs"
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
include "steps/close_friends.zs"
include "steps/ranked_duel.zs"
until-scene "0-ASIL MENU" 120
until-results-answered 60
print-pref "RankPoint"
let start "in"
let until "round 2 of 5"
let then "off"
include "steps/royale_of_four.zs"
# His own room, with the friend of the other backend invited into it.
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "CREATE ROOM"
until-text "YOUR ROOM" 60
until-text "START" 30
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/MembersHeading/InviteFriendsButton"
until-log "The room's invite list shows ${friend}" 60
tap "/MenuCanvas/Screens/InviteFriends/Panel/Body/Friends/Content/Friend_${friend}/DuelButton"
until-log "Invited ${friend} into the room" 30
barrier invited 2 120
until-log "${friend} answered the room invitation: yes" 120
until-log "${friend} waits in the room lobby" 120
# The invite list's answers are its own; the room stays when it closes.
tap "/MenuCanvas/Screens/InviteFriends/Panel/Header/CloseSlot/Close"
let-log car "stands in the garage, driven by ${friend}:" 60
print "in the garage ${friend}:${car}"
barrier joined 2 180
let ready_asker "yes"
share ready_asker
# The backend goes while he is in the room: the notice shows over the room, and the room stays.
until-log "are lost: moving to" 180
until-log "The menu tells that the servers are away" 60
expect-on-top "OFFLINE - RECONNECTING"
screenshot ${pictures}/moved-in-the-room.png
print "told in the room"
until-log "The menu tells that the servers are back" 120
expect-text "YOUR ROOM"
expect-text "LEAVE ROOM"
print "still in the room"
barrier moved 4 240
barrier left 2 120
tap "LEAVE ROOM"
until-no-text "YOUR ROOM" 60
until-text "FREE ROAM CITY" 30
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-text "ADD FRIEND" 20
forget-log
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/FriendsButtonTab"
until-new-log "Emit Callback GET_FRIENDS : {\"status\":1,\"friendInfos\":[{\"username\":\"${friend}\"" 60
print "still friends ${friend}"
include "steps/close_friends.zs"
barrier board 4 240
include "steps/week_board.zs"
barrier done 4 240
