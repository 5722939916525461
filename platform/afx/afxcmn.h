// The framework's common controls header: tree, list, tab, up-down, progress, track bar,
// date-time and tool-tip controls, scroll bars, image lists and the rectangle tracker.
#pragma once

#include "afxwin.h"
#include "win32/CommCtrl.h"
#include "controls/ImageList.h"
#include "controls/TreeCtrl.h"
#include "controls/ListCtrl.h"
#include "controls/TabCtrl.h"
#include "controls/SpinButtonCtrl.h"
#include "controls/ProgressCtrl.h"
#include "controls/SliderCtrl.h"
#include "controls/DateTimeCtrl.h"
#include "controls/ToolTipCtrl.h"
#include "controls/ScrollBar.h"
#include "controls/RectTracker.h"
