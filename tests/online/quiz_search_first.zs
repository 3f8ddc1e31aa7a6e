# The search of the player who searches first: his room waits for the other, who searches once it does (the bot would
# take the seat within seconds), and the quiz starts.
tap "FIND AN OPPONENT"
until-log "BOT COUNTER ACTIVATED" 60
barrier searching 2 120
until-log "Quiz opponent found:" 60
until-scene "Quiz" 120
until-log "The quiz starts against" 60
