# Meets the clan leader in the free-roam city, where his own list offers nobody a clan, and is invited from the
# leader's list.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref guest "Username"
share guest
print "me ${guest}"
until-shared leader 120
barrier open 2 300
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${guest}:" 180
until-log "Plate of ${leader}:" 180
barrier met 2 180
tap "/OnlineCanvas/PlayersButton"
until-text "PLAYERS" 20
expect-text "${leader}"
barrier invited 2 120
