/*
 * Offers the KPIs that a profile can hold, lets the user name a new profile and edits a profile's
 * KPI list, with the shared query helpers in kpiprofile. Queries pass their texts as parameters
 * and throw CDBException, which the name dialog catches so that it can stay open. The name goes
 * back through the caller's string, the KPI choice through states set on the caller's list; both
 * are written only on a successful OK.
 */
#include "autofront/KpiProfileDialogs.h"

#include "PlancoreModule.h"

#include "shell/DbWinApp.h"

#include "FldList.h"
#include "LorvantiDb.h"
#include "MapField.h"

#include "afxdb.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

const UINT kNameMessage = 51894;
// Counts the characters typed, including blanks that are trimmed later.
const int kNameLimit = 50;
const int kMostKpis = 3;
const HL_TYPE kProductLevel = static_cast<HL_TYPE>(10);
// Both entity bits together: 0x10000 | 0x20000 = 0x30000. The field list is asked for both, then
// each field is tested for one or the other.
const DWORD kAssortmentEntities = 0x30000;
const DWORD kMasterAssortment = 0x10000;
const DWORD kSubAssortment = 0x20000;

// Never returns null: a missing connection is thrown as a CDBException, so callers handle it in
// the same catch as a failed query.
CLorvantiDb* Connection()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        AfxThrowDBException(SQL_ERROR, nullptr, SQL_NULL_HSTMT);
    return pDb;
}

// A select whose ? markers take texts, read column by column.
class CKpiTextParamSet : public CRecordset {
public:
    CKpiTextParamSet(CDatabase* pDb, const std::vector<CString>& texts) : CRecordset(pDb), m_texts(texts)
    {
        // Must equal the number of RFX calls made for parameters below, and must be set before
        // Open. No result fields are bound, which is why ForEachRow fetches them with
        // GetFieldValue.
        m_nParams = static_cast<UINT>(m_texts.size());
    }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        pFX->SetFieldType(CFieldExchange::param);
        // Binds in order, so the first text fills the first ? marker. The member copy keeps the
        // bound strings alive as long as the recordset.
        for (CString& text : m_texts)
            RFX_Text(pFX, "text", text);
    }

private:
    std::vector<CString> m_texts;
};

// A name as the name dialogs take it: blanks (the space alone) cut at both ends.
CString TrimmedName(CString name)
{
    name.Trim(' ');
    return name;
}

}  // namespace

// Gives an empty vector when there is no application object or no field list. Hidden fields, those
// with table 0 and those of another level are left out.
std::vector<CMapField*> kpiprofile::KpiCandidates()
{
    std::vector<CMapField*> candidates;
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    std::unique_ptr<CFldList> pList(pApp ? pApp->CreateFieldList(kProductLevel, kAssortmentEntities) : nullptr);
    if (!pList)
        return candidates;
    for (POSITION pos = pList->GetHeadPosition(); pos;) {
        auto* pField = static_cast<CMapField*>(pList->GetNext(pos));
        if (!pField || pField->IsHidden() || pField->GetTable() == 0 || pField->GetLevel() != kProductLevel)
            continue;
        if (pField->GetEntity() == kMasterAssortment || pField->GetEntity() == kSubAssortment)
            candidates.push_back(pField);
    }
    return candidates;
}

// The list owns its entries. Each is taken out before it is deleted, so the list ends up empty and
// can be used again.
void kpiprofile::FreeKpis(CKpiList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

void kpiprofile::ForEachRow(const CString& sql, const std::vector<CString>& texts, int nColumns,
                            const std::function<void(const CStringArray&)>& onRow)
{
    CLorvantiDb* pDb = Connection();
    CLorvantiDb::SaveSQL(sql);
    CKpiTextParamSet rows(pDb, texts);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    // One array serves all rows; onRow must copy any text it wants to keep beyond its call.
    CStringArray columns;
    columns.SetSize(nColumns);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        for (int i = 0; i < nColumns; ++i)
            rows.GetFieldValue(static_cast<short>(i), columns[i]);
        onRow(columns);
    }
    rows.Close();
}

void kpiprofile::Execute(const CString& sql, const std::vector<CString>& texts)
{
    Connection()->ExecuteSQL(sql, texts);
}

// The name travels as a parameter, so quotes in it need no escaping. A database error reaches the
// caller as an exception rather than as "not taken".
BOOL kpiprofile::ProfileNameTaken(const CString& name)
{
    BOOL taken = FALSE;
    ForEachRow("select KPI_profile_id, KPI_profile_name from tsydata.KPI_profile where KPI_profile_name = ?", {name}, 2,
               [&](const CStringArray&) { taken = TRUE; });
    return taken;
}

// The edit control's id is passed in because the message maps need it as a constant: each derived
// dialog must use the same number in its map and in this call.
CKpiNameDialog::CKpiNameDialog(UINT nIDTemplate, UINT nNameId, CString* pName, CLorvantiDb* pDb, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_pName(pName), m_pDb(pDb), m_nNameId(nNameId)
{
}

BOOL CKpiNameDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SendDlgItemMessage(m_nNameId, EM_LIMITTEXT, kNameLimit, 0);
    return TRUE;
}

void CKpiNameDialog::OnNameChange()
{
    CString text;
    GetDlgItemText(m_nNameId, text);
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(!TrimmedName(text).IsEmpty());
}

void CKpiNameDialog::OnOK()
{
    CString text;
    GetDlgItemText(m_nNameId, text);
    const CString name = TrimmedName(text);
    // OK is disabled for a blank name; Enter still comes here.
    if (name.IsEmpty())
        return;
    BOOL taken = FALSE;
    try {
        taken = kpiprofile::ProfileNameTaken(name);
    } catch (CDBException* e) {
        // Without an answer from the database the name is not accepted; the dialog stays open for
        // another try.
        e->ReportError();
        e->Delete();
        return;
    }
    if (taken) {
        MessageBox(ResourceText(kNameMessage), nullptr, MB_OK | MB_ICONINFORMATION);
        if (CWnd* pEdit = GetDlgItem(m_nNameId))
            GotoDlgCtrl(pEdit);
        return;
    }
    // The name is put in front of whatever the string holds, so the caller gets just the name only
    // if it passed an empty string.
    if (m_pName)
        m_pName->Insert(0, name);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CAddNewProfile, CKpiNameDialog)
    ON_EN_CHANGE(768, OnNameChange)
END_MESSAGE_MAP()

CAddNewProfile::CAddNewProfile(CString* pName, CLorvantiDb* pDb, CWnd* pParent)
    : CKpiNameDialog(IDD, 768, pName, pDb, pParent)
{
}

BEGIN_MESSAGE_MAP(CAddNewProfileConflict, CKpiNameDialog)
    ON_EN_CHANGE(771, OnNameChange)
END_MESSAGE_MAP()

CAddNewProfileConflict::CAddNewProfileConflict(CString* pName, CLorvantiDb* pDb, CWnd* pParent)
    : CKpiNameDialog(IDD, 771, pName, pDb, pParent)
{
}

BEGIN_MESSAGE_MAP(CAddRemoveKpi, CDialog)
    ON_BN_CLICKED(757, OnAdd)
    ON_LBN_DBLCLK(753, OnAdd)
    ON_BN_CLICKED(756, OnRemove)
    ON_LBN_DBLCLK(754, OnRemove)
END_MESSAGE_MAP()

CAddRemoveKpi::CAddRemoveKpi(const CString& profileName, CKpiList* pKpis, CWnd* pParent)
    : CDialog(IDD, pParent), m_strProfileName(profileName), m_pKpis(pKpis)
{
}

void CAddRemoveKpi::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 753, m_available);
    DDX_Control(pDX, 754, m_chosen);
}

BOOL CAddRemoveKpi::OnInitDialog()
{
    // The base call attaches both list boxes through DoDataExchange, so it must come before they
    // are filled.
    CDialog::OnInitDialog();
    SetDlgItemText(751, m_strProfileName);
    if (m_pKpis)
        for (POSITION pos = m_pKpis->GetHeadPosition(); pos;) {
            const _Kpi* pKpi = m_pKpis->GetNext(pos);
            // Entries marked removed stay in the caller's list but are not shown as chosen; if
            // they are candidates, they appear among the available ones.
            if (pKpi->state != _Kpi::removed)
                m_chosen.AddString(pKpi->name);
        }
    m_Candidates = kpiprofile::KpiCandidates();
    for (const CMapField* pField : m_Candidates)
        if (m_chosen.FindStringExact(-1, pField->GetName()) == LB_ERR)
            m_available.AddString(pField->GetName());
    return TRUE;
}

void CAddRemoveKpi::OnAdd()
{
    const int index = m_available.GetCurSel();
    // With three KPIs chosen, a further one is ignored without a message.
    if (index == LB_ERR || m_chosen.GetCount() == kMostKpis)
        return;
    CString name;
    m_available.GetText(index, name);
    m_available.DeleteString(index);
    m_chosen.AddString(name);
}

void CAddRemoveKpi::OnRemove()
{
    const int index = m_chosen.GetCurSel();
    if (index == LB_ERR)
        return;
    CString name;
    m_chosen.GetText(index, name);
    m_chosen.DeleteString(index);
    m_available.AddString(name);
}

// Compares the chosen names with the caller's list, which is untouched until here, so Cancel
// changes nothing. With A and B in the list and B and C in the box, A is marked removed, B is
// struck from the names, and C is left over and appended as added.
void CAddRemoveKpi::OnOK()
{
    std::vector<CString> names;
    for (int i = 0; i < m_chosen.GetCount(); ++i) {
        CString name;
        m_chosen.GetText(i, name);
        names.push_back(name);
    }
    if (m_pKpis) {
        for (POSITION pos = m_pKpis->GetHeadPosition(); pos;) {
            _Kpi* pKpi = m_pKpis->GetNext(pos);
            auto it = std::find(names.begin(), names.end(), pKpi->name);
            if (it != names.end())
                names.erase(it);
            else
                pKpi->state = _Kpi::removed;
        }
        for (const CString& name : names) {
            // The caller's list takes ownership of the new entry; FreeKpis deletes it.
            auto* pKpi = new _Kpi;
            pKpi->name = name;
            pKpi->impact = "0";
            pKpi->state = _Kpi::added;
            m_pKpis->AddTail(pKpi);
        }
    }
    EndDialog(IDOK);
}
