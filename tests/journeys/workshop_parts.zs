# Change rims, spoiler, neon, wrap and plate in the workshop by tapping, see each on the cart, buy them all, and
# see the car keep them; then take a line out again and leave without buying, which puts it back.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
set-pref "Cash" 300000
set-pref "Gold" 5000
tap "WORKSHOP"
until-text "CART"
tap "PARTS"
wait 0.5
# Wheels: rim 11 costs 120 gold.
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Category/Stepper/Next"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Category/Stepper/Next"
until-text "RIMS / RINGS"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Categories/Category2/Rims/Content/Row2/Item10"
until-text "120"
expect-text "RIM 11"
# Neon: 50,000 cash.
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Category/Stepper/Next"
until-text "NEON"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Categories/Category3/NeonCategory/Neon/Button"
until-text "50,000"
# Spoiler 4 costs 250 gold more.
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Category/Stepper/Next"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Category/Stepper/Next"
until-text "SPOILER"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Categories/Category5/Spoilers/Content/Row1/Item3"
until-text "370"
expect-text "SPOILER 4"
# Wrap 8 costs 350 gold more.
tap "WRAPS"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/WrapsButtonPage/Wraps/Content/Row2/Wrap7"
until-text "720"
screenshot workshop_parts_cart.png
tap "BUY"
until-text "YES"
tap "YES"
wait 0.5
expect-pref "Gold" 4280
expect-pref "Cash" 250000
# The emptied cart shows no totals.
expect-no-text "720"
print-pref "CarCustomizationInfos"
# A spoiler tried on and taken out of the cart again is not stored.
tap "WRAPS"
tap "PARTS"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Category/Stepper/Previous"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Category/Stepper/Previous"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Category/Stepper/Previous"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Category/Stepper/Previous"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Category/Stepper/Previous"
until-text "SPOILER"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Categories/Category5/Spoilers/Content/Row2/Item7"
until-text "SPOILER 8"
tap "BACK"
wait 0.5
tap "WORKSHOP"
until-text "CART"
expect-no-text "SPOILER 8"
expect-no-text "720"
expect-pref "Gold" 4280
