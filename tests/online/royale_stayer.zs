# A player of a solo battle royale of two who keeps inside the zone while the other leaves the match: the last one
# in play wins. Tells the result screen and uploads the profile.
include "royale_meet.zs"
zone in
barrier in-the-zone 2 60
until-log "[OBR] the winner is" 120
print "result screen"
wait 1
dump
upload-profile
