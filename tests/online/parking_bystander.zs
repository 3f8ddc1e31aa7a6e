# Stands at the start of his parking race until the race ends, as when the other loses it by using up his faults.
# Tells the result screen, goes back to the menu and uploads the profile.
include "parking_meet.zs"
until-log "[parking] result:" 150
barrier seen-result 2 120
until-text "MAIN MENU" 60
print "result screen"
dump
tap "MAIN MENU"
until-scene "0-ASIL MENU" 90
upload-profile
