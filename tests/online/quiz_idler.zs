# Meets another searching player in a quiz duel and answers nothing: each question's clock runs out. Tells the result
# screen and uploads the profile.
include "quiz_meet.zs"
until-log "Quiz match over:" 240
print "result screen"
dump
upload-profile
barrier ended 2 180
