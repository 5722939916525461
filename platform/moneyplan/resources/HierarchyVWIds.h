// Resource ids of the plan views library's own resources.
#pragma once

#define IDD_MONEYPLAN_HIERARCHY 29300
#define IDC_HIERARCHY_LEVEL 29301
#define IDC_HIERARCHY_MEMBERS 29302
