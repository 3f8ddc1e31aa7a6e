# Parks in the first stop of a parking race and stays to its end: while the other leaves (a win), or while he parks
# his first stop as well (a draw at the clock). Tells the result screen, goes back to the menu and uploads the profile.
include "parking_meet.zs"
drive-stop 1 150
barrier parked 2 180
until-log "[parking] result:" 120
# Each player's own clock ends his race: nobody of the ${together} still in it leaves before all have seen the result.
barrier seen-result ${together} 120
until-text "MAIN MENU" 60
print "result screen"
dump
tap "MAIN MENU"
until-scene "0-ASIL MENU" 90
upload-profile
