# Taps on the 3D scene: a release 4 px from its press on the own car in the menu opens the garage, one 6 px away does
# not, and a tap on the car in the garage goes back to the menu. In a room lobby the own car takes taps the same way,
# the room giving way to the garage and coming back after it.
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
until-log "Emit Callback GET_USER : {\"status\":1" 60
tap "ONLINE"
until-text "CREATE ROOM" 20
tap "CREATE ROOM"
until-text "YOUR ROOM" 60
# The room's start and settings show once the relay has made it.
until-text "START" 30
wait 1
# The room's panel stands at the right, and the garage's lens moves the car left of it.
drag 400 300 404 300 0.05
until-text "MY GARAGE" 5
expect-no-text "YOUR ROOM"
wait 1
drag 640 340 644 340 0.05
until-no-text "MY GARAGE" 5
until-text "YOUR ROOM" 5
tap "LEAVE ROOM"
until-no-text "YOUR ROOM" 20
