# Queues for the group test with two other players, answers the first two questions right and the third wrong,
# with the second button, and is out.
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
tap "/GroupTestCanvas/Answers/Row0/Answer1"
until-text "YOU ARE OUT" 30
until-log "in the leaderboard" 10
# The time limit of the question no longer runs once the player is out.
wait 20
expect-text "YOU ARE OUT"
print "out"
