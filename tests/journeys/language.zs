# Choose Turkish in the settings: the menu reloads and speaks it.
until-scene "0-ASIL MENU" 60
# A first start signs in as a guest.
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
tap "/MenuCanvas/Home/TopBar/Right/Extra/SettingsButton"
until-text "AYARLAR"
until-text "GRAFİK"
