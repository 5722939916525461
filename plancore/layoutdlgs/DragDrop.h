// DragDrop: "Drag and Drop" (template 1547), asked when a cell is copied into a layout:
// whether only its physical space is copied, or its planogram history too. DoModal gives 0
// or 1 (the choice), 535 for its Cancel button, IDCANCEL for Esc and the close box.
#pragma once

#include "afxwin.h"

#include "HierarchyLevel.h"

class DragDrop : public CDialog {
public:
    enum { IDD = 1547 };

    // The name of the dropped cell's level and the level.
    DragDrop(const CString& levelName, HL_TYPE level, CWnd* pParent = nullptr);
    ~DragDrop() override = default;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnBtnCancel();
    DECLARE_MESSAGE_MAP()

    CString m_strLevelName;
    HL_TYPE m_level;
};

// CBarView: "Terrain Map Field Selection" (template 329): whether the terrain map shows, which
// dimension of the drawn objects the data drive, and the database field of the level that
// gives it. The caller sets the level, the field and the dimension, and reads all four after
// OK.
class CBarView : public CDialog {
public:
    enum { IDD = 329 };

    explicit CBarView(CWnd* pParent = nullptr);
    ~CBarView() override = default;

    CComboBox m_ctlField;
    int m_bShow = 0;           // "Show Terrain Map"
    int m_nDimension = -1;     // 0 width, 1 height, 2 depth; -1 none
    WORD m_wField = 0;         // the chosen map field; 0xFFFF when none was chosen at OK
    HL_TYPE m_level = HL_NONE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
