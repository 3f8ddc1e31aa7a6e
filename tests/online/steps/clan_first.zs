# Founds a clan with gold of its own, takes the second player's application, and sees him among the members. Then
# back to the menu.
barrier clan 2 180
until-shared second_id 180
set-pref "Gold" 20000
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/ClanButton"
until-text "CREATE A CLAN" 20
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Create/Name"
type "Owls ${first}"
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Create/Buy/CreateButton"
until-log "Clan popup: Clan has been succesfully created!" 30
tap "OK"
barrier clan-created 2 180
barrier clan-applied 2 180
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/TabBar/ClanTab"
until-log "The clan members show: ${first} LEADER" 30
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/OwnClan/Controls/ApplicationsButton"
until-log "The clan's applicants show: ${second}" 30
tap "/MenuCanvas/Screens/ClanApplicants/Panel/Body/Applicants/Content/Applicant_${second_id}/AcceptButton"
until-log "The clan members show: ${first} LEADER, ${second} MEMBER" 30
tap "/MenuCanvas/Screens/ClanApplicants/Panel/Header/CloseSlot/Close"
barrier clan-accepted 2 180
tap "/MenuCanvas/Screens/ClanScreen/Panel/Header/CloseSlot/Close"
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Header/CloseSlot/Close"
