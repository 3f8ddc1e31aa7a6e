# Searches a quiz duel from the online screen, answers every question right and wins, then asks for a rematch and
# answers every question of it wrong. Tells the results it saw and what the backend's answer left of gold and
# experience.
include "quiz_meet.zs"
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
