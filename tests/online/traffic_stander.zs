# A player of a traffic race of ${count} who stands at the start until his race ends. Tells the result screen and
# what it was paid, and uploads the profile.
include "traffic_meet.zs"
until-log "The race's result shows" 200
let-pref after "Gold"
print "gold after ${after}"
print "result screen"
dump
upload-profile
