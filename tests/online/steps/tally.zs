# Back in the menu after the mode ${mode}, with its buttons there to take the next one: once the backend has answered
# the mode's results, which may come after the result screen has gone on a slow line, and holds the profile, prints
# what the game holds and then what the backend answers for the player, for the test to compare.
until-scene "0-ASIL MENU" 120
until-text "ONLINE" 60
until-results-answered 60
upload-profile 60
# A new profile stores its balances only once they change.
let-pref gold "Gold" 50
let-pref cash "Cash" 2000
let-pref xp "Xp" 0
print "game after ${mode}: gold ${gold} cash ${cash} xp ${xp}"
forget-log
backend "GET_USER" "{}"
let-log stored "Emit Callback GET_USER : " 60
print "backend after ${mode}: ${stored}"
forget-log
