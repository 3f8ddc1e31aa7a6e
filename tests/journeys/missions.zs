# Finish missions and a daily quest by playing, claim each once for what it shows, and see them stay claimed.
until-scene "0-ASIL MENU" 60
# A first start signs in as a guest, which finishes the first mission.
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 5
until-text "0/51" 20
tap "/MenuCanvas/Home/SideButtons/MissionsButton"
until-text "Sign in to the game"
tap "/MenuCanvas/Screens/Missions/Panel/Body/Tabs/Pages/MissionsButtonPage/MissionList/Content/Mission0/State/Claim"
wait 0.5
expect-pref "Gold" 55
tap "/MenuCanvas/Screens/Missions/Panel/Header/CloseSlot/Close"
wait 0.5
expect-text "1/51"
# Start the first time-attack level and skip it from the pause screen: the level counts as finished.
tap "PLAY"
wait 0.5
tap "/MenuCanvas/Screens/LevelMenu/Panel/Body/Families/Family_ta"
wait 0.5
tap "1"
until-scene "BigCityMeshCombine" 60
wait 3
key-down Escape
wait 0.2
key-up Escape
until-text "SKIP LEVEL"
tap "SKIP LEVEL"
expect-pref "Gold" 40
until-scene "BigCityMeshCombine" 60
wait 3
key-down Escape
wait 0.2
key-up Escape
until-text "MAIN MENU"
tap "MAIN MENU"
until-scene "0-ASIL MENU" 60
wait 1
tap "/MenuCanvas/Home/SideButtons/MissionsButton"
until-text "Finish an offline level"
expect-text "2/10"
tap "/MenuCanvas/Screens/Missions/Panel/Body/Tabs/Pages/MissionsButtonPage/MissionList/Content/Mission1/State/Claim"
wait 0.5
expect-pref "Gold" 45
tap "/MenuCanvas/Screens/Missions/Panel/Header/CloseSlot/Close"
wait 0.5
# Paint the car and fit police lights in the workshop, and buy a steering wheel in the garage: the paint mission and
# the day's police-light quest finish.
set-pref "Cash" 30000
set-pref "Gold" 520
tap "WORKSHOP"
until-text "CART"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PaintButtonPage/Colours/ColourCategories/ColourBODY/Presets/Preset0"
wait 0.5
tap "PARTS"
wait 0.5
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Category/Stepper/Next"
until-text "ADD TO CART"
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PartsButtonPage/Categories/Category1/PoliceCategory/Buy/AddToCartButton"
wait 0.5
tap "BUY"
until-text "YES"
tap "YES"
wait 1
expect-pref "Cash" 25000
expect-pref "Gold" 45
tap "BACK"
wait 0.5
set-pref "Gold" 345
tap "/MenuCanvas/Home/SideButtons/GarageButton"
until-text "SHOWROOM"
wait 2
tap "WHEELS"
tap "/MenuCanvas/Screens/SteeringShop/Panel/Body/Skins/Steering_1/Buy"
until-text "BUY STEERING WHEEL"
tap "/MenuCanvas/Screens/SteeringBuyDialog/Panel/Body/Answers/Yes"
wait 0.5
expect-pref "Gold" 45
tap "/MenuCanvas/Screens/SteeringShop/Panel/Header/CloseSlot/Close"
wait 0.5
tap "BACK"
wait 1
tap "DAILY QUESTS"
until-text "Fit police lights or a body kit"
tap "/MenuCanvas/Screens/DailyQuests/Panel/Body/Quest1/State/ClaimButton"
wait 0.5
expect-pref "Cash" 33000
tap "/MenuCanvas/Screens/DailyQuests/Panel/Header/CloseSlot/Close"
wait 0.5
tap "DAILY QUESTS"
until-text "COMPLETED"
expect-no-text "CLAIM"
tap "/MenuCanvas/Screens/DailyQuests/Panel/Header/CloseSlot/Close"
wait 0.5
expect-pref "Cash" 33000
# The paint mission, finished by the same purchase, is claimed once too.
tap "/MenuCanvas/Home/SideButtons/MissionsButton"
wait 0.5
# Scroll down the list to it.
drag 640 150 640 560 0.6
wait 1
drag 640 150 640 560 0.6
wait 1
drag 640 200 640 400 0.6
wait 1
until-text "Paint a car"
tap "/MenuCanvas/Screens/Missions/Panel/Body/Tabs/Pages/MissionsButtonPage/MissionList/Content/Mission22/State/Claim"
wait 0.5
expect-pref "Gold" 50
tap "/MenuCanvas/Screens/Missions/Panel/Header/CloseSlot/Close"
wait 0.5
tap "/MenuCanvas/Home/SideButtons/MissionsButton"
wait 0.5
expect-text "COMPLETED"
expect-pref "Gold" 50
