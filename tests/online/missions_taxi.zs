# A player alone makes a room of the big city, waits for the first offer of missions, drives to a taxi giver, takes the
# passenger to the drawn stop and takes the reward doubled after the video.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
tap "ONLINE"
until-text "CREATE ROOM" 20
tap "CREATE ROOM"
until-text "YOUR ROOM" 60
# The room's start and settings show once the relay has made it.
until-text "START" 30
tap "START"
until-scene "BigCityMeshCombine" 120
until-log "Adet Görev Bulundu" 120
drive-mission taxi 360
until-text "NEW MISSION" 10
tap "ACCEPT"
drive-mission taxi 360
until-text "MISSION COMPLETE" 20
tap "DOUBLE IT"
until-text "COLLECT REWARD" 60
tap "COLLECT REWARD"
until-text "CLAIM X2" 20
tap "CLAIM X2"
until-log "Pass Point add" 30
expect-no-text "MISSION COMPLETE"
