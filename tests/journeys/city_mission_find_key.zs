# A player alone makes a room of the big city, waits for the offer of missions, drives to a giver of the kind, plays
# the mission to its reward panel with the driving keys alone and claims the reward once.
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
# The key's giver is drawn at one of two places anew for each offer, and the car cannot drive from one to the other
# within an offer's two minutes: it waits at one for as many offers as it takes the draw to come its way.
drive-mission find-key 1800
until-text "NEW MISSION" 10
tap "ACCEPT"
drive-mission find-key 900
until-log "Bulma Görevinde Obje Bulundu." 5
until-text "MISSION COMPLETE" 20
tap "CLAIM"
wait 3
# The mission pays 3000. (The cash itself can also grow by a gift package that the drive ran over.)
expect-log-count "Mission reward paid: 3000 cash" 1
# Nothing pays it a second time.
wait 30
expect-log-count "Mission reward paid:" 1
