# A city day level started from the classic levels starts again, from the pause screen, as the same level in the
# same city, not as a level of another family.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
set-pref "Levels" "[\"FunMap1\",\"cnst1\",\"st24\",\"cdst1\"]"
tap "CLASSIC LEVELS"
wait 1
tap "CITY DAY"
wait 1
tap "1"
until-scene "ocean_city_dusk" 60
until-text "0/3" 20
hold W 2
key-press Escape
until-text "RESTART" 5
tap "RESTART"
wait 5
until-scene "ocean_city_dusk" 60
until-text "0/3" 20
expect-no-text "RESTART"
expect-pref "LoadingLevel" "cdst1"
