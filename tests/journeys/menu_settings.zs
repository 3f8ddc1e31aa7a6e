# The settings open from the menu's top bar; a lower frame rate is shown and kept, and Escape goes back to the menu.
until-scene "0-ASIL MENU"
# A first start signs in as a guest.
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
tap "/MenuCanvas/Home/TopBar/Right/Extra/SettingsButton"
until-text "SETTINGS"
tap "GRAPHICS"
until-text "60 FPS"
tap "/MenuCanvas/Screens/OptionsWindow/Panel/Body/Tabs/Pages/OptionsButtonPage/SubPanels/graphicsPanel/FrameRate/Stepper/Previous"
until-text "30 FPS"
expect-pref "FrameRate" 30
screenshot menu_settings.png
key-press Escape
wait 0.5
expect-no-text "SETTINGS"
expect-text "2,000"
