// "Copy/Assign Fixture Type": the fixture type a planner gives to store layout sections. On OK
// the database copies the fixture planogram of the type into each section in turn
// (tsydata.p_copy_fixture_pog_online) and the section cells in memory take what it wrote.
#pragma once

#include "afxcoll.h"
#include "afxwin.h"

class CCubeCell;
class CLorvantiDb;

class CAssignFixTypeDlg : public CDialog {
public:
    enum { IDD = 527, kFixtureTypes = 825, kSectionId = 826, kHelp = 57670 };
    explicit CAssignFixTypeDlg(CWnd* pParent = nullptr);

    // Appends a section to change (not owned); a null cell is ignored.
    void AddSection(CCubeCell* pSection);
    int GetSectionCount() const { return static_cast<int>(m_sections.GetCount()); }
    // Runs the copy for every section in order with the fixture type; false when it stopped on
    // an error (the sections before it keep their new values, the rest are untouched).
    bool ApplyFixtureType(long fixtureType);
    // The section's used shelves (tsydata.lv7loc.auto_used_shelves); 0 without a row.
    void GetAutoUsedShelves(long sectionId, long& shelves);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void FillFixtureTypes();
    // Adds the placeholder string (item data -1) and selects it.
    void SelectPlaceholder(UINT id);
    void SelectType(long fixtureType);

    CComboBox m_types;
    CPtrList m_sections{10};
};
