# Buy a matt finish on the finish panel, try chrome on the body and on the rims and leave without buying: coming
# back, the panel shows what the car wears and nothing was paid for the rest.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST"
tap "PLAY AS GUEST"
wait 2
set-pref "Cash" 20000
tap "WORKSHOP"
until-text "CART"
wait 1
tap "FINISH"
wait 1
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PaintButtonPage/Finish/FinishParts/FinishBODY/Finish/Stepper/Next"
until-text "7,000"
tap "BUY"
until-text "YES"
tap "YES"
wait 1
expect-pref "Cash" 13000
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PaintButtonPage/Finish/FinishParts/FinishBODY/Finish/Stepper/Next"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PaintButtonPage/Finish/FinishPart/Stepper/Next"
wait 1
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PaintButtonPage/Finish/FinishParts/FinishRIMS/Finish/Stepper/Next"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PaintButtonPage/Finish/FinishParts/FinishRIMS/Finish/Stepper/Next"
until-text "14,000"
tap "BACK"
wait 1
tap "WORKSHOP"
until-text "CART"
wait 1
tap "FINISH"
wait 1
expect-text "MATTE"
expect-no-text "CHROME"
expect-pref "Cash" 13000
