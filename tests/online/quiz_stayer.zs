# Meets another searching player in a quiz duel, answers the first two questions right, and stays while the other
# leaves: the match is won with those two. Tells the result screen and uploads the profile.
include "quiz_meet.zs"
quiz-answer right 120
quiz-answer right 120
# Both have answered the second question before the one leaves.
barrier two-answered 2 120
until-log "Quiz match over:" 120
until-log "The quiz prize was granted" 60
print "result screen"
dump
upload-profile
