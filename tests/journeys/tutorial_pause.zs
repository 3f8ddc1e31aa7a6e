# Escape in the driving lesson opens its pause screen; Escape again or RESUME closes it, and MAIN MENU leaves the lesson.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
tap "TUTORIAL"
wait 12
key-press Escape
wait 1
expect-text "PAUSED"
key-press Escape
wait 1
expect-no-text "PAUSED"
key-press Escape
wait 1
tap "RESUME"
wait 1
expect-no-text "PAUSED"
key-press Escape
wait 1
tap "MAIN MENU"
until-scene "0-ASIL MENU" 30
