# The search of the player who searches second, once the first one's room waits for him, and the start of the quiz.
barrier searching 2 120
tap "FIND AN OPPONENT"
until-log "Quiz opponent found:" 60
until-scene "Quiz" 120
until-log "The quiz starts against" 60
