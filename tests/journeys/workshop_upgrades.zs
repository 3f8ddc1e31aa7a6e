# Raise the shown car's power to its cap: the third level uses up particles, then the row is done.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST"
tap "PLAY AS GUEST"
wait 2
set-pref "Cash" 1000000
set-pref "CarPowerParticle" 4
tap "WORKSHOP"
until-text "CART"
tap "UPGRADES"
until-text "00"
tap "UPGRADE"
until-text "YES"
tap "YES"
until-text "01" 3
tap "UPGRADE"
until-text "YES"
tap "YES"
until-text "02" 3
tap "UPGRADE"
until-text "YES"
tap "YES"
until-text "MAX LEVEL: RACING" 3
expect-text "03"
expect-pref "CarPowerParticle" 1
# The next kind starts from its own level.
tap "BRAKE"
wait 0.5
expect-text "00"
tap "BACK"
