# Makes the clan, takes the applicant in, invites the third from the player search, makes the applicant a co-leader,
# writes markup into the chat and pins the co-leader's line, and watches the co-leader leave with his lines and pin.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
set-pref "Gold" 20000
let-pref leader "Username"
share leader
print "me ${leader}"
until-shared member 120
until-shared guest 120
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
let-pref clan "clanId"
share clan
print "created ${clan}"
barrier created 3 180
# The member applies; the leader takes him in from the applications.
barrier applied 2 180
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/TabBar/ClanTab"
until-log "The clan members show: ${leader} LEADER" 30
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Controls/ApplicationsButton"
until-log "The clan's applicants show: ${member}" 30
tap "/MenuCanvas/Screens/ClanApplicants/Panel/Body/Applicants/Content/Applicant_${member_id}/AcceptButton"
until-log "The clan members show: ${leader} LEADER, ${member} MEMBER" 30
tap "/MenuCanvas/Screens/ClanApplicants/Panel/Header/CloseSlot/Close"
barrier accepted 3 180
# The guest is invited from the player search, where a leader's rows offer it.
tap "/MenuCanvas/Screens/ClanScreen/Panel/Header/CloseSlot/Close"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/FriendsButton"
until-text "ADD FRIEND" 20
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/TabBar/AddFriendButtonTab"
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/SearchLine/Name"
type "${guest}"
tap "SEARCH"
until-log "Searched players:" 30
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Body/Tabs/Pages/AddFriendButtonPage/Results/Content/Found_${guest}/InviteClan"
until-log "Emit Callback INVITE_USER_TO_CLAN : {\"status\":1" 30
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Header/CloseSlot/Close"
barrier invited 3 180
barrier joined 3 180
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/ClanButton"
until-text "APPLICATIONS" 20
until-new-log "The clan members show: ${leader} LEADER, ${member} MEMBER, ${guest} MEMBER" 60
# The applicant becomes a co-leader.
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Body/Members/Content/Member_${member_id}/Edit"
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Body/Members/Content/Member_${member_id}/Manage/PromoteToCoLead"
until-log "The row of ${member} reads CO-LEADER" 30
barrier promoted 3 180
barrier kick-refused 3 180
# The chat: markup is shown as it was written.
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Body/Chat/Action/Message"
type "<color=red>${member}:</color> obey me"
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Body/Chat/Action/Send"
barrier said 3 180
until-log "Clan chat line: ${member}: pin me" 60
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Body/Chat/Lines/Content/Line_${member}:pin me/Pin"
until-log "Clan chat pin: ${member}: pin me" 30
expect-text "${leader}: <color=red>${member}:</color> obey me"
print "pinned"
barrier pinned 3 180
until-log "A member left the clan: ${member_id}" 60
expect-no-text "pin me"
print "left ${member}"
barrier left 3 180
