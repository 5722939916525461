// The framework's window header: the core, handles and the window layer.
#pragma once

#include "afx.h"
#include "win32/Handles.h"
#include "window/MessageBox.h"
