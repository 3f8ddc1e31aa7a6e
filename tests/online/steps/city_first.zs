# Opens the city room, which none runs yet, writes to the chat, sees the answer, challenges the second player to a
# drag race and races it to the line; then leaves the city.
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${first}:" 60
barrier city-open 2 180
until-log "Plate of ${second}:" 180
barrier city-met 2 180
tap "/OnlineCanvas/ChatButton"
type "${first} says hi"
tap "SEND"
tap "/OnlineCanvas/ChatPanel/Panel/Header/CloseSlot/Close"
until-text "${second} says hello" 120
barrier city-chatted 2 180
drag-race "${second}"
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
