// The kit's own cell controls, registered for grids that have a window.
#include "GXGridCore.h"

#include "GXCheckBox.h"
#include "GXCheckListComboBox.h"
#include "GXComboBoxWnd.h"
#include "GXDateTimeCtrl.h"
#include "GXEditControl.h"
#include "GXRadioButton.h"
#include "GXSpinEdit.h"
#include "GXStatic.h"

namespace {

CGXComboBoxWnd* MakeComboBox(CGXGridCore* grid, DWORD dwStyle, UINT nID, int nIndexValue)
{
    auto* combo = new CGXComboBoxWnd(grid);
    combo->m_nIndexValue = nIndexValue;
    combo->m_bDispChoice = nIndexValue >= 0;
    combo->Create(dwStyle, nID);
    return combo;
}

}  // namespace

void CGXGridCore::RegisterDefaultControls()
{
    auto add = [this](WORD nID, auto make) {
        if (GetRegisteredControl(nID) == nullptr)
            RegisterControl(nID, make());
    };
    add(GX_IDS_CTRL_EDIT, [this] { return new CGXEditControl(this, GX_IDS_CTRL_EDIT); });
    add(GX_IDS_CTRL_STATIC, [this] { return new CGXStatic(this); });
    add(GX_IDS_CTRL_HEADER, [this] { return new CGXHeader(this); });
    add(GX_IDS_CTRL_PUSHBTN, [this] { return new CGXPushbutton(this); });
    add(GX_IDS_CTRL_CHECKBOX, [this] { return new CGXCheckBox(this, FALSE); });
    add(GX_IDS_CTRL_CHECKBOX3D, [this] { return new CGXCheckBox(this, TRUE); });
    add(GX_IDS_CTRL_CBS_DROPDOWN,
        [this] { return MakeComboBox(this, CBS_DROPDOWN | WS_VSCROLL, GX_IDS_CTRL_CBS_DROPDOWN, -1); });
    add(GX_IDS_CTRL_CBS_DROPDOWNLIST,
        [this] { return MakeComboBox(this, CBS_DROPDOWNLIST | WS_VSCROLL, GX_IDS_CTRL_CBS_DROPDOWNLIST, -1); });
    add(GX_IDS_CTRL_ZEROBASED,
        [this] { return MakeComboBox(this, CBS_DROPDOWNLIST | WS_VSCROLL, GX_IDS_CTRL_ZEROBASED, 0); });
    add(GX_IDS_CTRL_MASKEDIT, [this] { return new CGXMaskControl(this, GX_IDS_CTRL_MASKEDIT); });
    add(GX_IDS_CTRL_CHECKLIST_COMBOBOX, [this] { return new CGXCheckListComboBox(this); });
    add(GX_IDS_CTRL_RADIOBTN, [this] { return new CGXRadioButton(this, FALSE); });
    add(GX_IDS_CTRL_RADIOBTN3D, [this] { return new CGXRadioButton(this, TRUE); });
    add(GX_IDS_CTRL_SPINEDIT, [this] { return new CGXSpinEdit(this, GX_IDS_CTRL_SPINEDIT); });
    add(GX_IDS_CTRL_DATETIME, [this] { return new CGXDateTimeCtrl(this, GX_IDS_CTRL_DATETIME); });
}
