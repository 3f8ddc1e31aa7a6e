# Accepts the first player's friend request in the menu's popup; his row then shows him online. Then back to the
# menu.
barrier friends 2 180
barrier friends-asked 2 180
until-text "wants to be your friend." 60
expect-text "${first}"
tap "ACCEPT"
barrier friends-accepted 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-text "ADD FRIEND" 20
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/FriendsButtonTab"
until-log "The row of ${first} shows online" 60
until-text "In main menu." 60
include "close_friends.zs"
