# Searches a quiz duel alone: the bot takes the seat after the wait, and every question is answered right. Tells what
# the backend's answer left of gold and experience.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/QuizButton"
# Opening the screen connects to the relay and makes the quiz the current lobby.
until-log "Quiz lobby set!" 60
until-no-text "PLEASE WAIT" 60
until-text "FIND AN OPPONENT" 20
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
until-log "The quiz prize was granted" 60
let-pref gold "Gold"
let-pref xp "Xp"
print "gold ${gold} xp ${xp}"
