# Queues for the battle royale with START ALONE: the match's room is made for the player alone at once, and with no
# rival to play against, the match ends with no winner once its waiting window is out, and its result says why;
# EXIT leads back to the menu.
tap "ONLINE"
until-text "MATCHMAKING" 20
tap "MATCHMAKING"
until-text "BATTLE ROYALE" 20
tap "/MenuCanvas/Screens/QueueScreen/Panel/Body/StartAlone/Switch"
tap "/MenuCanvas/Screens/QueueScreen/Panel/Body/Modes/Mode_OBR"
until-scene "OnlineBattleRoyale" 120
until-log "the waiting window has ended" 120
until-log "winnerPlayer " 30
until-text "Nobody else came, so nobody wins." 60
until-text "EXIT" 60
tap "EXIT"
