# The game's driver takes the own car of a room along the online city's roads, where the car takes its inputs from
# the player's keys every frame, as it does for the other players of a room to watch.
until-scene "0-ASIL MENU"
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
tap "ONLINE"
until-text "FREE ROAM CITY"
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "No city room runs" 5
wait 3
autodrive
wait 15
screenshot online_autodrive.png
autodrive off
