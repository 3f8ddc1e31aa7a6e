# Taps on the 3D scene: a release 4 px from its press on the own car in the menu opens the garage, one 6 px away does
# not, and a tap on the car in the garage goes back to the menu.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
# The car stands in the middle of the screen, where the menu's drag panel takes the tap.
drag 640 340 646 340 0.2
wait 0.5
expect-no-text "MY GARAGE"
drag 640 340 644 340 0.05
until-text "MY GARAGE" 5
wait 1
drag 640 340 644 340 0.05
until-no-text "MY GARAGE" 5
expect-text "PLAY"
