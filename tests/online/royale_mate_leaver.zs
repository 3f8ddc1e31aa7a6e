# The mate of a two-against-two party who sets his car down in the first zone and is killed a few seconds into the
# match.
include "royale_mate_meet.zs"
zone in
wait 3
quit-abruptly
