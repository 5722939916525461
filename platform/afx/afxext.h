// The framework's extension header: control bars (tool bars, status bars, dock bars, dialog
// bars), form views and bitmap buttons.
#pragma once

#include "afxwin.h"
#include "bars/ControlBar.h"
#include "bars/DialogBar.h"
#include "bars/DockBar.h"
#include "bars/StatusBar.h"
#include "bars/ToolBar.h"
#include "bars/ToolBarCtrl.h"
#include "window/FormView.h"
#include "controls/BitmapButton.h"
