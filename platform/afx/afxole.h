// The framework's OLE header: the OLE document bases and the data source of drag and drop.
#pragma once

#include "afxwin.h"
#include "ole/OleDataObject.h"
#include "ole/OleDataSource.h"
#include "ole/OleDropTarget.h"
#include "window/OleLinkingDoc.h"
