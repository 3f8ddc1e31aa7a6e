# Signs in and learns the other player's name: ${first} and ${second} name the two, ${me} this one, who is ${role}.
include "sign_in.zs"
let ${role} "${me}"
share ${role}
until-shared first 180
until-shared second 180
