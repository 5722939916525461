/*
 * Casts the application object; a missing or unrelated one gives null.
 */
#include "SegmentSetSource.h"

#include "afxwin.h"

CSegmentSetSource* CSegmentSetSource::FromApp() { return dynamic_cast<CSegmentSetSource*>(AfxGetApp()); }
