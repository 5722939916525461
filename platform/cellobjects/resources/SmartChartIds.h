// Resource ids of the cell data-object library's own resources.
#pragma once

#define IDD_SMART_CHART 29600
