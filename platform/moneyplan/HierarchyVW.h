// The location picker of the plan views library: CLocDataExtractor holds what the picker
// offers (the location levels from the top down to m_nLevel, within an optional plan
// boundary), CHierarchyVW is the modal dialog in which the user chooses one level and one
// location of it; the caller reads the choice with getSelectedOneLevelID after IDOK.
#pragma once

#include "afxwin.h"

#include "finplan/Subcube.h"

#include <vector>

class CSubcubeBoundary;

class CLocDataExtractor {
public:
    // The boundary (borrowed; null: every location) and the extractor's kind (0 locations).
    CLocDataExtractor(CSubcubeBoundary* pBoundary, int nKind);

    int m_nLevel;  // the lowest level offered, 1 to 7

private:
    CSubcubeBoundary* m_pBoundary;
    int m_nKind;
};

class CHierarchyVW : public CDialog {
public:
    // The locations of the extractor (borrowed), listed from the current connection.
    explicit CHierarchyVW(CLocDataExtractor* pExtractor, CWnd* pParent = nullptr);

    // After IDOK: the chosen level and location id in coordinate, and its code in name;
    // FALSE (both untouched) when nothing was chosen.
    BOOL getSelectedOneLevelID(CSubcubeCoordinate& coordinate, CString& name) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnSelchangeLevel();
    afx_msg void OnDblclkMembers();
    DECLARE_MESSAGE_MAP()

private:
    struct Member {
        long id;
        CString code;
    };
    void ListMembers(int nLevel);

    CLocDataExtractor* m_pExtractor;
    CComboBox m_ctlLevel;
    CListBox m_ctlMembers;
    std::vector<Member> m_members;
    int m_nListedLevel = 0;
    BOOL m_bChosen = FALSE;
    CSubcubeCoordinate m_chosen;
    CString m_strChosen;
};
