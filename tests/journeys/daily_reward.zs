# Claim the first daily gift from the main menu: it pays once, and the day cannot be claimed again.
until-scene "0-ASIL MENU" 60
# A first start signs in as a guest.
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 5
expect-pref "DailyRewardCounter" []
tap "DAILY REWARD"
until-text "DAY 30"
tap "CLAIM"
wait 0.5
expect-pref "Cash" 2250
tap "DAILY REWARD"
until-text "DAY 30"
tap "/MenuCanvas/Screens/DailyRewards/Panel/Header/CloseSlot/Close"
wait 0.5
expect-pref "Cash" 2250
