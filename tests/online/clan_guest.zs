# Is invited into the clan and joins it, tries as a plain member to remove the co-leader and is refused by the
# backend, reads the chat and the pin, and sees the co-leader's lines and pin go when he leaves.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref guest "Username"
share guest
print "me ${guest}"
until-shared leader 120
until-shared member 120
until-shared member_id 120
barrier created 3 180
until-shared clan 120
barrier accepted 3 180
barrier invited 3 180
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/ClanButton"
until-log "Clan invitations: Night Owls" 30
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Create/Invitations/Content/Clan_Night Owls/JoinButton"
until-log "Joined the clan" 30
until-log "The clan members show: ${leader} LEADER, ${member} MEMBER, ${guest} MEMBER" 60
print "joined"
barrier joined 3 180
barrier promoted 3 180
# A member may not remove anybody, whatever his game sends.
backend "KICK_MEMBER_FROM_CLAN" "{\"clan_id\":\"${clan}\",\"kick_idnumber\":\"${member_id}\"}"
until-log "Emit Callback KICK_MEMBER_FROM_CLAN : {\"status\":0" 30
print "kick refused"
barrier kick-refused 3 180
barrier said 3 180
until-log "Clan chat line: ${leader}: <color=red>${member}:</color> obey me" 60
until-log "Clan chat pin: ${member}: pin me" 60
expect-text "${leader}: <color=red>${member}:</color> obey me"
expect-text "${member}: pin me"
print "pinned"
barrier pinned 3 180
until-log "A member left the clan: ${member_id}" 60
expect-no-text "pin me"
print "left ${member}"
barrier left 3 180
