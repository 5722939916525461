// The plan set-up dialogs as the frame and the plan list reach them (CAssortDialogs): the copy
// dialog, the financial planning records and the assortment information. The library's
// start-up registers them.
#pragma once

class CAssortDialogs;

// The one object of the process.
CAssortDialogs& SetupDialogs();
