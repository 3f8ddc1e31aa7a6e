# Both players queue for the battle royale, which starts with the two of them; this one's car is set down ${zone}
# (keep: in each new zone, off: beyond the deck's edge), and both leave by EXIT once both have seen the winner.
barrier royale 2 180
tap "ONLINE"
until-text "MATCHMAKING" 20
tap "MATCHMAKING"
until-text "BATTLE ROYALE" 20
tap "/MenuCanvas/Screens/QueueScreen/Panel/Body/Modes/Mode_OBR"
until-scene "OnlineBattleRoyale" 120
until-log "the rounds run from" 120
barrier royale-started 2 60
zone ${zone}
until-log "[OBR] the winner is" 240
barrier royale-over 2 120
until-text "EXIT" 60
tap "EXIT"
