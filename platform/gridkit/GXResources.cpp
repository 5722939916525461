/*
 * Reads the kit's strings from its registered module, cutting texts at 511 characters.
 */
#include "GXResources.h"

#include "resources/Resource.h"

CString GXLoadString(UINT nID)
{
    char text[512];
    int length = LoadString(GetModuleHandle(GX_RESOURCE_MODULE), nID, text, sizeof text);
    return length > 0 ? CString(text, length) : CString();
}
