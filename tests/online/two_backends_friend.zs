# On the second backend: is asked to be friends by a player of the first, accepts, and sees him online there.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref friend "Username"
share friend
print "me ${friend}"
until-shared asker 120
barrier asked 2 180
until-log "${asker} asks to be friends" 60
until-text "wants to be your friend." 60
expect-text "${asker}"
tap "ACCEPT"
barrier befriended 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-log "The row of ${asker} shows online" 60
print "online ${asker}"
barrier moved 4 240
barrier done 4 240
