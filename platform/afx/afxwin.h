// The framework's window header: the core, handles and the window layer.
#pragma once

#include "afx.h"
#include "win32/Handles.h"
#include "win32/Messages.h"
#include "win32/Window.h"
#include "win32/Input.h"
#include "win32/ControlNotify.h"
#include "window/MessageBox.h"
#include "window/CmdTarget.h"
#include "window/CmdUI.h"
#include "window/Wnd.h"
#include "window/Menu.h"
#include "window/WinThread.h"
#include "window/WinApp.h"
#include "window/WaitCursor.h"
