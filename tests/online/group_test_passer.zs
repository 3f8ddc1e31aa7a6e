# Queues for the group test with two other players and answers every question right, with the first button.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier signed-in 3 120
queue "GroupTest"
until-log "Joined the matched room" 180
until-scene "GroupTest" 120
until-text "1 / 5" 120
until-text "Stop at the line" 60
tap "/GroupTestCanvas/Answers/Row0/Answer0"
until-text "2 / 5" 120
until-text "Pull over to the right and let it pass" 60
tap "/GroupTestCanvas/Answers/Row0/Answer0"
until-text "3 / 5" 120
until-text "Stop and let them cross" 60
tap "/GroupTestCanvas/Answers/Row0/Answer0"
until-text "4 / 5" 120
until-text "Signal left and check the mirror" 60
tap "/GroupTestCanvas/Answers/Row0/Answer0"
until-text "5 / 5" 120
until-text "The car coming from the right" 60
tap "/GroupTestCanvas/Answers/Row0/Answer0"
until-text "TEST PASSED" 60
print "passed"
