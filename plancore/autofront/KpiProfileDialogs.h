// The small dialogs of the KPI profile manager: CAddNewProfile asks for the name of a new
// profile and refuses one tsydata.KPI_profile already holds, CAddNewProfileConflict is the
// same with a word on the taken name, CAddRemoveKpi chooses up to three KPIs of a profile
// and records the choice in the manager's KPI list. Also the KPI records and candidates the
// dialogs share, and the statements with bound text they run.
#pragma once

#include "afxwin.h"

#include "core/List.h"

#include <functional>
#include <vector>

class CLorvantiDb;
class CMapField;
class CStringArray;

// The manager's working record of one KPI.
struct _Kpi {
    enum { kept = 1, removed = 2, added = 3 };
    CString name;    // the KPI field's name
    CString impact;  // the weight as the grid shows it, whole percent ("0" when just added)
    short state = kept;
};
using CKpiList = CList<struct _Kpi*, struct _Kpi*>;

namespace kpiprofile {
// The measures a profile can weight: the product-level fields of the master and
// sub-assortment that are shown and belong to a table, in the field list's sorted order.
// Empty without a connection.
std::vector<CMapField*> KpiCandidates();
// Deletes every record of the list and empties it.
void FreeKpis(CKpiList& list);
// Runs a select with its ? markers bound to the texts and hands over each row's column texts.
// Raises CDBException.
void ForEachRow(const CString& sql, const std::vector<CString>& texts, int nColumns,
                const std::function<void(const CStringArray&)>& onRow);
// Runs a statement with its ? markers bound to the texts. Raises CDBException.
void Execute(const CString& sql, const std::vector<CString>& texts = {});
// Whether a stored profile has the name (the database's comparison). Raises CDBException.
BOOL ProfileNameTaken(const CString& name);
}  // namespace kpiprofile

// The name dialog's behaviour on its edit control, shared by the plain and the conflict form.
class CKpiNameDialog : public CDialog {
public:
    // pName: the caller's string (passed empty), which gets the trimmed name on OK.
    CKpiNameDialog(UINT nIDTemplate, UINT nNameId, CString* pName, CLorvantiDb* pDb, CWnd* pParent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnNameChange();

    CString* m_pName;
    CLorvantiDb* m_pDb;
    UINT m_nNameId;
};

class CAddNewProfile : public CKpiNameDialog {
public:
    enum { IDD = 507 };
    CAddNewProfile(CString* pName, CLorvantiDb* pDb, CWnd* pParent = nullptr);

protected:
    DECLARE_MESSAGE_MAP()
};

class CAddNewProfileConflict : public CKpiNameDialog {
public:
    enum { IDD = 508 };
    CAddNewProfileConflict(CString* pName, CLorvantiDb* pDb, CWnd* pParent = nullptr);

protected:
    DECLARE_MESSAGE_MAP()
};

class CAddRemoveKpi : public CDialog {
public:
    enum { IDD = 30005 };
    // pKpis: the manager's list, changed in place on OK only.
    CAddRemoveKpi(const CString& profileName, CKpiList* pKpis, CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strProfileName;
    CKpiList* m_pKpis;
    std::vector<CMapField*> m_Candidates;  // fields of the schema map, not owned
    CListBox m_available;                  // 753
    CListBox m_chosen;                     // 754
};
