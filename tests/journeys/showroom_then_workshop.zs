# Look round the showroom, go back, and open the workshop: the car on the garage's stand is the one edited.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST"
tap "PLAY AS GUEST"
wait 2
tap "GARAGE"
wait 2
tap "SHOWROOM"
wait 2
tap "BACK"
wait 2
tap "WORKSHOP"
until-text "CART"
expect-no-text "Only cars you own can be changed here."
