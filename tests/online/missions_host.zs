# Makes a room of the big city and stands still while its missions are offered; the other player parks in the zone of
# the giver nearest to where that player arrived. The other car must open no mission here.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref host "Username"
share host
tap "ONLINE"
until-text "CREATE ROOM" 20
tap "CREATE ROOM"
until-text "YOUR ROOM" 60
# The room's start and settings show once the relay has made it.
until-text "START" 30
tap "START"
until-scene "BigCityMeshCombine" 120
barrier open 2 120
# Clear of the spawn, where the other car arrives, and then at rest.
autodrive
until-shared place 300
autodrive off
# A fresh offer, so that the other car has its whole two minutes to get there.
until-new-log "Adet Görev Bulundu" 300
let-giver giver taxi ${place}
print "giver ${giver}"
share giver
barrier parked 2 400
wait 4
let-giver now taxi ${place}
print "giver still ${now}"
expect-no-text "NEW MISSION"
barrier done 2 120
