# Takes a new name for free and a second one for 500 gold, shares an invite code, claims the tier that the other
# player's entry opened (once), and makes a room in which the other player finds him under his new name.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
set-pref "Gold" 600
wait 6
# The first change is free.
tap "/MenuCanvas/Home/TopBar/Left/Profile/ProfileIcon"
until-text "CHANGE NAME" 20
tap "CHANGE NAME"
tap "/MenuCanvas/Screens/UsernamePanel/Panel/Body/actionPanel/NameInput"
type "Aster"
tap "SAVE"
until-log "Username form: Your username has been changed." 30
expect-pref "Gold" 600
expect-pref "Username" "Aster"
barrier named 2 180
# The next one costs 500 gold of the uploaded profile, once the other player was refused this one.
barrier second-named 2 180
tap "/MenuCanvas/Screens/UsernamePanel/Panel/Body/actionPanel/NameInput"
key-press End
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
key-press Backspace
type "Astra"
tap "SAVE"
until-log "Username form: Your username has been changed." 30
until-pref "Gold" 100 10
expect-pref "Username" "Astra"
print "renamed Astra"
key-press Escape
key-press Escape
# The invite code goes to the other player, whose entry opens the first tier here, once.
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/InviteButton"
until-text "SHARE MY CODE" 20
tap "SHARE MY CODE"
let-log code "Invite code: " 30
share code
barrier entered 2 180
# The profile fetch that brings the count may come before or after the other player reaches the barrier.
until-pref "inviteCompleteFriendCount" 1 60
key-press Escape
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/InviteButton"
wait 1
let-pref before "Gold"
tap "/MenuCanvas/Screens/InviteScreen/Panel/Body/Tiers/Content/Tier0/Claim"
until-log "Invite tier 0 was claimed" 10
wait 1
expect-log-count "Invite tier 0 was claimed" 1
let-pref after "Gold"
print "tier ${before} ${after}"
key-press Escape
# A room, where the other player's garage names this one by his new name.
tap "CREATE ROOM"
until-text "YOUR ROOM" 60
# The room's start and settings show once the relay has made it.
until-text "START" 30
barrier room-open 2 120
until-shared friend 120
until-log "stands in the garage, driven by ${friend}:" 60
barrier met 2 180
