// The framework's extension header: control bars (tool bars, status bars, dock bars).
#pragma once

#include "afxwin.h"
#include "bars/ControlBar.h"
#include "bars/DockBar.h"
#include "bars/StatusBar.h"
#include "bars/ToolBar.h"
#include "bars/ToolBarCtrl.h"
