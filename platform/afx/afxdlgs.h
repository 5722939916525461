// The framework's dialogs header: the common dialogs on their base.
#pragma once

#include "afxwin.h"
#include "dialog/CommonDialog.h"
