/*
 * Lets the user choose a merchandise node, a location node, an orientation and a fixture type. The
 * two lists are filled from lookup tables with each entry's id kept as item data, while the nodes
 * come from pickers of the model services and go straight into the members. OnOK turns the list
 * choices into ids and names, and must do so before CoordinatesTaken, which builds its query from
 * the members alone.
 */
#include "BPTCoordinatesSelectionDialog.h"

#include "ModelServices.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Hierarchy.h"

#include "Preference.h"

#include "afxdb.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CBPTCoordinatesSelectionDialog, CDialog)
    ON_BN_CLICKED(IDC_MERCHANDISE, OnMerchandise)
    ON_BN_CLICKED(IDC_LOCATION, OnLocation)
END_MESSAGE_MAP()

namespace {

constexpr UINT kNotUnique = 23004;  // "You have not selected unique bpt coordinates"

// Null when the application has no model services; FillList then leaves its list empty.
CLorvantiDb* ApplicationDb()
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetLorvantiDb() : nullptr;
}

// "<level plural> : <name>", both without trailing blanks.
CString NodeText(const CHierarchy& hierarchy, int level, const CString& name)
{
    CString plural;
    hierarchy.GetPluralName(static_cast<HL_TYPE>(level), plural);
    CString trimmedName = name;
    plural.TrimRight();
    trimmedName.TrimRight();
    CString text;
    text.Format("%s : %s", static_cast<LPCTSTR>(plural), static_cast<LPCTSTR>(trimmedName));
    return text;
}

}  // namespace

CBPTCoordinatesSelectionDialog::CBPTCoordinatesSelectionDialog(CWnd* pParent) : CDialog(IDD, pParent) {}

void CBPTCoordinatesSelectionDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ORIENTATION, m_cbOrientation);
    DDX_Control(pDX, IDC_FIXTURE, m_cbFixture);
    // An index of -1, meaning nothing is selected, passes through here unchanged; OnOK tests for
    // it before it reads an entry.
    DDX_CBIndex(pDX, IDC_ORIENTATION, m_nOrientationIndex);
    DDX_CBIndex(pDX, IDC_FIXTURE, m_nFixtureIndex);
}

BOOL CBPTCoordinatesSelectionDialog::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the two combo box members; FillList needs
    // them attached.
    CDialog::OnInitDialog();
    // A failed query is reported but does not close the dialog. The list it was filling keeps no
    // selection, so OnOK refuses until there is a choice.
    try {
        FillList(m_cbOrientation, "SELECT auto_orient_id, auto_orient_name FROM tsydata.Auto_orient_lkup",
                 m_strOrientationName);
        FillList(m_cbFixture, "SELECT fixture_type_id, fixture_type_name FROM tsydata.fixture_type_Lkup",
                 m_strFixtureTypeName);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    ShowMerchandise();
    ShowLocation();
    return TRUE;
}

void CBPTCoordinatesSelectionDialog::FillList(CComboBox& list, LPCTSTR lpszSql, const CString& strSelect)
{
    CLorvantiDb* pDb = ApplicationDb();
    if (!pDb)
        return;
    CLorvantiDb::SaveSQL(lpszSql);
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, lpszSql, CRecordset::readOnly);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CString id, name;
        rows.GetFieldValue(static_cast<short>(0), id);
        rows.GetFieldValue(static_cast<short>(1), name);
        // AddString returns the position the entry really got, which in a sorted list is not the
        // row's running number, so the id is stored at that index.
        int index = list.AddString(name);
        list.SetItemData(index, static_cast<DWORD_PTR>(std::atol(id)));
    }
    rows.Close();
    // The list finds its entries without regard to letter case; no match, no selection.
    list.SetCurSel(list.FindStringExact(-1, strSelect));
}

void CBPTCoordinatesSelectionDialog::ShowMerchandise()
{
    // The member counts from the product level, so 10 is added to reach the hierarchy level: 1
    // becomes level 11.
    SetDlgItemText(IDC_MERCHANDISE_NODE, NodeText(CProductHierarchy(), m_nMerchLevel + 10, m_strMerchName));
}

void CBPTCoordinatesSelectionDialog::ShowLocation()
{
    SetDlgItemText(IDC_LOCATION_NODE, NodeText(CLocationHierarchy(), m_nLocationLevel, m_strLocationName));
}

void CBPTCoordinatesSelectionDialog::OnMerchandise()
{
    CModelServices* pServices = CModelServices::FromApp();
    long id = 0;
    int level = 0;
    CString text;
    // The pick goes into locals first, so a picker that returns false leaves the members and the
    // displayed node as they were.
    if (!pServices || !pServices->PickMerchandiseNode(CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5), id, level, text))
        return;
    m_lMerchId = id;
    m_nMerchLevel = level;
    m_strMerchName = text;
    ShowMerchandise();
}

void CBPTCoordinatesSelectionDialog::OnLocation()
{
    CModelServices* pServices = CModelServices::FromApp();
    long id = 0;
    HL_TYPE level = HL_NONE;
    CString text;
    if (!pServices || !pServices->PickLocationNode(id, level, text))
        return;
    m_lLocationId = id;
    m_nLocationLevel = level;
    m_strLocationName = text;
    ShowLocation();
}

BOOL CBPTCoordinatesSelectionDialog::CoordinatesTaken() const
{
    CLorvantiDb* pDb = ApplicationDb();
    if (!pDb)
        return FALSE;
    // The join to lv7loc makes a bpt_mast row count only if its lv7loc row exists too. One
    // matching row settles the question, so the rows are not read through.
    CString sql = "SELECT A.lv7loc_id FROM tsydata.lv7loc A, tsydata.bpt_mast B WHERE A.lv7loc_id = B.lv7loc_id AND "
                  "B.merch_level = " + CSqlLiteral::Number(static_cast<long>(m_nMerchLevel)) +
                  " AND B.merch_id = " + CSqlLiteral::Number(m_lMerchId) +
                  " AND location_level = " + CSqlLiteral::Number(static_cast<long>(m_nLocationLevel)) +
                  " AND location_id = " + CSqlLiteral::Number(m_lLocationId) +
                  " AND fixture_type_id = " + CSqlLiteral::Number(m_lFixtureTypeId) +
                  " AND auto_orient_id = " + CSqlLiteral::Number(m_lOrientationId);
    CLorvantiDb::SaveSQL(sql);
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    BOOL bTaken = !rows.IsEOF();
    rows.Close();
    return bTaken;
}

void CBPTCoordinatesSelectionDialog::OnOK()
{
    // -1 is the starting value of both ids and means that no node has been chosen.
    if (m_lMerchId == -1 || m_lLocationId == -1) {
        AfxMessageBox("You have to select merchandise and location items", MB_OK);
        return;
    }
    if (!UpdateData(TRUE))
        return;
    // A list without a choice has no id to take.
    if (m_nOrientationIndex < 0 || m_nFixtureIndex < 0) {
        AfxMessageBox("You have to select an orientation and a fixture", MB_OK);
        return;
    }
    // The index is only a position in the list; the database id is the item data that FillList
    // stored there.
    m_lFixtureTypeId = static_cast<long>(m_cbFixture.GetItemData(m_nFixtureIndex));
    m_cbFixture.GetLBText(m_nFixtureIndex, m_strFixtureTypeName);
    m_lOrientationId = static_cast<long>(m_cbOrientation.GetItemData(m_nOrientationIndex));
    m_cbOrientation.GetLBText(m_nOrientationIndex, m_strOrientationName);
    try {
        if (CoordinatesTaken()) {
            CString text;
            text.LoadString(kNotUnique);
            AfxMessageBox(text, MB_OK);
            return;
        }
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        // Without an answer from the database the dialog stays open instead of accepting
        // coordinates that were not compared.
        return;
    }
    EndDialog(IDOK);
}
