# A priced profile icon from the own profile: CHANGE ICON opens the shop, the icon is bought for its 200 gold, a
# banner says what it took, and the icon is the player's own from then on.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
set-pref "Gold" 500
wait 2
tap "/MenuCanvas/Home/TopBar/Left/Profile/ProfileIcon"
until-text "CHANGE ICON" 20
tap "CHANGE ICON"
until-text "PROFILE ICONS" 10
wait 2
tap "/MenuCanvas/Screens/ProfileIconPanel/Panel/Body/Body/Lists/Icons/Content/ShopIcons/3"
wait 0.5
tap "/MenuCanvas/Screens/ProfileIconPanel/Panel/Body/Body/Preview/Buy"
until-text "BUY THIS ICON?" 10
tap "/MenuCanvas/Screens/ProfileIconDialog/Panel/Body/Answers/Yes"
until-text "NEW PROFILE ICON!" 5
expect-text "- 200"
expect-pref "Gold" 300
expect-pref "CurrentIcon" "3"
until-no-text "NEW PROFILE ICON!" 10
