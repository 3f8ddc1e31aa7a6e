# Searches a quiz duel from the online screen, answers every question right and wins, then asks for a rematch and
# answers every question of it wrong. Tells the results it saw and what the backend's answer left of gold and
# experience.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier menu 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/QuizButton"
# Opening the screen connects to the relay and makes the quiz the current lobby.
until-log "Quiz lobby set!" 60
until-no-text "PLEASE WAIT" 60
until-text "FIND AN OPPONENT" 20
# The asker's search makes the room and waits for the other; the bot would take the seat within seconds.
tap "FIND AN OPPONENT"
until-log "BOT COUNTER ACTIVATED" 60
barrier searching 2 120
until-log "Quiz opponent found:" 60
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
print "first gold ${gold} xp ${xp}"
barrier ended 2 180
tap "/QuizCanvas/Quiz/QuizPanel(Clone)/EndPanel/Buttons/RematchButton"
until-log "The quiz starts again" 120
quiz-answer wrong 120
quiz-answer wrong 120
quiz-answer wrong 120
quiz-answer wrong 120
quiz-answer wrong 120
# The last answer can already end the match.
until-log-count "Quiz match over:" 2 120
let-pref gold "Gold"
let-pref xp "Xp"
print "second gold ${gold} xp ${xp}"
barrier rematched 2 180
