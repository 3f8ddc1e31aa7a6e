# Drives into a wall of his parking race's course again and again until every fault is used up, which loses the race.
# Tells the result screen, goes back to the menu and uploads the profile.
include "parking_meet.zs"
crash-until "[parking] result:" 150
barrier seen-result 2 120
until-text "MAIN MENU" 60
print "result screen"
dump
tap "MAIN MENU"
until-scene "0-ASIL MENU" 90
upload-profile
