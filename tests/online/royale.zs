# A player of a solo battle royale of ${count}: queues with the others of the group ${group} and meets them in the
# arena. At the start it sets its car down as ${start} says (in the zone, out of it, or off the edge), then, once the
# game logs ${until}, as ${then} says; it waits for the match's end as ${end} names it,
# shows the result screen and uploads the profile.
include "royale_meet.zs"
zone ${start}
until-log "${until}" 150
zone ${then}
until-log "${end}" 200
print "result screen"
wait 1
dump
upload-profile
barrier done-${group} ${count} 60
