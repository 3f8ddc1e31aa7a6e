# The classic levels open a mode's table beside its tile, and ALL MODES brings back the whole list, that mode's tile
# with it, so that every mode opens as often as wished.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
tap "CLASSIC LEVELS"
wait 1
tap "TIME"
wait 1
expect-text "20"
expect-no-text "HARD"
tap "ALL MODES"
wait 1
expect-text "TIME"
expect-text "HARD"
expect-no-text "20"
tap "TIME"
wait 1
expect-text "20"
tap "ALL MODES"
wait 1
tap "HARDCORE"
wait 1
expect-text "20"
expect-no-text "TIME"
tap "ALL MODES"
wait 1
expect-text "TIME"
