# A first start: the logo clip, the loading screen with its tip, then the main menu.
until-text "ZENTARO" 2
until-text "DRIVE THE CITY" 3
until-scene "LoadingScreen" 10
expect-text "MAIN MENU"
until-scene "0-ASIL MENU" 20
expect-pref "ldinfo" ""
expect-pref "IsCrashed" 1
wait 11
expect-pref "IsCrashed" 0
