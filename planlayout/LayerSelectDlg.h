// CLayerSelectDlg: "Select Layer(s) to be Displayed" (475), which layers of the application's
// list the view's level shows, and in which order: a check list whose entries are dragged
// into their order. OK writes the level's layer and sequence settings, the application's list
// and its menu; at least one and at most 19 layers besides "All".
#pragma once

#include "LayoutShell.h"

#include "DragCheckListBox.h"

#include "afxwin.h"

#include <memory>
#include <vector>

class CLayout;

class CLayerSelectDlg : public CDialog {
public:
    enum { IDD = 475 };
    enum { kLayerList = 528, kClear = 170 };

    explicit CLayerSelectDlg(CWnd* pParent = nullptr);

    // The view whose level the dialog shows and writes; set before DoModal.
    void SetLayout(CLayout* pLayout) { m_pLayout = pLayout; }
    // Whether OK found the active layer among the hidden ones.
    int GetActiveLayerHidden() const { return m_bActiveLayerHidden; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnClear();
    DECLARE_MESSAGE_MAP()

private:
    CLayout* m_pLayout = nullptr;
    CDragCheckListBox m_List;
    int m_nTab1 = 0;
    int m_nTab2 = 0;
    int m_bActiveLayerHidden = 0;
    // The records the entries carry as item data.
    std::vector<std::unique_ptr<CLayoutShell::LayerItem>> m_Records;
};
