# Meets another searching player in a quiz duel, answers the first two questions right, and is killed before the
# third.
include "quiz_meet.zs"
quiz-answer right 120
quiz-answer right 120
# Both have answered the second question before the one leaves.
barrier two-answered 2 120
quit-abruptly
