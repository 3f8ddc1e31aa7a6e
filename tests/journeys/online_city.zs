# Alone online: the online screen and its regions, then the free-roam city, which makes the player's own room of one
# and drives it as offline, with the room's menu on Escape and the way back to the menu.
until-scene "0-ASIL MENU"
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
tap "ONLINE"
until-text "FREE ROAM CITY"
screenshot online_menu.png
tap "CHANGE"
until-text "BEST REGION"
tap "Japan"
expect-pref "RelayCloudBestRegion" "jp"
screenshot online_regions.png
tap "BEST REGION"
key-press Escape
wait 0.5
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "No city room runs" 5
wait 3
screenshot online_city_alone.png
key-press Escape
until-text "LEAVE CITY"
screenshot online_room_menu.png
tap "LEAVE CITY"
until-scene "0-ASIL MENU" 120
