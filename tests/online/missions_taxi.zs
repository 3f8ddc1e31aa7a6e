# A player alone makes a room of the big city, waits for the first offer of missions, is set down at the nearest taxi
# giver, takes the passenger to the drawn stop and takes the reward doubled after the video.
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
# Set down at rest in the zone of the nearest taxi giver on offer, as a tow truck would: the drive there is not what is
# tested (the journeys drive to a giver of every kind), and through the town's traffic it can outlast the offer, which
# is drawn anew every two minutes while none is taken, several times over.
let-giver giver taxi
move-car ${giver}
drive-mission taxi 60
until-text "NEW MISSION" 10
tap "ACCEPT"
# Town cars knocked to a stop can hold the cab up on its way.
drive-mission taxi 480
until-text "MISSION COMPLETE" 20
tap "DOUBLE IT"
until-text "COLLECT REWARD" 60
tap "COLLECT REWARD"
until-text "CLAIM X2" 20
tap "CLAIM X2"
until-log "Pass Point add" 30
expect-no-text "MISSION COMPLETE"
