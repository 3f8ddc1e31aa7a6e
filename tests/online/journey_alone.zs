# One player's evening alone, in one game: the city, then the modes that a player plays against the game's bot, back
# to the menu after each. After each mode it prints what the game holds and what the backend keeps.
include "steps/sign_in.zs"
let mode "city"
include "steps/city_alone.zs"
include "steps/tally.zs"
let mode "quiz"
include "steps/quiz_bot.zs"
include "steps/tally.zs"
let mode "ranked"
include "steps/ranked_bot.zs"
include "steps/tally.zs"
print "evening over"
