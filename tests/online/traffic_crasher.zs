# A player of a traffic race of ${count} who, 20 s into the race, drives into a wall again and again until his score
# is down to 0, which puts him out of the race. Tells the result screen and what it was paid, and uploads the profile.
include "traffic_meet.zs"
# Past the 15 s after which the one left racing alone is paid.
wait 20
crash-until "PlayerScore : 0" 150
print "out of points"
until-log "The race's result shows" 200
let-pref after "Gold" 50
print "gold after ${after}"
print "result screen"
dump
upload-profile
