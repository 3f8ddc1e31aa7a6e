# Searches a quiz duel alone: the bot takes the seat after the wait, and every question is answered right; then back
# to the menu.
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/QuizButton"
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
until-text "MAIN MENU" 60
tap "MAIN MENU"
