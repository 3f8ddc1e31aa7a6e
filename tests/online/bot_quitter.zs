# Races the bot as a lone searcher would, and is killed a few seconds into the race.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
tap "ONLINE"
until-text "RANKED RACE" 20
tap "RANKED RACE"
until-text "FIND A RIVAL" 20
tap "FIND A RIVAL"
until-log "yarış başlıyor" 180
let-pref game "MatchGuidsToSend"
print "pending ${game}"
wait 8
quit-abruptly
