# The lesson pauses on its pause switch with a screen that resumes it or leads back to the menu.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
until-text "New here? Learn the rules of the road first." 10
tap "TUTORIAL"
until-scene "BigCityMeshCombine" 60
until-text "FASTEN THE SEAT BELT" 20
wait 12
key-press Escape
until-text "PAUSED" 5
tap "RESUME"
wait 1
expect-no-text "PAUSED"
key-press B
until-text "KEEP BELOW 50 KM/H" 10
wait 14
key-press Escape
until-text "PAUSED" 5
tap "MAIN MENU"
until-scene "0-ASIL MENU" 60
