# The tuning page opens on the suspension; its switch brings up the rim sliders in their place, and back.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
tap "WORKSHOP"
until-text "CART"
tap "TUNING"
until-text "FRONT HEIGHT"
expect-text "CAMBER"
expect-no-text "RIM SIZE"
screenshot workshop_tuning_suspension.png
tap "SUSPENSION / RIMS"
until-text "RIM SIZE"
expect-text "FRONT SPACER"
expect-text "REAR SPACER"
expect-no-text "FRONT HEIGHT"
screenshot workshop_tuning_rims.png
tap "SUSPENSION / RIMS"
until-text "FRONT HEIGHT"
expect-no-text "RIM SIZE"
