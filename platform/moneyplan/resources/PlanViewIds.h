// Resource and command ids of the plan windows: the worksheet picker, the worksheet's bar and
// the grid's commands (29350 to 29369, apart from the other outside libraries' ids).
#pragma once

#define IDD_MONEYPLAN_PICKER 29350
#define IDC_PICKER_LIST 29351

#define IDD_MONEYPLAN_MEASURES 29352
#define IDC_MEASURES_LIST 29353

#define IDD_MONEYPLAN_BAR 29355
#define IDC_PLAN_LOCATION 29356
#define IDC_PLAN_TABS 29357

// The bar's commands, routed through the frame to the grid.
#define ID_PLAN_SAVE 29360
#define ID_PLAN_SUBMIT 29361
#define ID_PLAN_EXCEPTIONS 29362
#define ID_PLAN_APPROVE 29363
#define ID_PLAN_MEASURES 29364
