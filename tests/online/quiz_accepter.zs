# Searches a quiz duel from the online screen, answers every question wrong and loses, then accepts the winner's
# rematch and answers every question of it right. Tells the results it saw and what the backend's answer left of gold
# and experience after the rematch.
include "quiz_meet.zs"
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
