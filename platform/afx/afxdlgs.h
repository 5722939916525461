// The framework's dialogs header: the common dialogs on their base, property sheets and pages.
#pragma once

#include "afxwin.h"
#include "dialog/ColorDialog.h"
#include "dialog/CommonDialog.h"
#include "dialog/CommonDialogIds.h"
#include "dialog/FileDialog.h"
#include "dialog/FolderBrowser.h"
#include "dialog/FontDialog.h"
#include "dialog/PropertyPage.h"
#include "dialog/PropertySheet.h"
#include "print/PageSetupDialog.h"
#include "print/PrintDialog.h"
