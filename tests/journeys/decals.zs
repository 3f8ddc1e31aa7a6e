# Stick a sticker on the car with the mouse, drag and turn it, buy it through the cart, find it again in the
# workshop, then take the car into a level.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST"
tap "PLAY AS GUEST"
wait 2
set-pref "Cash" 100000
tap "WORKSHOP"
until-text "CART"
tap "DECALS"
until-text "0/6"
tap "TINTABLE"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/DecalsButtonPage/Browse/Catalogue/Families/Pages/TintableButtonPage/Catalogue/Content/Row1/Decal3"
# The workshop camera turns to the car's side first.
wait 2.2
expect-text "SAVE"
# A click on the door places it; a drag moves it; the sliders turn and colour it.
drag 560 370 560 370 0.05
wait 0.3
drag 560 370 620 380 0.5
wait 0.2
tap "/MenuCanvas/Screens/Workshop/DecalPlacing/DecalAdjust/Rotation/Track"
wait 0.2
expect-text "COLOUR"
tap "/MenuCanvas/Screens/Workshop/DecalPlacing/DecalAdjust/DecalColour/HUE/Track"
wait 0.2
tap "SAVE"
until-text "1/6"
expect-text "5,000"
tap "BUY"
until-text "YES"
tap "YES"
wait 0.5
# The top bar counts down to the new balance.
until-text "95,000" 5
expect-text "1/6"
tap "BACK"
wait 0.5
tap "WORKSHOP"
until-text "CART"
tap "DECALS"
until-text "1/6"
tap "BACK"
wait 0.5
tap "PLAY"
wait 0.5
tap "/MenuCanvas/Screens/LevelMenu/Panel/Body/Families/Family_pa"
wait 0.5
tap "1"
until-scene "BigCityMeshCombine" 60
wait 3
