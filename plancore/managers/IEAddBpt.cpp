// The Add dialog's BPT add: the merchandise and location pickers, and OK's steps that give the
// new BPT its coordinates, version, active state, assortment, id and name, asking what to do
// when an active BPT already holds the same coordinates.
#include "managers/IEAddDlg.h"

#include "autofront/BPTAddNewSelectionDialog.h"
#include "autofront/BPTView.h"
#include "autofront/ViewRecords.h"
#include "managers/HierarchyDialogs.h"
#include "managers/IEGridWnd.h"
#include "shell/RivletApp.h"

#include "GridCfg.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "Request.h"
#include "SchemaMapping.h"

#include "IdGen.h"
#include "Preference.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

constexpr int kMerchandiseText = 536;
constexpr int kLocationText = 475;
constexpr int kMerchandiseButton = 534;
constexpr int kLocationButton = 535;
constexpr UINT kNoDefaultLocation = 51938;

WORD BptField(int app) { return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_SECTION, ENTITY_BPT); }
WORD SectionField(int app)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_SECTION, ENTITY_LOCATION);
}

CLorvantiDb* AddDb()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->GetLorvantiDb() : nullptr;
}

void SetNumber(CRequest& request, WORD field, long number)
{
    CDV value(DV_LONG);
    value.SetNum(number);
    request.SetNewValue(0, field, &value);
}

void SetText(CRequest& request, WORD field, const CString& text)
{
    CDV value(DV_TEXT);
    value.SetString(text);
    request.SetNewValue(0, field, &value);
}

long NewNumber(const CRequest& request, WORD field)
{
    CDV value;
    long number = 0;
    if (!field || !request.HasNewField(0, field) || !request.GetNewValue(0, field, &value) || value.IsNull() ||
        !value.GetNum(&number))
        return 0;
    return number;
}

// The schema map's default of a BPT coordinate field as a number.
long DefaultNumber(int app)
{
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    CMapField* pField = nullptr;
    for (DWORD entity : {0UL, static_cast<unsigned long>(ENTITY_BPT)}) {
        const WORD id = CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_SECTION, entity);
        if (pMap && id && pMap->GetField(id, pField) && pField)
            return std::atol(pField->GetDefaultValue());
    }
    return 0;
}

void ShowInfo(LPCTSTR text)
{
    CString caption = AfxGetAppName();
    ::MessageBox(nullptr, text, caption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void CIEAddDlg::InitBptControls()
{
    for (int id : {kMerchandiseButton, kLocationButton, kMerchandiseText, kLocationText})
        if (CWnd* pControl = GetDlgItem(id))
            pControl->ShowWindow(SW_SHOW);
    if (m_nLocationLevel != -1)
        return;
    m_nLocationLevel = static_cast<int>(DefaultNumber(112));
    m_lLocationId = DefaultNumber(113);
    if (m_nLocationLevel <= 0 || m_lLocationId == 0) {
        m_nLocationLevel = -1;
        m_lLocationId = -1;
        return;
    }
    CString sql;
    sql.Format("select lv%dloc_userid from tsydata.lv%dloc where lv%dloc_id = %ld", m_nLocationLevel, m_nLocationLevel,
               m_nLocationLevel, m_lLocationId);
    try {
        CLorvantiDb::SaveSQL(sql);
        const std::vector<CString> ids = QueryFirstColumn(AddDb(), sql);
        m_strLocationText = ids.empty() ? CString() : ids.front();
        CString plural;
        CLocationHierarchy().GetPluralName(static_cast<HL_TYPE>(m_nLocationLevel), plural);
        CString text;
        text.Format("%s : %s", static_cast<LPCTSTR>(plural), static_cast<LPCTSTR>(m_strLocationText));
        SetDlgItemText(kLocationText, text);
    } catch (CDBException* e) {
        e->Delete();
        CString message;
        message.LoadString(kNoDefaultLocation);
        AfxMessageBox(message, MB_ICONINFORMATION);
        m_nLocationLevel = -1;
        m_lLocationId = -1;
    }
}

void CIEAddDlg::OnMerchandise()
{
    CMerchandiseHierarchyDialog picker(0, CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5), this);
    if (picker.DoModal() != IDOK)
        return;
    CString text;
    if (picker.m_nSelectedLevel == 0) {
        text.Format("Total Merchandise : %s", static_cast<LPCTSTR>(picker.m_strSelectedText));
    } else {
        CString plural;
        CProductHierarchy().GetPluralName(static_cast<HL_TYPE>(picker.m_nSelectedLevel + 10), plural);
        text.Format("%s : %s", static_cast<LPCTSTR>(plural), static_cast<LPCTSTR>(picker.m_strSelectedText));
    }
    SetDlgItemText(kMerchandiseText, text);
    m_lMerchId = picker.m_nSelectedTreeId;
    m_strMerchText = picker.m_strSelectedText;
}

void CIEAddDlg::OnLocation()
{
    // A planner picks within the logon's own location, as in the other pickers that can be
    // restricted: a BPT for another region's stores is not theirs to make.
    CLocationHierarchyDialog picker(1, this);
    if (picker.DoModal() != IDOK)
        return;
    CString text;
    if (picker.m_nSelectedLevel <= 0) {
        text.Format("Total Location : %s", static_cast<LPCTSTR>(picker.m_strSelectedText));
    } else {
        CString plural;
        CLocationHierarchy().GetPluralName(picker.m_nSelectedLevel, plural);
        text.Format("%s : %s", static_cast<LPCTSTR>(plural), static_cast<LPCTSTR>(picker.m_strSelectedText));
    }
    SetDlgItemText(kLocationText, text);
    m_nLocationLevel = picker.m_nSelectedLevel <= 0 ? 0 : static_cast<int>(picker.m_nSelectedLevel);
    m_lLocationId = picker.m_nSelectedId;
    m_strLocationText = picker.m_strSelectedText;
}

int CIEAddDlg::PrepareBptRecord(long& existing)
{
    existing = 0;
    if (m_lMerchId == -1 || m_lLocationId == -1) {
        ShowInfo("You have to select merchandise and location items.");
        return -1;
    }
    CString fixtureText;
    CString orientationText;
    CGridCfg* pCfg = m_pGrid ? m_pGrid->GetGridCfg() : nullptr;
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    for (int i = 1; pCfg && pMap && i < pCfg->GetFieldCount() && i <= m_pGrid->GetRows(); ++i) {
        CMapField* pField = nullptr;
        if (!pMap->GetField(pCfg->GetFieldDef(i)->GetFieldId(), pField) || !pField)
            continue;
        if (pField->GetAppId() == 101)
            fixtureText = m_pGrid->GetValueRowCol(static_cast<ROWCOL>(i), 1);
        else if (pField->GetAppId() == 102)
            orientationText = m_pGrid->GetValueRowCol(static_cast<ROWCOL>(i), 1);
    }
    if (fixtureText.IsEmpty() || orientationText.IsEmpty()) {
        ShowInfo("You have to select fixture and orientation.");
        return -1;
    }
    const long merchLevel = CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
    SetNumber(*m_pRequest, BptField(110), m_lMerchId);
    SetText(*m_pRequest, BptField(111), m_strMerchText);
    SetNumber(*m_pRequest, BptField(109), merchLevel);
    SetNumber(*m_pRequest, BptField(113), m_lLocationId);
    SetText(*m_pRequest, BptField(114), m_strLocationText);
    SetNumber(*m_pRequest, BptField(112), m_nLocationLevel);

    const long fixtureType = NewNumber(*m_pRequest, SectionField(101));
    const long orientation = NewNumber(*m_pRequest, SectionField(102));
    try {
        const long version = CBPTView::GetMaxBPTVersion(m_lLocationId, m_nLocationLevel, m_lMerchId, merchLevel,
                                                        fixtureType, orientation) + 1;
        SetNumber(*m_pRequest, SectionField(2), version);
        const long active = CBPTView::GetActiveBPTId(0, m_lMerchId, m_lLocationId, fixtureType, orientation,
                                                     m_nLocationLevel);
        if (active == -1) {
            SetNumber(*m_pRequest, BptField(116), 1);
        } else {
            CBPTAddNewSelectionDialog conflict(this);
            switch (conflict.DoModal()) {
            case CBPTAddNewSelectionDialog::IDC_MAKE_ACTIVE:
                SetNumber(*m_pRequest, BptField(116), 1);
                existing = active;
                break;
            case CBPTAddNewSelectionDialog::IDC_KEEP_EXISTING:
                SetNumber(*m_pRequest, BptField(116), 0);
                break;
            case CBPTAddNewSelectionDialog::IDC_OPEN_EXISTING: {
                m_lBptId = active;
                const CCubeCell* pRoot = m_pRequest->GetRootContainer();
                m_pRequest->ClearItems();
                m_pRequest->SetRootContainer(pRoot);
                EndDialog(IDOK);
                return IDOK;
            }
            default:
                EndDialog(IDCANCEL);
                return IDCANCEL;
            }
        }

        // With one assortment the BPT takes its newest version's sub-assortment.
        CLorvantiDb* pDb = AddDb();
        const std::vector<CString> assortments =
            QueryFirstColumn(pDb, "SELECT distinct assort_user_id FROM tsydata.lv9spx_mast ");
        if (assortments.size() == 1) {
            long assortment = 0;
            bool found = false;
            try {
                const std::vector<CString> ids = QueryFirstColumn(
                    pDb, "SELECT assortment_id FROM tsydata.lv9spx_mast WHERE assort_name = ( SELECT assort_name FROM"
                         " tsydata.auto_asst_compare) ORDER BY version_id DESC");
                found = !ids.empty() && !ids.front().IsEmpty();
                assortment = found ? std::atol(ids.front()) : 0;
            } catch (CDBException* e) {
                e->Delete();
            }
            if (!found) {
                AfxMessageBox("Unable to create a Best Practice Template.\r\nThe required Automation Assortment "
                              "Comparison data is missing or invalid.\r\nContact your system administrator. ",
                              MB_OK);
                m_pRequest->ClearItems();
                EndDialog(IDCANCEL);
                return IDCANCEL;
            }
            SetNumber(*m_pRequest, SectionField(961), assortment);
        }

        // The section's own new key, reserved for this add: the BPT row and the section are
        // written under it, whoever else takes keys before the save.
        CIdGen keys(pDb);
        m_lBptId = std::atol(keys.GetNextId(HL_SECTION, ENTITY_LOCATION));
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return -1;
    }
    SetNumber(*m_pRequest, SectionField(1), m_lBptId);
    SetNumber(*m_pRequest, BptField(108), m_lBptId);
    CString name;
    name.Format("%ld_%d_%d_%s_%s", m_lBptId, static_cast<int>(m_lMerchId), static_cast<int>(m_lLocationId),
                static_cast<LPCTSTR>(fixtureText), static_cast<LPCTSTR>(orientationText));
    SetText(*m_pRequest, SectionField(67), name.Left(20));
    return 0;
}

void CIEAddDlg::DeactivateBpt(long id)
{
    CCube* pCube = m_pDoc ? m_pDoc->GetCube(HL_SECTION) : nullptr;
    if (!pCube)
        return;
    CString key;
    key.Format("%ld", id);
    const CCubeCell* pExisting = pCube->LoadMasterCell(ENTITY_BPT, key, static_cast<KEYSEARCH>(0));
    if (!pExisting)
        return;
    CRequest request(m_pDoc);
    const int item = request.AppendChangeItem(pExisting);
    if (item < 0)
        return;
    CDV value(DV_LONG);
    value.SetNum(id);
    request.SetNewValue(item, BptField(108), &value);
    value.SetNum(0L);
    request.SetNewValue(item, BptField(116), &value);
    // Written with the new BPT when the document saves, in the same transaction, so that the
    // tables never hold two active BPTs of these coordinates.
    m_pDoc->RequestApply(request);
    request.ClearItems();
}
