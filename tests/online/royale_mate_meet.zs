# The start of the mate of a two-against-two party, for the scripts that include it: asks the leader to be friends,
# accepts his party invitation, and waits until all four are in the arena and the rounds run.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
let-pref ${partner} "Username"
share ${partner}
until-shared ${party} 120 leader
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-text "ADD FRIEND" 20
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/AddFriendButtonTab"
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/SearchLine/Name"
type "${leader}"
tap "SEARCH"
until-log "Searched players:" 30
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/Results/Content/Found_${leader}/AddFriendButton"
until-text "Friend request sent to" 20
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Header/CloseSlot/Close"
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Header/CloseSlot/Close"
barrier friends-${party} 2 180
until-log "A battle royale invitation arrived" 120
until-text "ACCEPT" 30
tap "ACCEPT"
# The queue opens on the party, named after its mode.
until-text "BATTLE ROYALE 2V2" 30
until-text "${leader}" 30
# Until the leader starts, the party searches for nobody: it waits for him, with no clock running.
until-text "WAITING FOR THE LEADER TO START" 30
barrier parties 4 300
until-scene "OnlineBattleRoyale" 240
until-log "the rounds run from" 120
barrier started 4 60
