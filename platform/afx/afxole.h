// The framework's OLE header: the OLE document bases.
#pragma once

#include "afxwin.h"
#include "window/OleLinkingDoc.h"
