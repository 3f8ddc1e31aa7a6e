# The mate of a two-against-two party: asks the leader to be friends, accepts his party invitation, and plays the
# match as the leader's script does.
include "royale_mate_meet.zs"
zone ${start}
until-log "${until}" 240
zone ${then}
until-log "[OBR] the winning team is" 200
print "result screen"
wait 1
dump
upload-profile
barrier done ${finishers} 60
