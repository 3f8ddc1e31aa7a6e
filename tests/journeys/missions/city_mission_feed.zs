# A player alone makes a room of the big city, waits for the offer of missions, drives to the giver of the feeding
# mission, hitches its trailer, tows it to the feeding ground and feeds three animals there, stopping at each and
# pressing the feed button; then takes the reward doubled after the video with its pass points, and is paid once.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
# Gold for a few fill-ups on the long drives, at 50 each; a guest has enough for one.
set-pref "Gold" 500
tap "ONLINE"
until-text "CREATE ROOM" 20
tap "CREATE ROOM"
until-text "YOUR ROOM" 60
# The room's start and settings show once the relay has made it.
until-text "START" 30
tap "START"
until-scene "BigCityMeshCombine" 120
until-log "Adet Görev Bulundu" 120
drive-mission feed 1800
until-text "NEW MISSION" 10
tap "ACCEPT"
# The trailer, then the first animal: the drive stops where the feed button comes up.
drive-mission feed 1800
tap "FEED"
until-log "Hayvan beslendi." 5
drive-mission feed 600
tap "FEED"
drive-mission feed 600
tap "FEED"
until-text "MISSION COMPLETE" 20
expect-log-count "Hayvan beslendi." 3
tap "DOUBLE IT"
until-text "COLLECT REWARD" 60
tap "COLLECT REWARD"
until-text "CLAIM X2" 20
tap "CLAIM X2"
until-log "Pass Point add" 30
expect-no-text "MISSION COMPLETE"
expect-log-count "Mission reward paid: 6000 cash" 1
# Nothing pays it a second time.
wait 30
expect-log-count "Mission reward paid:" 1
