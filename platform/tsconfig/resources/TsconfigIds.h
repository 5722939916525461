// Resource ids of the logon and rights library's own templates.
#pragma once

#define IDD_TSCONFIG_CATEGORY 29310
#define IDC_TSCONFIG_CATEGORY_LINES 29311
