# Comes back to the game of bot_winner_signin, takes the car that the operator gave back to him, chooses it for the
# ranked race, and searches for a rival while nobody else does. Once the bot race's cars are released, he drives the
# course through its checkpoints to the finish with the driving keys alone, ahead of the bot. Then it tells the
# result screen.
until-scene "0-ASIL MENU" 60
until-log "Data restoration request has arrived" 60
let-pref me "IdNumber"
print "me ${me}"
tap "ONLINE"
until-text "RANKED RACE" 20
tap "RANKED RACE"
until-text "CHANGE CAR" 20
tap "CHANGE CAR"
# The list fills with the owned cars behind its notice.
until-text "Please wait..." 20
until-no-text "Please wait..." 20
tap "/MenuCanvas/Screens/RankedCarList/Panel/Body/Cars/Content/${car}"
until-text "RACE WITH THIS CAR" 20
tap "RACE WITH THIS CAR"
until-pref "CurrentCar" "${car}" 20
until-text "FIND A RIVAL" 20
tap "FIND A RIVAL"
until-log "Filter mode is 2!" 120
until-log "Oyun botla başlayacak!" 120
until-log "yarış başlıyor" 120
let-pref game "MatchGuidsToSend"
print "pending ${game}"
drive-ranked-race 400
until-log "oyun bitti.Kazanan" 60
until-pref "MatchGuidsToSend" "[]" 60
print "result screen"
dump
