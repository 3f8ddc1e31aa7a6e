# A player of a traffic race of two who stands at the start and is killed 20 seconds into the race.
let count "2"
include "traffic_meet.zs"
wait 20
quit-abruptly
