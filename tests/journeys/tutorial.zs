# A new player is offered the driving lesson, opens it from the menu and fastens the belt for its first step with B
# while the instructor still speaks: the step passes as the narration ends, and no other step comes between.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
until-text "New here? Learn the rules of the road first." 10
tap "TUTORIAL"
until-scene "BigCityMeshCombine" 60
until-text "SEAT BELT" 20
until-text "FASTEN THE SEAT BELT" 20
expect-pref "currentMode" "Tutorial"
wait 1
expect-text "FASTEN THE SEAT BELT"
key-press B
until-text "SPEED LIMIT" 20
expect-no-text "TAP THE BELT OR PRESS B"
