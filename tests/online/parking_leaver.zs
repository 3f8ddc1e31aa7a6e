# Meets another player in a parking race, waits until he has parked in his first stop, and is killed.
include "parking_meet.zs"
barrier parked 2 180
quit-abruptly
