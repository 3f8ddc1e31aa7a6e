# Signs in and searches for a ranked rival while nobody else does, and stands in the bot race that follows until the
# bot has finished: a loss against the bot. Then it tells the result screen.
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
until-log "oyun bitti.Kazanan" 400
until-pref "MatchGuidsToSend" "[]" 60
print "result screen"
dump
