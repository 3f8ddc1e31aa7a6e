# A player of the weekly board: earns ${xp} experience this week in a matched game, sees the same board as the other
# player, and once the backend's clock has passed Monday 00:00 UTC is offered his prize for last week, claims it once
# (a second claim pays nothing) and reads last week's winners. ${pictures} takes the screenshots, ${tag} names them;
# ${guest}, ${online} and ${menu} are the captions of PLAY AS GUEST, of the online screen's first mode and of MAIN MENU
# in the language ${lang}.
set-pref "Lang" ${lang}
until-scene "0-ASIL MENU" 60
until-text "${guest}" 60
tap "/MenuCanvas/Screens/SignInPanel/Panel/Body/PlayAsGuestButton"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref name "Username"
print "name ${name}"
# The balance as a preference of its own, for the prize's payment to be read.
set-pref "Gold" 50
# The week's points come from a matched game that the servers saw: the two meet in a group test and let the first
# question's time run out, and the result stands for the experience that a matched mode's win sends.
barrier queued 2 240
queue "GroupTest"
until-log "Joined the matched room" 180
until-scene "GroupTest" 120
until-text "1 / 5" 120
until-text "${menu}" 90
backend "QUIZ_RESULT" "{\"xp\":${xp},\"gold\":0,\"result_id\":\"week-${tag}\"}"
until-log "Emit Callback QUIZ_RESULT : {\"status\":1" 30
barrier earned 2 240
tap "${menu}"
until-scene "0-ASIL MENU" 90
tap "/MenuCanvas/Home/SideButtons/OnlineButton"
until-text "${online}" 30
tap "/MenuCanvas/Screens/OnlineMenu/Panel/Body/Modes/LeaderboardButton"
let-log board "The weekly leaderboard shows: " 60
print "board ${board}"
wait 2
screenshot ${pictures}/${tag}-weekly-board.png
key-press Escape
key-press Escape
barrier looked 2 240
# The test moves the backend's clock on once both have looked; the next keep-alive brings the prize.
let ready "1"
share ready
until-shared rolled 300
let-log prize "The weekly prize waits: " 120
print "prize ${prize}"
wait 1
screenshot ${pictures}/${tag}-weekly-prize.png
let-pref before "Gold"
tap "/MenuCanvas/Screens/LeaderboardRewardPopup/Panel/Body/ClaimButton"
until-log "The weekly prize was claimed" 30
let-pref after "Gold"
print "claimed ${before} ${after}"
let-pref cars "Cars"
print "cars ${cars}"
# A second claim, as a changed game could send it, is refused and pays nothing.
backend "CLAIM_REWARD" "{}"
until-log "Emit Callback CLAIM_REWARD : {\"status\":0" 30
print "again refused"
let-pref later "Gold"
print "later ${later}"
expect-log-count "The weekly prize was claimed" 1
# Last week's winners in the menu's box.
tap "/MenuCanvas/Home/MainButtons/InfoBox/Tabs/LeaderboardsTab"
wait 1
tap "/MenuCanvas/Home/MainButtons/InfoBox/Pages/TargetSlider/LeaderboardHolder(Clone)/WeekTabs/LastWeekButton"
let-log winners "Last week's winners show: " 60
print "winners ${winners}"
wait 1
screenshot ${pictures}/${tag}-last-week.png
barrier done 2 240
