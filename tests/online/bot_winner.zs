# Signs in and searches for a ranked rival while nobody else does, and wins the bot race that follows: once the cars
# are released, his car is set down in each checkpoint of the course and then on the finish line, as a tow truck
# would, so that he finishes long before the bot whatever the bot drives like. Then it tells the result screen.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "IdNumber"
print "me ${me}"
tap "ONLINE"
until-text "RANKED RACE" 20
tap "RANKED RACE"
until-text "FIND A RIVAL" 20
tap "FIND A RIVAL"
until-log "Filter mode is 2!" 120
until-log "Oyun botla başlayacak!" 120
until-log "yarış başlıyor" 120
let-pref game "MatchGuidsToSend"
print "pending ${game}"
# The cars are released four seconds after the start.
wait 5
move-car "Checkpoint1"
wait 2
move-car "Checkpoint2"
wait 2
move-car "Finish"
until-log "oyun bitti.Kazanan" 60
until-pref "MatchGuidsToSend" "[]" 60
print "result screen"
dump
