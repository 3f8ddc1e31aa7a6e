# The game opens on its intro and marks the start as under way, so that a crash during it is noticed next time.
# Once the game has run a while, the mark is cleared.
until-scene "Intro"
expect-pref "IsCrashed" 1
wait 30
expect-pref "IsCrashed" 0
