# Finds the first player's new clan by name and applies; once accepted, sees himself a member. Then back to the menu.
barrier clan 2 180
let-pref second_id "IdNumber"
share second_id
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/ClanButton"
until-text "CREATE A CLAN" 20
barrier clan-created 2 180
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Find/SearchLine/Name"
type "Owls"
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Find/SearchLine/SearchButton"
until-log "Clans to apply to: Owls ${first}" 30
tap "/MenuCanvas/Screens/ClanScreen/Panel/Body/Pages/ClanTabPage/Create/Find/Clans/Content/Clan_Owls ${first}/ApplyButton"
until-log "Applied to the clan Owls ${first}" 30
barrier clan-applied 2 180
until-log "accepted the application" 60
until-log "The clan members show: ${first} LEADER, ${second} MEMBER" 60
barrier clan-accepted 2 180
tap "/MenuCanvas/Screens/ClanScreen/Panel/Header/CloseSlot/Close"
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Header/CloseSlot/Close"
