# A player alone makes a room of the big city, waits for the offer of missions, drives to a drift start, drifts round
# the course's pad with the driving keys alone until the points are in, crosses the finish and claims the reward once.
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
until-log "Drift görev npc'si aktifleştirildi." 120
drive-drift 300
until-text "DRIFT MISSION" 10
tap "START DRIFT"
until-log "Drift görevi seçildi. Diğer görevler kapatılıyor..." 5
drive-drift 300
until-text "DRIFT COMPLETE" 20
tap "CLAIM"
until-log "Pass Point add" 30
# A drift course pays 5500. (The cash itself can also grow by a gift package that the drive ran over.)
expect-log-count "Drift reward paid: 5500 cash" 1
# Nothing pays it a second time.
wait 30
expect-log-count "reward paid:" 1
expect-no-text "DRIFT COMPLETE"
