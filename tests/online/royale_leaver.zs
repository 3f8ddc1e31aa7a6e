# A player of a solo battle royale of two who is killed once both cars stand in the first zone.
include "royale_meet.zs"
zone in
barrier in-the-zone 2 60
quit-abruptly
