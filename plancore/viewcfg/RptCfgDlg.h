// CRptCfgDlg: the Field Selection dialog for the column sets of reports. It is the base
// dialog in every way but one: its Remove may take every column out of the set, where the
// base dialog keeps the last one.
#pragma once

#include "viewcfg/CfgDlg.h"

class CRptCfgDlg : public CCfgDlg {
    DECLARE_DYNAMIC(CRptCfgDlg)
public:
    // The base dialog's arguments, passed on unchanged.
    CRptCfgDlg(CGridCfg* pGridCfg, HL_TYPE level, HL_TYPE fieldLevel, CWnd* pParent, CFldList* pFldList,
               int bFieldListGiven);

protected:
    // Removes the selected columns, the last one included; nothing without a selection.
    afx_msg void OnRemove();
    DECLARE_MESSAGE_MAP()
};
