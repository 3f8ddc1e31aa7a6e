# Accepts two players' friend requests, then makes a room of two with a password for them to try from their friends
# lists. Once it is full, its presence says for a while that one place is still free, as it does in the seconds before
# its next keep-alive; then it tells of a room of an older version of the game, as that game would.
set-pref "RelayCloudBestRegion" "eu"
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref host "Username"
share host
print "me ${host}"
until-text "wants to be your friend." 120
tap "ACCEPT"
until-text "wants to be your friend." 120
tap "ACCEPT"
barrier answered 3 180
tap "ONLINE"
until-text "CREATE ROOM" 20
tap "CREATE ROOM"
until-text "YOUR ROOM" 60
# The room's start and settings show once the relay has made it.
until-text "START" 30
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/RoomSettings/MapChoice/Fields/Password"
type "${password}"
key-press Return
# From six players down to two.
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/RoomSettings/MapChoice/MaxPlayers/Stepper/Previous"
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/RoomSettings/MapChoice/MaxPlayers/Stepper/Previous"
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/RoomSettings/MapChoice/MaxPlayers/Stepper/Previous"
tap "/MenuCanvas/Screens/RoomPanel/Panel/Body/RoomSettings/MapChoice/MaxPlayers/Stepper/Previous"
until-log "ROOM MAX COUNT: 2" 10
screenshot refuser-host-settings.png
barrier room-open 3 120
until-shared locked 120
until-log "${locked} waits in the room lobby" 120
barrier full 3 120
# The game's own keep-alive tells the true count every five seconds, so the lagging one is told every second.
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":5,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":2,\"map\":2,\"game_version\":\"${version}\"}}}"
wait 1
barrier refused-full 3 180
# Then, as often, an older game's presence: a room of its version.
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
backend "REDIS_EXPIRE" "{\"time\":60,\"player_status\":{\"state\":1,\"username\":\"${host}\",\"room_info\":{\"room_name\":\"${host}'s Old Room\",\"region\":\"eu\",\"num_of_people\":1,\"num_of_max_people\":6,\"map\":2,\"game_version\":\"0.0.1\"}}}"
wait 1
barrier done 2 180
