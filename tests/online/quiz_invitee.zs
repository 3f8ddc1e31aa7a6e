# Accepts the inviter's friend request, declines his first duel, accepts the second and plays it, answering every
# question wrong.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref invitee "Username"
share invitee
print "me ${invitee}"
barrier asked 2 180
until-text "wants to be your friend." 60
tap "ACCEPT"
barrier befriended 2 180
barrier challenged 2 180
until-text "DUEL CHALLENGE" 60
tap "/MenuCanvas/Screens/DuelPopup/Panel/Body/Answers/DeclineDuel"
barrier declined 2 180
barrier challenged-again 2 180
until-text "DUEL CHALLENGE" 60
tap "/MenuCanvas/Screens/DuelPopup/Panel/Body/Answers/AcceptDuel"
until-scene "Quiz" 120
until-log "The quiz starts against" 60
quiz-answer wrong 120
quiz-answer wrong 120
quiz-answer wrong 120
quiz-answer wrong 120
quiz-answer wrong 120
until-log "Quiz match over:" 120
barrier played 2 180
