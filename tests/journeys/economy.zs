# The shop refuses a pack the gold does not cover; a pass level is bought and its gift claimed once; the free chest
# opens and starts its cool-down.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 10
tap "/MenuCanvas/Home/TopBar/Right/Extra/ShopButton"
until-text "CASH PACKS"
tap "/MenuCanvas/Screens/GoldShop/Panel/Body/Packs/Content/Pack_cash1"
until-text "BUY"
tap "BUY"
until-text "NOT ENOUGH GOLD"
tap "OK"
tap "/MenuCanvas/Screens/GoldShop/Panel/Header/CloseSlot/Close"
wait 1
# One pass level for 40 of the 50 gold the refused pack left, then its free gift.
tap "ZENTAROPASS"
until-text "SKIP LEVEL"
tap "SKIP LEVEL"
until-text "SKIP A LEVEL"
tap "YES"
wait 2
expect-pref "Gold" 10
expect-text "101"
tap "CLAIM"
wait 1
expect-pref "Cash" 3000
expect-no-text "CLAIM"
# The gold pass costs more than is left.
tap "GOLD PASS"
until-text "YES"
tap "YES"
until-text "You do not have enough gold for this."
tap "OK"
expect-pref "Gold" 10
# Closed and opened again, the pass shows the same level and no gift to claim twice.
tap "/MenuCanvas/Screens/ZentaroPass/Panel/Header/CloseSlot/Close"
wait 1
tap "ZENTAROPASS"
until-text "SKIP LEVEL"
expect-text "101"
expect-no-text "CLAIM"
tap "/MenuCanvas/Screens/ZentaroPass/Panel/Header/CloseSlot/Close"
wait 1
# The free chest pays and then counts down.
tap "FREE GIFTS"
until-text "FREE CHEST"
wait 2
tap "OPEN"
until-text "YOU GOT"
tap "COLLECT"
wait 1
expect-text "READY!"
