// CHeaderFooterTabsDlg: the editor of header/footer sets, and the services that printing
// asks of it. So far the services of the sub-footer line that every printout ends with.
#pragma once

#include "afxwin.h"

class CHeaderFooterTabsDlg {
public:
    // The configured sub-footer text (application field 998 of TSYAPP.TESS_CONFIG, first
    // row), trimmed; empty without a value, for a value "<NULL>", or without a database.
    static CString GetSubFooterText();
    // The fixed font of the sub-footer; its height is in screen units.
    static LOGFONT GetSubFooterFont();
};
