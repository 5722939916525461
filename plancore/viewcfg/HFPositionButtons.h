// The page-position buttons of the header/footer dialogs (index O_POS - 1): their control ids,
// which are also the captions' pictures ("PPOSTL" ...) the buttons load.
#pragma once

inline constexpr int kHFPositionButtons[6] = {115, 169, 170, 171, 274, 275};
