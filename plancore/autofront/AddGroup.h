// The lookup table editor (template 457): the rows of one lookup table of the schema map (id
// field 920, description 921) listed by description, added, renamed and deleted in memory and
// written together on Save. Deleting a planogram group first takes its planograms out of it.
#pragma once

#include "afxwin.h"

class CCellCursor;
class CLorvantiDb;
class CTessGridWnd;

// Sets the planogram group (field 893) of every planogram whose application field whereField
// equals whereValue to group, one saver call per planogram; false after a database error was
// shown (the planograms before it stay changed).
bool SetPlanogramsGroup(CLorvantiDb* pDb, int whereField, long whereValue, long group);

// One row of the table as the editor holds it. Status "O" read, "A" added, "D" deleted.
class CGroupListItem : public CObject {
public:
    CGroupListItem(long id, int modified, const CString& status, const CString& name)
        : m_lId(id), m_bModified(modified), m_strStatus(status), m_strName(name)
    {
    }

    const CString& GetStatus() const { return m_strStatus; }
    void SetStatus(const CString& status) { m_strStatus = status; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }

    long m_lId;
    int m_bModified;  // 1: the row must be saved

private:
    CString m_strStatus;
    CString m_strName;
};

class CAddGroup : public CDialog {
public:
    enum { IDD = 457 };

    // The editor of the table whose schema-map number is the level; with unassignOnDelete (the
    // planogram group table) a deleted group's planograms are taken out of it first.
    CAddGroup(CLorvantiDb* pDb, int tableLevel, int unassignOnDelete, const CString& title, CWnd* pParent);
    ~CAddGroup() override;

    BOOL OnInitDialog() override;
    CTessGridWnd* GetGrid() const;
    // The rows in the order read, then the added ones.
    const CObList& GetItems() const { return m_items; }

protected:
    // Writes the modified rows in list order; a failure is shown and keeps the dialog open
    // with the rows not yet written.
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnCreateRow();
    afx_msg void OnDeleteRow();
    afx_msg LRESULT OnGridValidate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillGrid();
    CGroupListItem* FindItem(long id) const;
    long RowId(DWORD row) const;
    // Sets the group field (893) of the group's planograms to 0; false after a shown error.
    bool UnassignPlanograms(long groupId);
    void Release();

    CLorvantiDb* m_pDb;  // borrowed
    int m_nTableLevel;
    int m_bUnassignOnDelete;
    CString m_strTitle;
    CCellCursor* m_pCursor = nullptr;
    CObList m_items;  // of CGroupListItem, owned
};
