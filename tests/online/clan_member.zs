# Tries the leader's clan name, finds the clan and applies, is taken in, becomes a co-leader, writes a line that the
# leader pins, and leaves the clan.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
set-pref "Gold" 20000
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
barrier created 3 180
# The name is the leader's already, in any mix of capitals.
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Create/Name"
type "NIGHT OWLS"
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Create/Buy/CreateButton"
until-log "Clan popup: The name you specified is already being used." 30
print "name taken"
tap "OK"
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Find/SearchLine/Name"
type "night"
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Find/SearchLine/SearchButton"
until-log "Clans to apply to: Night Owls" 30
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Find/Clans/Content/Clan_Night Owls/ApplyButton"
until-log "Applied to the clan Night Owls" 30
barrier applied 2 180
until-log "accepted the application" 60
until-log "The clan members show: ${leader} LEADER, ${member} MEMBER" 60
print "accepted"
barrier accepted 3 180
barrier invited 3 180
barrier joined 3 180
until-log "Your new clan rank : 1" 60
print "promoted"
barrier promoted 3 180
barrier kick-refused 3 180
barrier said 3 180
until-log "Clan chat line: ${leader}: <color=red>${member}:</color> obey me" 60
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Body/Chat/Action/Message"
type "pin me"
key-press Return
until-log "Clan chat pin: ${member}: pin me" 60
barrier pinned 3 180
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Controls/LeaveButton"
until-log "Left the clan" 30
until-text "CREATE A CLAN" 20
expect-no-text "pin me"
print "left"
barrier left 3 180
