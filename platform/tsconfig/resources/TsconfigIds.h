// Resource ids of the logon and rights library's own templates.
#pragma once

#define IDD_TSCONFIG_CATEGORY 29310
#define IDC_TSCONFIG_CATEGORY_LINES 29311
// The layout view's own commands the configuration adds to the menus of the objects a view
// can have at its root (CTSAccess::BuildMenu).
#define IDR_TSCONFIG_LAYOUTVIEW 29320
// The items the configuration adds to the menus of fixtures, subfixtures, overlay texts and
// sections (their view mode and resizing), one pop-up per kind (CTSAccess::BuildMenu).
#define IDR_TSCONFIG_LAYOUTOBJECTS 29321
