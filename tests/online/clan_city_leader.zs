# Makes a clan, meets the guest in the free-roam city and invites him into the clan from his row of the player list.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
set-pref "Gold" 20000
let-pref leader "Username"
share leader
print "me ${leader}"
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/ClanButton"
until-text "CREATE A CLAN" 20
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Create/Name"
type "City Owls"
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Create/Buy/CreateButton"
until-log "Clan popup: Clan has been succesfully created!" 30
tap "OK"
tap "/MenuCanvas/Screens/ClanScreen/Panel/Header/CloseSlot/Close"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${leader}:" 180
barrier open 2 180
until-shared guest 120
until-log "Plate of ${guest}:" 180
barrier met 2 180
tap "/OnlineCanvas/PlayersButton"
until-text "PLAYERS" 20
# The leader's list offers the clan to the clanless guest, and the guest's row sends the invitation.
tap "/OnlineCanvas/PlayersPanel/Panel/Body/Players/Content/Player_${guest}/InviteClan"
until-log "Emit Callback INVITE_USER_TO_CLAN : {\"status\":1" 30
print "invited ${guest}"
barrier invited 2 120
