# Opens the traffic race's meeting alone: nobody comes, so once the game is connected the player leaves it by BACK,
# which leads back to the online screen with the queue left, and then to the menu.
tap "ONLINE"
until-text "TRAFFIC RACE" 20
tap "TRAFFIC RACE"
until-text "WAITING FOR PLAYERS" 30
until-log ": 1 of 4 players" 60
until-no-text "PLEASE WAIT" 60
tap "BACK"
until-log "Left the queue of OTD" 30
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Header/CloseSlot/Close"
