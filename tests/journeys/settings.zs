# Open the settings from the main menu, change the frame rate and the road map, and go back with Escape.
until-scene "0-ASIL MENU" 60
# A first start signs in as a guest.
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
tap "/MenuCanvas/Home/TopBar/Right/Extra/SettingsButton"
until-text "SETTINGS"
tap "GRAPHICS"
until-text "FRAME RATE"
tap "/MenuCanvas/Screens/OptionsWindow/Panel/Body/Tabs/Pages/OptionsButtonPage/SubPanels/graphicsPanel/FrameRate/Stepper/Previous"
expect-pref "FrameRate" 30
# The ocean city's road map is off until switched on, and says so.
expect-text "OFF"
tap "/MenuCanvas/Screens/OptionsWindow/Panel/Body/Tabs/Pages/OptionsButtonPage/SubPanels/graphicsPanel/OceanMapRoads/Switch"
expect-pref "ocean_map_navigation" 1
expect-text "ON"
tap "SOUND"
tap "/MenuCanvas/Screens/OptionsWindow/Panel/Body/Tabs/Pages/OptionsButtonPage/SubPanels/soundPanel/Vibration/Switch"
expect-pref "VibrationPermission" 1
key-down Escape
wait 0.2
key-up Escape
wait 0.2
# The standing buttons are back once the window has closed.
tap "/MenuCanvas/Home/TopBar/Right/Extra/SettingsButton"
until-text "SETTINGS"
