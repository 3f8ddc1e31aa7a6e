# Four players queue for the battle royale, which starts with the four of them. This one's car is set down ${start}
# at the start and, once the game logs ${until}, as ${then} says; all four leave by EXIT once each has seen the winner,
# and wait in the menu until the backend has answered their results.
barrier royale 4 240
tap "ONLINE"
until-text "MATCHMAKING" 20
tap "MATCHMAKING"
until-text "BATTLE ROYALE" 20
tap "/MenuCanvas/Screens/QueueScreen/Panel/Body/Modes/Mode_OBR"
until-scene "OnlineBattleRoyale" 120
until-log "the rounds run from" 120
barrier royale-started 4 60
zone ${start}
until-log "${until}" 150
zone ${then}
until-log "[OBR] the winner is" 240
barrier royale-over 4 120
until-text "EXIT" 60
tap "EXIT"
until-scene "0-ASIL MENU" 120
until-text "ONLINE" 60
until-results-answered 60
