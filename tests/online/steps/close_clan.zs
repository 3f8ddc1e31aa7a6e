# Closes the clan screen and the online screen under it.
tap "/MenuCanvas/Screens/ClanScreen/Panel/Header/CloseSlot/Close"
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Header/CloseSlot/Close"
