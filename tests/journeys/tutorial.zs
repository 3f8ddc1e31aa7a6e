# A new player is offered the driving lesson, opens it from the menu and fastens the belt for its first step.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
until-text "New here? Learn the rules of the road first." 10
tap "TUTORIAL"
until-scene "BigCityMeshCombine" 60
until-text "SEAT BELT" 20
until-text "FASTEN THE SEAT BELT" 20
expect-pref "currentMode" "Tutorial"
wait 10
key-press B
wait 2
until-text "KEEP BELOW 50 KM/H" 10
