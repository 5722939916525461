// The framework's dialogs header: the common dialogs on their base, property sheets and pages.
#pragma once

#include "afxwin.h"
#include "dialog/CommonDialog.h"
#include "dialog/PropertyPage.h"
#include "dialog/PropertySheet.h"
