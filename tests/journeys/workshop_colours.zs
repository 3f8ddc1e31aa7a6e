# Colour the calipers and the head lights by the paint page's sliders, see both lines in the cart, take one
# line out again and leave: nothing is paid.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST"
tap "PLAY AS GUEST"
wait 2
tap "WORKSHOP"
until-text "CART"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PaintButtonPage/Colours/Category/Stepper/Next"
until-text "CALIPER COLOUR"
wait 2.5
drag 985 319 1100 319 0.5
until-text "5,000"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PaintButtonPage/Colours/ColourCategories/ColourWHEELS/WheelPart/Stepper/Next"
until-text "TYRE SMOKE"
expect-text "25,000"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PaintButtonPage/Colours/Category/Stepper/Next"
until-text "HEADLIGHTS"
expect-text "5,000"
wait 2.5
drag 985 319 1060 319 0.5
until-text "HEADLIGHT COLOUR"
expect-text "10,000"
tap "/MenuCanvas/Screens/Workshop/Cart/CartLines/Content/PartPanel(Clone)/Remove"
until-text "5,000"
expect-no-text "10,000"
tap "BACK"
wait 0.5
expect-text "2,000"
