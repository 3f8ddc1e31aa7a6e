# From the menu, opens the leaderboard of the online screen on this week's board, and tells the rows it shows.
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/LeaderboardButton"
let-log board "The weekly leaderboard shows: " 60
print "board ${board}"
