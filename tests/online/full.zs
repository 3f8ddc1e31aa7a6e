# Comes last onto a relay that already carries as many players as its developer settings allow: turned away.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
barrier running 3
barrier far-in 2
tap "ONLINE"
until-text "FREE ROAM CITY" 30
tap "FREE ROAM CITY"
until-text "SERVER FULL" 60
screenshot online_server_full.png
expect-text "FREE ROAM CITY"
print "full was turned away"
barrier done 3
