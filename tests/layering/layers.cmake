# Two layers: low builds on nothing, high on low.
set(CLOUDCLIMB_LAYER_FOLDERS low high)
set(CLOUDCLIMB_UNLAYERED_FOLDERS top)
set(CLOUDCLIMB_ALLOWED_low low)
set(CLOUDCLIMB_ALLOWED_high high low)
