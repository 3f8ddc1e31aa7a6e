# Makes a room in the city ${scene} (named ${city} in the room panel, reached from the first city with the map
# stepper's ${mapStep}), opens the player list from its driving button, challenges the rival as his row's race button
# does and races it to the line; then challenges again and sees the race end when the rival's game is killed on the
# start line.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref challenger "Username"
share challenger
print "me ${challenger}"
tap "ONLINE"
until-text "CREATE ROOM" 20
tap "CREATE ROOM"
until-text "YOUR ROOM" 60
until-text "BIG CITY" 20
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/RoomSettings/MapChoice/Map/Stepper/${mapStep}"
until-text "${city}" 20
tap "START"
until-scene "${scene}" 120
until-log "Plate of ${challenger}:" 60
barrier open 2 180
until-shared rival 180
until-log "Plate of ${rival}:" 180
barrier met 2 180
# The driving screen's drag race button opens the player list, whose rival's row challenges.
tap "/OnlineCanvas/DragRaceButton"
until-text "PLAYERS" 20
tap "/OnlineCanvas/PlayersPanel/Panel/Body/Players/Content/Player_${rival}/DragRace"
until-log "Placed for drag race 1" 60
until-log "The drag race started" 60
key-down W
until-log "Drag race result:" 120
key-up W
# Slow enough to take the next race.
hold S 6
barrier raced 2 120
drag-race "${rival}"
until-log "Placed for drag race 2" 60
barrier placed 2 60
until-log "${rival} left the room during the drag race" 120
until-log "The drag race ended" 60
print "race ended for ${challenger}"
upload-profile
