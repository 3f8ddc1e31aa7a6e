# Searches a quiz duel once the other waits, and answers every question right.
include "quiz_meet.zs"
include "quiz_all_right.zs"
