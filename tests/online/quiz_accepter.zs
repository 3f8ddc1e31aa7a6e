# Searches a quiz duel from the online screen, answers every question wrong and loses, then accepts the winner's
# rematch and answers every question of it right. Tells the results it saw and what the backend's answer left of gold
# and experience after the rematch.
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
# The other searches once the asker's room waits for him.
barrier searching 2 120
tap "FIND AN OPPONENT"
until-log "Quiz opponent found:" 60
until-scene "Quiz" 120
until-log "The quiz starts against" 60
quiz-answer wrong 120
quiz-answer wrong 120
quiz-answer wrong 120
quiz-answer wrong 120
quiz-answer wrong 120
until-log "Quiz match over:" 120
barrier ended 2 180
until-text "REMATCH?" 120
tap "ACCEPT"
until-log "The quiz starts again" 120
quiz-answer right 120
quiz-answer right 120
quiz-answer right 120
quiz-answer right 120
quiz-answer right 120
# The loser of the first match was paid nothing, and the last answer can already bring the prize.
until-log-count "The quiz prize was granted" 1 120
let-pref gold "Gold"
let-pref xp "Xp"
print "second gold ${gold} xp ${xp}"
barrier rematched 2 180
