# The first hardcore level from the classic levels: it opens in the ocean city in the cockpit, says once that it is
# driven from the seat only, and offers no camera button; the car drives off from there.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
set-pref "Levels" "[\"FunMap1\",\"cnst1\",\"co1\"]"
tap "CLASSIC LEVELS"
wait 1
tap "HARDCORE"
wait 1
tap "1"
until-scene "ocean_city_dusk" 60
until-text "HARD MODE" 20
expect-pref "HarcorePopup" 1
tap "OK"
wait 0.5
expect-no-text "HARD MODE"
# The camera button and its key are not on the screen.
expect-no-text "C"
expect-text "X"
hold W 2
expect-text "km/h"
