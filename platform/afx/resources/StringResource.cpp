// CString's string-resource loading, along the framework's resource chain.
#include "core/String.h"
#include "resources/ResourceTables.h"

BOOL CString::LoadString(UINT nID)
{
    std::string text;
    if (!afxres::FindString(nID, text))
        return FALSE;
    *this = CString(text);
    return TRUE;
}
