# On the first backend: applies to a clan of the second's leader, is taken in and chats; when this backend is lost,
# is told, moves to the other, and chats on in the same clan.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref member "Username"
let-pref member_id "IdNumber"
share member
share member_id
print "me ${member}"
until-shared leader 120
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
let ready_member "yes"
share ready_member
until-log "are lost: moving to" 180
until-log "The menu tells that the servers are away" 60
until-log "The menu tells that the servers are back" 120
print "moved"
barrier moved 4 240
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Body/Chat/Action/Message"
type "after the move"
key-press Return
until-log "Clan chat line: ${member}: after the move" 60
barrier done 4 240
