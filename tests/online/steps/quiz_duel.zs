# Both players search a quiz duel at once and are paired; this one answers every question ${answer}, and both go
# back to the menu once both have seen the result.
barrier quiz 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/QuizButton"
until-log "Quiz lobby set!" 60
until-no-text "PLEASE WAIT" 60
until-text "FIND AN OPPONENT" 20
tap "FIND AN OPPONENT"
until-log "Quiz opponent found:" 60
until-scene "Quiz" 120
until-log "The quiz starts against" 60
quiz-answer ${answer} 120
quiz-answer ${answer} 120
quiz-answer ${answer} 120
quiz-answer ${answer} 120
quiz-answer ${answer} 120
until-log "Quiz match over:" 120
barrier quiz-over 2 180
until-text "MAIN MENU" 60
tap "MAIN MENU"
