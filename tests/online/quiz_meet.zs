# The start of a quiz duel between two searching players, for the scripts that include it: signs in, tells its name,
# opens the quiz's screen from the online screen once both are in the menu, and searches an opponent at once with the
# other, so that the queue pairs them before either one's bot takes the seat.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref me "Username"
print "me ${me}"
barrier menu 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/QuizButton"
# Opening the screen connects to the relay and makes the quiz the current lobby.
until-log "Quiz lobby set!" 60
until-no-text "PLEASE WAIT" 60
until-text "FIND AN OPPONENT" 20
barrier searching 2 120
tap "FIND AN OPPONENT"
until-log "Quiz opponent found:" 60
until-scene "Quiz" 120
until-log "The quiz starts against" 60
