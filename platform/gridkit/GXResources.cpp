#include "GXResources.h"

#include "GXDefs.h"

#include <map>

namespace {

const std::map<UINT, const char*>& StringTable()
{
    static const std::map<UINT, const char*> table = {
        {GX_IDS_UP_CURRENTCELL, "Current Cell."},
        {GX_IDS_UA_TOOLTIPTEXT, "Tooltip-Text"},
        {GX_IDS_UA_DATEMIN, "DateTime: Minimum allowed date"},
        {GX_IDS_UA_DATEVALIDMODE, "DateTime: Validation mode"},
        {GX_IDS_CTRL_STATIC, "Static Text"},
        {GX_IDS_CTRL_CHECKBOX, "Checkbox, 1/0"},
        {GX_IDS_CTRL_CBS_DROPDOWNLIST, "MFC DropDownList"},
        {GX_IDS_CTRL_CHECKLIST_COMBOBOX, "Dropdown CheckListBox"},
    };
    return table;
}

}  // namespace

CString GXLoadString(UINT nID)
{
    auto found = StringTable().find(nID);
    return found == StringTable().end() ? CString() : CString(found->second);
}
