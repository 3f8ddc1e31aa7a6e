# Searches a quiz duel once the other player holds his place in the queue, is matched with him and shown his name,
# but he never comes, as he took the bot just then: the bot takes his seat here too, and every question is answered
# right.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
until-shared me 60 other
barrier menu 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/QuizButton"
until-log "Quiz lobby set!" 60
until-no-text "PLEASE WAIT" 60
until-text "FIND AN OPPONENT" 20
barrier searching 2 120
until-shared queued 120
tap "FIND AN OPPONENT"
until-log "Quiz opponent found: ${other}" 60
print "matched with ${other}"
until-log "the bot plays instead" 120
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
