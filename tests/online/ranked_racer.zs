# Signs in, opens the ranked panel from the online screen, searches for a rival, races him with the game's driver
# once the car is released (or stands, when ${drive} is off), waits for the result's ${end}, and tells the result it saw, the result screen, and the rank
# points that the backend's answer left.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier menu 2 180
tap "ONLINE"
until-text "RANKED RACE" 20
tap "RANKED RACE"
until-text "FIND A RIVAL" 20
tap "FIND A RIVAL"
until-log "Loading RankedRacing Scene" 120
until-log "[ranked] the race is on" 240
autodrive ${drive}
# The course is a loop, so the car ends the race near where it started: the driver stays on until the game ends.
until-log "[ranked] result:" 420
until-log "${end}" 120
print "result screen"
dump
# A profile that was never answered a report holds no points of its own: "(absent)".
print-pref "RankPoint"
