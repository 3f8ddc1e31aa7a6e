# Searches a quiz duel first, and so leads the room that the queue makes of it, but hears nothing of the match before
# its wait for an opponent runs out: the bot takes the seat, and every question is answered right.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
share me
barrier menu 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/QuizButton"
until-log "Quiz lobby set!" 60
until-no-text "PLEASE WAIT" 60
until-text "FIND AN OPPONENT" 20
barrier searching 2 120
tap "FIND AN OPPONENT"
until-log "STARTING WITH BOT" 60
until-scene "Quiz" 120
until-log "The quiz starts against" 60
quiz-answer right 120
quiz-answer right 120
quiz-answer right 120
quiz-answer right 120
quiz-answer right 120
until-log "Quiz match over:" 120
