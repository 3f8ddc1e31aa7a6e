# Makes the room, swaps his car through the valet in the online garage, drives out, and sells three owned cars at the
# sale point: one alone, then two asked for at once, the second of them the car he drives.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 30
tap "PLAY AS GUEST"
until-log "Emit Callback GET_USER : {\"status\":1" 60
let-pref trader "Username"
set-pref "Cars" "[\"m1\",\"golf\",\"civic\",\"i20\"]"
set-pref "Cash" 0
tap "ONLINE"
until-text "FREE ROAM CITY" 20
tap "FREE ROAM CITY"
until-scene "BigCityMeshCombine" 120
until-log "Plate of ${trader}:" 60
share trader
until-shared watcher 180
until-log "Plate of ${watcher}:" 180
barrier met 2 180
move-car "GarageEntrance"
until-log "[garage] the valet is open" 30
barrier inside 2 120
tap "/CarValetCanvas/CarValetPanel/Cars/Content/golf"
tap "DRIVE THIS CAR"
until-log "Yeni araç: golf" 30
barrier swapped 2 120
tap "DRIVE OUT"
until-log "[garage] the own car left the online garage" 30
print-pref "CurrentCar"
barrier out 2 120
move-car "CarSalePoint/Zone"
until-text "CAR SALE" 20
until-text "I20" 20
wait 1
tap "/CarSaleCanvas/CarSalePanel/Cars/Content/civic"
tap "SELL"
until-log "Araç kayıtlardan silindi.! civic" 20
tap "/CarSaleCanvas/CarSalePanel/Cars/Content/i20"
tap "SELL"
tap "/CarSaleCanvas/CarSalePanel/Cars/Content/golf"
tap "SELL"
until-log "now driving m1" 30
until-log "Araç kayıtlardan silindi.! i20" 20
print-pref "Cash"
print-pref "Cars"
print-pref "CurrentCar"
barrier sold 2 120
