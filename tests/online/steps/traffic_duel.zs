# Both players take the traffic race's meeting, which starts the race with the two of them once its minute is out;
# the game's driver takes the car to the finish keeping every rule, and the result's button leads back to the menu.
barrier traffic 2 180
tap "ONLINE"
until-text "TRAFFIC RACE" 20
tap "TRAFFIC RACE"
until-text "WAITING FOR PLAYERS" 30
until-log "Match Is Ready." 180
until-log "The race clock runs" 60
drive-race-finish lawful 200
until-log "The race's result shows" 200
barrier traffic-over 2 200
tap "/OTDCanvas/ResultPanel/Panel/Body/MainMenuButton"
