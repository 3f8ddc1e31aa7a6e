# Parks in the first stop of a parking race and stays while the other leaves: the race is won, paid by the own
# faults. Tells the result screen, goes back to the menu and uploads the profile.
include "parking_meet.zs"
drive-stop 1 150
barrier parked 2 180
until-log "[parking] result:" 120
until-text "MAIN MENU" 60
print "result screen"
dump
tap "MAIN MENU"
until-scene "0-ASIL MENU" 90
upload-profile
