# Both players take the parking race's meeting and race; this one stands in ${stops} stops, and the result's MAIN MENU
# leads back once both have seen it.
barrier parking 2 180
tap "ONLINE"
until-text "PARKING RACE" 20
tap "PARKING RACE"
until-log "[parking] the meeting is full" 240
until-log "[parking] both cars are in" 240
until-log "[parking] the race is on" 60
drive-stop ${stops} 150
until-log "[parking] result:" 200
barrier parking-over 2 120
until-text "MAIN MENU" 60
tap "MAIN MENU"
