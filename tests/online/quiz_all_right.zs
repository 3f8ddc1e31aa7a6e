# Answers every question of the duel right and waits for the prize; tells the result screen and uploads the profile.
quiz-answer right 120
quiz-answer right 120
quiz-answer right 120
quiz-answer right 120
quiz-answer right 120
until-log "Quiz match over:" 120
until-log "The quiz prize was granted" 60
print "result screen"
dump
upload-profile
barrier ended 2 180
