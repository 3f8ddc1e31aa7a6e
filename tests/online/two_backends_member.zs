# On the first backend: applies to a clan of the second's leader, is taken in and chats, and wins the battle royale
# of the four. When this backend is lost while the clan screen is open, he is told there, moves to the other, chats
# on in the same clan and sees his win on the week's board. ${pictures} keeps the screens.
let role "member"
include "steps/two_backends_meet.zs"
let-pref member_id "IdNumber"
share member_id
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/ClanButton"
until-text "CREATE A CLAN" 20
barrier created 2 180
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Find/SearchLine/Name"
type "owls"
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Find/SearchLine/SearchButton"
until-log "Clans to apply to: Night Owls" 30
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Find/Clans/Content/Clan_Night Owls/ApplyButton"
until-log "Applied to the clan Night Owls" 30
barrier applied 2 180
# The acceptance and the leader's line are pushed from the other backend.
until-log "accepted the application" 60
until-log "The clan members show: ${leader} LEADER, ${member} MEMBER" 60
barrier accepted 2 180
until-log "Clan chat line: ${leader}: hello from the other side" 60
print "heard ${leader}"
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Body/Chat/Action/Message"
type "hello back"
key-press Return
until-log "Clan chat line: ${member}: hello back" 60
include "steps/close_clan.zs"
let start "in"
let until "round 2 of 5"
let then "in"
include "steps/royale_of_four.zs"
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/ClanButton"
until-log "The clan members show: ${leader} LEADER, ${member} MEMBER" 60
let ready_member "yes"
share ready_member
# The backend goes while the clan screen is open: the notice shows over it.
until-log "are lost: moving to" 180
until-log "The menu tells that the servers are away" 60
expect-on-top "OFFLINE - RECONNECTING"
screenshot ${pictures}/moved-on-the-clan-screen.png
print "told on the clan screen"
until-log "The menu tells that the servers are back" 120
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Body/Chat/Action/Message"
type "after the move"
key-press Return
until-log "Clan chat line: ${member}: after the move" 60
barrier moved 4 240
include "steps/close_clan.zs"
barrier board 4 240
include "steps/week_board.zs"
barrier done 4 240
