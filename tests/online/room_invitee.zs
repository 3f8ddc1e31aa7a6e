# Accepts the inviter's friend request, then his invitation into his room, and waits there.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref invitee "Username"
share invitee
print "me ${invitee}"
until-shared inviter 120
barrier asked 2 180
until-text "wants to be your friend." 60
tap "ACCEPT"
barrier befriended 2 180
barrier invited 2 120
until-text "INVITATION" 60
until-text "${inviter}" 10
tap "/MenuCanvas/Screens/InvitationPopup/Panel/Body/Answers/AcceptButton"
until-text "ROOM" 60
until-log "${inviter} waits in the room lobby" 60
print "joined the room of ${inviter}"
barrier joined 2 180
