# Opens the parking race's meeting alone: nobody comes, so once the game is connected the player leaves it by BACK,
# which leads back to the online screen with the queue left, and then to the menu.
tap "ONLINE"
until-text "PARKING RACE" 20
tap "PARKING RACE"
until-log ": 1 of 2 players" 60
until-no-text "PLEASE WAIT" 60
tap "BACK"
until-log "Left the queue of ParkingRace" 30
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Header/CloseSlot/Close"
