# Signs in on this player's backend in the world of the region that the test placed on one relay, and learns the
# names of the four: ${asker} and ${member} of the first backend, ${friend} and ${leader} of the second; this one is
# ${role}.
set-pref "RelayCloudBestRegion" "us"
include "sign_in.zs"
let ${role} "${me}"
share ${role}
until-shared asker 180
until-shared member 180
until-shared friend 180
until-shared leader 180
