# Joins the first player's city room, answers his chat line, takes his drag race and races it to the line; then
# leaves the city.
barrier city-open 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${first}:" 180
until-log "Plate of ${second}:" 180
barrier city-met 2 180
until-text "${first} says hi" 120
tap "/OnlineCanvas/ChatButton"
type "${second} says hello"
tap "SEND"
tap "/OnlineCanvas/ChatPanel/Panel/Header/CloseSlot/Close"
barrier city-chatted 2 180
until-text "ACCEPT" 60
tap "ACCEPT"
until-log "Placed for drag race 1" 60
until-log "The drag race started" 60
key-down W
until-log "Drag race result:" 120
key-up W
until-text "OK" 30
tap "OK"
hold S 6
barrier city-raced 2 180
include "leave_city.zs"
