# Both players search a ranked rival at once and meet; the game's driver races the car to the end, and the result's
# EXIT leads back to the menu.
barrier ranked 2 180
tap "ONLINE"
until-text "RANKED RACE" 20
tap "RANKED RACE"
until-text "FIND A RIVAL" 20
tap "FIND A RIVAL"
until-log "Loading RankedRacing Scene" 120
until-log "[ranked] the race is on" 240
autodrive on
until-log "[ranked] result:" 400
until-log "[ranked] match counted" 120
autodrive off
barrier ranked-over 2 180
until-text "EXIT" 60
tap "EXIT"
