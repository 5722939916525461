// CMeasuresDlg: "Measures", the fields a worksheet may show for each merchandise member (the
// working measures, the plan's other versions of them and the rules' mix% fields), those shown
// selected. OK hands back the selected ones in the order offered; at least one must be.
#pragma once

#include "afxwin.h"

#include <utility>
#include <vector>

class CMeasuresDlg : public CDialog {
public:
    // The fields offered with their titles, in order, and those shown now.
    CMeasuresDlg(std::vector<std::pair<WORD, CString>> offered, std::vector<WORD> shown, CWnd* pParent = nullptr);

    // After IDOK: the fields chosen, in the order offered.
    const std::vector<WORD>& GetChosen() const { return m_chosen; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CListBox m_ctlList;
    std::vector<std::pair<WORD, CString>> m_offered;
    std::vector<WORD> m_chosen;
};
