# Open the main screens with the game in Russian: every text they show is in Russian, or a name or a number.
set-pref "Lang" 5
until-scene "0-ASIL MENU" 60
until-text "ИГРАТЬ КАК ГОСТЬ" 20
tap "ИГРАТЬ КАК ГОСТЬ"
wait 3
tap "/MenuCanvas/Home/SideButtons/DailyRewardButton"
wait 1.5
key-press Escape
wait 1
tap "/MenuCanvas/Home/SideButtons/DailyQuestsButton"
wait 1.5
key-press Escape
wait 1
tap "/MenuCanvas/Home/SideButtons/MissionsButton"
wait 1.5
key-press Escape
wait 1
tap "/MenuCanvas/Home/MainButtons/ZentaroPassButton"
wait 1.5
key-press Escape
wait 1
tap "/MenuCanvas/Home/MainButtons/FreeGiftsButton"
wait 1.5
key-press Escape
wait 1
tap "/MenuCanvas/Home/TopBar/Right/Extra/ShopButton"
wait 1.5
key-press Escape
wait 1
tap "/MenuCanvas/Home/TopBar/Right/Extra/ReputationButton"
wait 1.5
key-press Escape
wait 1
tap "/MenuCanvas/Home/TopBar/Right/Extra/AchievementsButton"
wait 1.5
key-press Escape
wait 1
tap "/MenuCanvas/Home/TopBar/Right/Extra/QuickSettingsButton"
wait 1.5
key-press Escape
wait 1
tap "/MenuCanvas/Home/TopBar/Right/Extra/SettingsButton"
wait 1
tap "/MenuCanvas/Screens/OptionsWindow/Panel/Header/CloseSlot/Close"
wait 1
set-pref "Cash" 30000
tap "/MenuCanvas/Home/SideButtons/GarageButton"
wait 3
tap "/MenuCanvas/Screens/Garage/Panels/Header/ShowroomButton"
wait 3
tap "/MenuCanvas/Screens/Garage/Panels/CarList/Cars/Content/golf"
wait 1
tap "/MenuCanvas/Screens/Garage/Panels/CarInfo/Buttons/BuyButton"
wait 1
tap "/MenuCanvas/Screens/CarPurchasePanel/Panel/Body/Answers/Yes"
wait 2
tap "НАЗАД"
wait 1
tap "/MenuCanvas/Home/SideButtons/WorkshopButton"
wait 3
tap "/MenuCanvas/Screens/Workshop/WorkshopPanel/Tabs/Pages/PaintButtonPage/Presets/Preset0"
wait 1
tap "НАЗАД"
wait 1
tap "ИГРАТЬ"
wait 1
tap "/MenuCanvas/Screens/LevelMenu/Panel/Body/Families/Family_ta"
wait 0.5
tap "1"
until-scene "BigCityMeshCombine" 60
wait 3
key-down Escape
wait 0.2
key-up Escape
wait 1
expect-text "ПАУЗА"
