# In German: his new name is refused while the other player holds it and while it is too long, then taken; he
# enters the other player's invite code (paid once) and finds the other player's room, whose car stands in his garage
# under the other player's new name.
set-pref "Lang" 3
until-scene "0-ASIL MENU" 60
until-text "ALS GAST SPIELEN" 30
tap "ALS GAST SPIELEN"
until-log "Emit Callback GET_USER : {\"status\":1" 60
set-pref "Gold" 50
wait 6
barrier named 2 180
tap "/MenuCanvas/Home/TopBar/Left/Profile/ProfileIcon"
until-text "NAMEN ÄNDERN" 20
tap "NAMEN ÄNDERN"
tap "/MenuCanvas/Screens/UsernamePanel/Panel/Body/actionPanel/NameInput"
type "aster"
tap "SPEICHERN"
until-log "Username form: The name you specified is already being used." 30
print "name taken"
tap "/MenuCanvas/Screens/UsernamePanel/Panel/Body/actionPanel/NameInput"
key-press End
type "TooLongName"
tap "SPEICHERN"
until-log "Username form: Your username can't exceed 15 characters." 30
print "name too long"
tap "/MenuCanvas/Screens/UsernamePanel/Panel/Body/actionPanel/NameInput"
key-press End
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
type "Bolt"
tap "SPEICHERN"
until-log "Username form: Your username has been changed." 30
expect-pref "Username" "Bolt"
expect-pref "Gold" 50
key-press Escape
key-press Escape
barrier second-named 2 180
# The other player's code, entered once.
until-shared code 240
tap "ONLINE"
wait 1
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/InviteButton"
wait 1
let-pref before "Gold"
tap "/MenuCanvas/Screens/InviteScreen/Panel/Body/Top/enterFriendsIDPanel/CodeInput"
type "${code}"
tap "/MenuCanvas/Screens/InviteScreen/Panel/Body/Top/enterFriendsIDPanel/ConfirmButton"
until-log "The friend's invite code was taken" 30
let-pref after "Gold"
print "invited ${before} ${after}"
backend "CONFIRM_INVITE" "{\"invite_code\":\"${code}\"}"
until-log "Emit Callback CONFIRM_INVITE : {\"status\":0" 20
print "again refused"
barrier entered 2 180
key-press Escape
# The other player's room, under his new name.
let friend "Bolt"
share friend
barrier room-open 2 120
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/BrowseRoomsButton"
until-text "Astra's Room" 60
tap "/MenuCanvas/Screens/RoomBrowser/Panel/Body/Rooms/Content/Room_Astra's Room"
tap "/MenuCanvas/Screens/RoomBrowser/Panel/Body/JoinButton"
let-log plate "A car stands in the garage, driven by " 60
print "plate ${plate}"
barrier met 2 180
