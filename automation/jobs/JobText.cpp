/*
 * The form with an argument loads through the plain one, then replaces "%1".
 */
#include "JobText.h"

CString JobText(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}

CString JobText(UINT nID, const CString& argument)
{
    CString text = JobText(nID);
    text.Replace("%1", argument);
    return text;
}
