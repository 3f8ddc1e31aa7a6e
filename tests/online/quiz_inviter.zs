# Befriends the invitee, challenges him to a quiz duel from the quiz screen's list of friends, is told when he
# declines, challenges him again and plays the duel that he accepts, answering every question right.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref inviter "Username"
share inviter
print "me ${inviter}"
until-shared invitee 120
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-text "ADD FRIEND" 20
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/AddFriendButtonTab"
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/SearchLine/Name"
type "${invitee}"
tap "SEARCH"
until-log "Searched players:" 30
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/Results/Content/Found_${invitee}/AddFriendButton"
until-text "Friend request sent to" 20
barrier asked 2 180
barrier befriended 2 180
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/FriendsButtonTab"
until-log "The row of ${invitee} shows online" 60
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Header/CloseSlot/Close"
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/QuizButton"
# Opening the screen connects to the relay and makes the quiz the current lobby.
until-log "Quiz lobby set!" 60
until-no-text "PLEASE WAIT" 60
until-text "FIND AN OPPONENT" 20
until-log "The duel list shows ${invitee}" 60
tap "/MenuCanvas/Screens/QuizScreen/Panel/Body/Friends/Content/Friend_${invitee}/DuelButton"
until-log "Quiz Duel Room Created" 60
barrier challenged 2 180
until-log "${invitee} declined the duel" 60
print "declined by ${invitee}"
barrier declined 2 180
tap "/MenuCanvas/Screens/QuizScreen/Panel/Body/Friends/Content/Friend_${invitee}/DuelButton"
until-new-log "Quiz Duel Room Created" 60
barrier challenged-again 2 180
until-scene "Quiz" 120
until-log "The quiz starts against" 60
quiz-answer right 120
quiz-answer right 120
quiz-answer right 120
quiz-answer right 120
quiz-answer right 120
until-log "Quiz match over:" 120
barrier played 2 180
