# Makes a city room with a car that wears a light bar and has nitro, waits for two others, and then sounds its horn,
# a held siren and the looping one, switches its light bar off from the siren box and on with its switch, burns nitro
# and shows an emote.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref host "Username"
share host
print "me ${host}"
set-pref "CarCustomizationInfos" "{\"m1\":{\"carPoliceLight\":1,\"carCurrentNitroLvl\":1}}"
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-log "Plate of ${host}:" 120
barrier open 3
until-shared second 120
until-shared third 120
until-log "Plate of ${second}:" 180
until-log "Plate of ${third}:" 180
barrier met 3 180
hold H 0.5
until-log "${host}'s horn stops" 30
tap "SIRENS"
until-text "LIGHTS" 10
tap "/OnlineCanvas/SirenBox/Siren2/Caption"
tap "/OnlineCanvas/SirenBox/Siren4/Caption"
until-log "${host}'s siren 4 sounds" 30
tap "/OnlineCanvas/SirenBox/Siren4/Caption"
tap "/OnlineCanvas/SirenBox/Siren5/Caption"
barrier dark 3 120
# The light bar's own switch reaches the room as the box's LIGHTS does.
tap "/OnlineCanvas/SirenBoxButton"
key-press P
barrier lit 3 120
# Nitro burns only on a gas pedal that is well down.
key-down W
wait 1
key-down Shift
wait 1
barrier burnt 3 120
key-up Shift
key-up W
tap "/OnlineCanvas/EmoteButton"
wait 2
tap "/OnlineCanvas/EmoteWheel/Emotes/happy"
until-log "${host} shows the emote happy" 30
wait 1
screenshot signals_host.png
barrier seen 3 120
