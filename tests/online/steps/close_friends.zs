# Closes the friends screen and the online screen under it.
tap "/MenuCanvas/Screens/FriendsScreen/Panel/Header/CloseSlot/Close"
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Header/CloseSlot/Close"
