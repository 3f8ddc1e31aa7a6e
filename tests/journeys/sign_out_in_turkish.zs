# A Turkish player links Google, signs out and signs in with Google again: the profile comes back from the cloud
# with its language, and every screen on the way speaks the language the game holds at that moment.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
tap "/MenuCanvas/Home/TopBar/Right/Extra/SettingsButton"
tap "LANGUAGE"
tap "Türkçe"
until-text "CHANGE LANGUAGE"
tap "CHANGE"
expect-pref "Lang" 1
wait 2
until-scene "0-ASIL MENU" 60
wait 1
tap "/MenuCanvas/Home/TopBar/Left/Profile"
wait 0.5
tap "GOOGLE BAĞLA"
until-text "Bağlantı başarılı."
tap "/MenuCanvas/Screens/AccountInfo/Panel/Header/CloseSlot/Close"
wait 0.5
tap "/MenuCanvas/Screens/AccountPanel/Panel/Body/LogOutButton"
wait 3
until-scene "0-ASIL MENU" 60
wait 1
tap "/MenuCanvas/Screens/SignInPanel/Panel/Body/SignInWithGoogleButton"
wait 3
expect-text "OYNA"
