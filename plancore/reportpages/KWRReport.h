// CKWRReport: opens the web reporting application in the desktop's browser at its report
// selection page, for a level and an object of it, with the reporting server and the logon's
// credentials.
#pragma once

#include "core/String.h"

#include "HierarchyLevel.h"

class CKWRReport {
public:
    CKWRReport() = default;
    ~CKWRReport() = default;

    // 1 when the browser was asked to open the page; 0, after the message box, when the web
    // application has no address in tsydata.webappurl (or it cannot be read). An id of 0 or
    // less names no object; `section` tells a section from a planogram at level 7.
    int RunReport(HL_TYPE level, long id, int section);

    // The page address for the web application's address and server (trailing blanks
    // removed) and the logon's user and password.
    static CString BuildAddress(CString base, CString server, HL_TYPE level, long id, int section);

    // The web application's tag for a Base64 password, sent with its braces encoded.
    static const char* const kPasswordTag;
};
