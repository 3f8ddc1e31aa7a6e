# Paint the car in the workshop, try to buy it with too little cash, and leave: the stored record keeps its paint.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST"
tap "PLAY AS GUEST"
wait 2
tap "WORKSHOP"
until-text "CART"
# The menu's information box goes with the menu's buttons.
expect-no-text "SEE GIFTS"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PaintButtonPage/Colours/ColourCategories/ColourBODY/Presets/Preset0"
tap "FINISH"
wait 0.5
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PaintButtonPage/Finish/FinishParts/FinishBODY/Finish/Stepper/Next"
until-text "12,000"
tap "BUY"
until-text "YES"
tap "YES"
until-text "NOT ENOUGH MONEY"
expect-text "2,000"
print-pref "CarCustomizationInfos"
tap "OK"
wait 0.6
tap "BACK"
wait 0.3
expect-text "2,000"
