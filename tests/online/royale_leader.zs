# The leader of a two-against-two party: accepts his mate's friend request, invites him into a battle royale party
# from the queue screen and starts the party's search once he has joined; in the arena it sets its car down as
# ${start} says, then, once the game logs ${until}, as ${then} says, and waits for the winning team. ${party} and
# ${partner} name the values that the leader and his mate share.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
let-pref ${party} "Username"
share ${party}
until-shared ${partner} 120 mate
until-text "wants to be your friend." 120
tap "ACCEPT"
barrier friends-${party} 2 180
# The party's list shows friends who are online: first see the mate online in the friends list.
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-text "In main menu." 60
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Header/CloseSlot/Close"
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Header/CloseSlot/Close"
queue "OBR_2V2"
until-text "Invite a friend from your friends list to play as a team." 30
until-text "${mate}" 60
tap "/MenuCanvas/Screens/QueueScreen/Panel/Body/Lower/Body/Party/PartyFriends/Content/Friend_${mate}/Invite"
until-text "2/2" 60
until-text "YOUR TEAM IS READY: PRESS START" 30
barrier parties 4 300
tap "/MenuCanvas/Screens/QueueScreen/Panel/Body/Lower/Body/Party/StartButton"
until-scene "OnlineBattleRoyale" 180
until-log "the rounds run from" 120
barrier started 4 60
zone ${start}
until-log "${until}" 240
zone ${then}
until-log "[OBR] the winning team is" 200
print "result screen"
wait 1
dump
upload-profile
barrier done ${finishers} 60
