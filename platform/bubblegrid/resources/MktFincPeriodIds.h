// Resource ids of the quadrant grid library's own resources.
#pragma once

#define IDD_BUBBLEGRID_MF_PERIOD 29400
#define IDC_MF_PERIOD_LEVEL 29401
