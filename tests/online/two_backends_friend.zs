# On the second backend: is asked to be friends by a player of the first and accepts, races him in a ranked race,
# plays the battle royale with all four, and comes into his room when he invites him. Stays there while the first
# backend goes and its player moves, then sees the week's board.
let role "friend"
include "steps/two_backends_meet.zs"
barrier asked 2 180
until-log "${asker} asks to be friends" 60
until-text "wants to be your friend." 60
expect-text "${asker}"
tap "ACCEPT"
barrier befriended 2 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-log "The row of ${asker} shows online" 60
print "online ${asker}"
include "steps/close_friends.zs"
include "steps/ranked_duel.zs"
until-scene "0-ASIL MENU" 120
until-results-answered 60
print-pref "RankPoint"
let start "off"
let until "the rounds run from"
let then "stay"
include "steps/royale_of_four.zs"
barrier invited 2 120
until-text "INVITATION" 60
until-text "${asker}" 10
tap "/MenuCanvas/Screens/InvitationPopup/Panel/Body/Answers/AcceptButton"
until-text "ROOM" 60
until-log "${asker} waits in the room lobby" 60
print "joined the room of ${asker}"
barrier joined 2 180
let ready_friend "yes"
share ready_friend
barrier moved 4 240
expect-text "LEAVE ROOM"
barrier left 2 120
# He came in from the menu, and goes back there.
tap "LEAVE ROOM"
until-no-text "LEAVE ROOM" 60
until-text "ONLINE" 60
barrier board 4 240
include "steps/week_board.zs"
barrier done 4 240
