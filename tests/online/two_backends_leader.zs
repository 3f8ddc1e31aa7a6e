# On the second backend: makes a clan, takes in an applicant of the first backend, and chats with him before and
# after his backend is lost.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
set-pref "Gold" 20000
let-pref leader "Username"
share leader
print "me ${leader}"
until-shared member 120
until-shared member_id 120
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
barrier moved 4 240
until-log "Clan chat line: ${member}: after the move" 120
print "heard again ${member}"
barrier done 4 240
