# Drives the city alone: none runs, so FREE ROAM CITY makes the player's own room; then leaves it by the room menu.
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${me}:" 60
autodrive
wait 10
autodrive off
include "leave_city.zs"
