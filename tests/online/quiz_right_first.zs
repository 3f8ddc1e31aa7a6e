# Searches a quiz duel first and answers every question right.
include "quiz_meet.zs"
include "quiz_all_right.zs"
