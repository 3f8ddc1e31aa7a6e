# Leaves the online city through the room menu that Escape opens.
key-press Escape
until-text "LEAVE CITY" 20
tap "LEAVE CITY"
