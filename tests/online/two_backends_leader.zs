# On the second backend: makes a clan, takes in an applicant of the first backend, and chats with him before and
# after his backend is lost; plays the battle royale with all four and sees the week's board.
let role "leader"
include "steps/two_backends_meet.zs"
set-pref "Gold" 20000
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/ClanButton"
until-text "CREATE A CLAN" 20
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Create/Name"
type "Night Owls"
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Create/Buy/CreateButton"
until-log "Clan popup: Clan has been succesfully created!" 30
tap "OK"
barrier created 2 180
barrier applied 2 180
until-shared member_id 120
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/TabBar/ClanTab"
until-log "The clan members show: ${leader} LEADER" 30
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Controls/ApplicationsButton"
until-log "The clan's applicants show: ${member}" 30
tap "/MenuCanvas/Screens/ClanApplicants/Panel/Body/Applicants/Content/Applicant_${member_id}/AcceptButton"
until-log "The clan members show: ${leader} LEADER, ${member} MEMBER" 30
tap "/MenuCanvas/Screens/ClanApplicants/Panel/Header/CloseSlot/Close"
barrier accepted 2 180
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Body/Chat/Action/Message"
type "hello from the other side"
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Body/Chat/Action/Send"
until-log "Clan chat line: ${member}: hello back" 60
print "heard ${member}"
tap "/MenuCanvas/Screens/ClanScreen/Panel/Header/CloseSlot/Close"
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Header/CloseSlot/Close"
let start "out"
let until "the rounds run from"
let then "stay"
include "steps/royale_of_four.zs"
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/ClanButton"
until-log "The clan members show: ${leader} LEADER, ${member} MEMBER" 60
let ready_leader "yes"
share ready_leader
until-log "Clan chat line: ${member}: after the move" 180
print "heard again ${member}"
barrier moved 4 240
include "steps/close_clan.zs"
barrier board 4 240
include "steps/week_board.zs"
barrier done 4 240
