# A rim bought in the workshop shows on its card at once as the one on the car, and the stock rim as one to SELECT
# again, without leaving the page.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
set-pref "Cash" 300000
tap "WORKSHOP"
until-text "CART"
tap "PARTS"
wait 0.5
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Category/Stepper/Next"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Category/Stepper/Next"
until-text "RIMS / RINGS"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Categories/Category2/Rims/Content/Row0/Item0"
until-text "25,000"
tap "BUY"
until-text "YES"
tap "YES"
wait 0.5
expect-pref "Cash" 275000
expect-text "SELECT"
expect-text "SELECTED"
