# Searches a ranked rival alone: nobody comes, so the game races a computer-driven car of the league; the game's
# driver takes the car, and the race's end leads back to the menu.
tap "ONLINE"
until-text "RANKED RACE" 20
tap "RANKED RACE"
until-text "FIND A RIVAL" 20
tap "FIND A RIVAL"
until-log "Oyun botla başlayacak!" 180
until-log "yarış başlıyor" 120
autodrive on
until-log "oyun bitti.Kazanan" 400
autodrive off
until-pref "MatchGuidsToSend" "[]" 60
until-text "EXIT" 60
tap "EXIT"
