# Comes back to the game that was killed during its bot race, and stays in the menu until the race is reported.
until-scene "0-ASIL MENU" 60
until-pref "MatchGuidsToSend" "[]" 120
# A second look a while later: nothing is left to send.
wait 15
print-pref "MatchGuidsToSend"
