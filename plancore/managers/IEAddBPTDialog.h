// CIEAddBPTDialog: the Add dialog on the BPT template (104), with the merchandise and location
// pickers above the record grid.
#pragma once

#include "managers/IEAddDlg.h"

class CIEAddBPTDialog : public CIEAddDlg {
public:
    enum { IDD = 104 };

    CIEAddBPTDialog(CRequest* pRequest, IEADD_MODES mode, HL_TYPE level, CDocument* pDoc, int bModal,
                    unsigned long entity, CWnd* pParent, int bPresetType, int reserved)
        : CIEAddDlg(IDD, pRequest, mode, level, pDoc, bModal, entity, pParent, bPresetType, reserved, false)
    {
    }
};
