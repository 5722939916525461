#include "MastAsstSelPage.h"

#include "ModelingModule.h"
#include "ModelingRows.h"
#include "ModelingWizardSheet.h"

#include "ListGrid.h"
#include "SqlLiteral.h"

#include "Preference.h"

#include "GXRange.h"

#include "afxdb.h"

#include <algorithm>

namespace {
constexpr int kAssortmentCombo = 577;
constexpr int kVersionList = 578;
constexpr int kSelectVersion = 557;
constexpr int kVersionGrid = 580;
constexpr int kRemove = 581;
constexpr UINT kNameCaption = 55224;
constexpr UINT kStartCaption = 55225;
constexpr UINT kEndCaption = 55226;
constexpr UINT kSelectAnAssortment = 55227;

CString StringOf(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}
}  // namespace

IMPLEMENT_DYNCREATE(CMastAsstSelPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CMastAsstSelPage, CPropertyPage)
    ON_CBN_SELCHANGE(kAssortmentCombo, OnSelchangeMasterAsst)
    ON_LBN_SELCHANGE(kVersionList, OnSelchangeVersionList)
    ON_BN_CLICKED(kSelectVersion, OnSelectVersion)
    ON_BN_CLICKED(kRemove, OnRemove)
    ON_MESSAGE(WM_DLGGRID_SELSTART, OnGridRowSelect)
END_MESSAGE_MAP()

CMastAsstSelPage::CMastAsstSelPage() : CPropertyPage(IDD) { EnsureModelingLoaded(); }

CMastAsstSelPage::CMastAsstSelPage(CDatabase* pDatabase) : CPropertyPage(IDD), m_pDatabase(pDatabase)
{
    EnsureModelingLoaded();
}

CMastAsstSelPage::~CMastAsstSelPage() = default;

void CMastAsstSelPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kAssortmentCombo, m_cbMastAsst);
    DDX_Control(pDX, kVersionList, m_lbVersions);
}

bool CMastAsstSelPage::BusinessCycle() const
{
    return static_cast<unsigned>(CPreference::GetSetting("AUTO_BUSINESS_CYCLE", 1)) != 0;
}

BOOL CMastAsstSelPage::OnInitDialog()
{
    try {
        CPropertyPage::OnInitDialog();
        m_pSheet = dynamic_cast<CModelingWizardSheet*>(GetSheet());
        if (!m_pSheet)
            return TRUE;
        InitSelectedVersionGrid();
        const bool edit = m_pSheet->m_eWizardMode == WizardMode_Edit;
        LoadMasterAsstComboData(true, !BusinessCycle() && !edit);
        m_cbMastAsst.SetCurSel(0);
        ResetListBox();
        EnableVersionButton(0);
        EnableRemoveButton(0);
        if (edit)
            m_bLoadGridOnActivate = 1;
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

void CMastAsstSelPage::InitSelectedVersionGrid()
{
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kVersionGrid)));
    if (!m_pGrid)
        return;
    const CString name = StringOf(kNameCaption), start = StringOf(kStartCaption), end = StringOf(kEndCaption);
    SetUpListGrid(*m_pGrid, {{name, 125}, {start, 100}, {end, 102}}, GX_SELROW);
}

bool CMastAsstSelPage::OnOffer(long lAssortmentId) const
{
    for (const auto& [code, component] : m_pSheet->m_mapSelectedMastAssts)
        if (component.lAssortmentId == lAssortmentId)
            return true;
    return false;
}

int CMastAsstSelPage::LoadMasterAsstComboData(bool bReset, bool bAutoChoose)
{
    const MastAsstMap offer = m_pSheet->m_mapSelectedMastAssts;
    if (offer.empty())
        return 0;
    if (bReset) {
        m_cbMastAsst.ResetContent();
        m_cbMastAsst.InsertString(0, StringOf(kSelectAnAssortment));
        m_cbMastAsst.SetItemData(0, 0);
    }
    for (const auto& [code, component] : offer) {
        if (!bReset) {
            bool listed = false;
            for (int i = 1; i < m_cbMastAsst.GetCount(); ++i)
                listed = listed || static_cast<long>(m_cbMastAsst.GetItemData(i)) == component.lAssortmentId;
            for (const auto& version : m_lstVersions)
                listed = listed || version->lAssortmentId == component.lAssortmentId;
            if (listed)
                continue;
        }
        const int at = m_cbMastAsst.InsertString(m_cbMastAsst.GetCount(), code);
        m_cbMastAsst.SetItemData(at, static_cast<DWORD_PTR>(component.lAssortmentId));
        if (bAutoChoose) {
            m_cbMastAsst.SetCurSel(at);
            OnSelchangeMasterAsst();
        }
    }
    return 1;
}

void CMastAsstSelPage::OnSelchangeMasterAsst()
{
    const int selected = m_cbMastAsst.GetCurSel();
    if (selected < 0)
        return;
    ResetListBox();
    EnableVersionButton(0);
    if (selected == 0)
        return;
    m_cbMastAsst.GetLBText(selected, m_strMastAsstUserId);
    PopulateVersionsListBox();
    if (!BusinessCycle() && m_lbVersions.GetCount() > 0) {
        m_lbVersions.SetCurSel(0);
        OnSelectVersion();
    }
}

void CMastAsstSelPage::PopulateVersionsListBox()
{
    m_lbVersions.SetRedraw(FALSE);
    const CString noLock = ModelingNoLock();
    const CString sql = "Select SpxMast.assort_name, SpxMast.assort_user_id, SpxMast.version_id, SpxMast.assortment_id, "
                        "PeriodLkup.period_start_date, PeriodLkup.period_end_date From tsydata.lv9spx_mast SpxMast" +
                        noLock + ", tsyapp.period_lkup PeriodLkup" + noLock + ", tsydata.spx_periods SpxPeriods" +
                        noLock +
                        " Where SpxMast.assortment_id = SpxPeriods.assortment_id And SpxPeriods.record_type = 'P' "
                        "And SpxMast.assort_user_id = " +
                        CSqlLiteral::Text(m_strMastAsstUserId) +
                        " And SpxPeriods.period_lkup_id = PeriodLkup.period_lkup_id "
                        "Order By PeriodLkup.period_start_date Desc";
    const bool everyPeriod = BusinessCycle();
    std::vector<long> listed;
    try {
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
            auto data = std::make_unique<stMastAsstData>();
            data->strName = TextOrEmpty(rows, 0);
            data->strUserId = TextOrEmpty(rows, 1);
            data->lVersionId = LongAt(rows, 2);
            data->lAssortmentId = LongAt(rows, 3);
            DateAt(rows, 4, data->strStartDate);
            DateAt(rows, 5, data->strEndDate);
            if (!everyPeriod) {
                if (data->lAssortmentId <= 0 ||
                    std::find(listed.begin(), listed.end(), data->lAssortmentId) != listed.end())
                    return;
                listed.push_back(data->lAssortmentId);
            }
            FillAssortmentList(std::move(data));
        });
    } catch (CDBException* e) {
        ReportModelingDbError(e);
    }
    m_lbVersions.SetRedraw(TRUE);
    m_lbVersions.Invalidate();
}

void CMastAsstSelPage::FillAssortmentList(std::unique_ptr<stMastAsstData> data)
{
    // At the end: the list's sorting style is not to reorder the newest-first rows.
    const int at = m_lbVersions.InsertString(m_lbVersions.GetCount(), GetDisplayFieldString(*data));
    if (at < 0)
        return;
    m_lbVersions.SetItemDataPtr(at, data.get());
    m_listed.push_back(std::move(data));
}

CString CMastAsstSelPage::GetDisplayFieldString(const stMastAsstData& data)
{
    const int base = LOWORD(GetDialogBaseUnits());
    int stops[2] = {(65 * base) / 4, (93 * base) / 4};
    m_lbVersions.SetTabStops(2, stops);
    CClientDC dc(this);
    auto shorten = [&](CString text, int limit) {
        while (!text.IsEmpty() && dc.GetTextExtent(text).cx >= limit)
            text = text.Left(text.GetLength() - 1);
        return text;
    };
    return shorten(data.strName, 2 * stops[0] - 10) + "\t" + shorten(data.strStartDate, 2 * stops[1] - 10) + "\t" +
           data.strEndDate;
}

void CMastAsstSelPage::ResetListBox(const stMastAsstData* kept)
{
    m_lbVersions.ResetContent();
    for (auto& record : m_listed)
        if (record.get() == kept)
            record.release();
    m_listed.clear();
}

void CMastAsstSelPage::OnSelchangeVersionList() { EnableVersionButton(m_lbVersions.GetCurSel() >= 0); }

void CMastAsstSelPage::OnSelectVersion()
{
    const int selected = m_lbVersions.GetCurSel();
    if (selected < 0)
        return;
    EnableVersionButton(0);
    auto* record = static_cast<stMastAsstData*>(m_lbVersions.GetItemDataPtr(selected));
    const int combo = m_cbMastAsst.GetCurSel();
    if (combo > 0) {
        m_cbMastAsst.GetLBText(combo, m_strMastAsstUserId);
        InsertRowInGrid();
        m_pSheet->EnableNextButton(1);
    }
    ResetListBox(combo > 0 ? record : nullptr);
}

void CMastAsstSelPage::AddGridRow(std::unique_ptr<stMastAsstData> data)
{
    if (!m_pGrid)
        return;
    GridWriting writing(m_pGrid);
    const ROWCOL at = m_pGrid->GetRowCount() + 1;
    m_pGrid->SetRowCount(at);
    m_pGrid->SetStyleRange(CGXRange(at, 1), TextCell(data->strName));
    m_pGrid->SetStyleRange(CGXRange(at, 2), TextCell(data->strStartDate));
    m_pGrid->SetStyleRange(CGXRange(at, 3), TextCell(data->strEndDate));
    m_pGrid->SetItemDataPtr(at, data.get());
    m_lstVersions.push_back(std::move(data));
}

void CMastAsstSelPage::InsertRowInGrid()
{
    const int selected = m_lbVersions.GetCurSel();
    auto* record = static_cast<stMastAsstData*>(m_lbVersions.GetItemDataPtr(selected));
    if (!record)
        return;
    // The grid takes the record over from the list box.
    AddGridRow(std::unique_ptr<stMastAsstData>(record));
    m_cbMastAsst.DeleteString(m_cbMastAsst.GetCurSel());
    m_cbMastAsst.SetCurSel(0);
}

void CMastAsstSelPage::RemoveGridRowOf(long lAssortmentId)
{
    if (!m_pGrid)
        return;
    for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row) {
        auto* record = static_cast<stMastAsstData*>(m_pGrid->GetItemDataPtr(row));
        if (record && record->lAssortmentId == lAssortmentId) {
            GridWriting writing(m_pGrid);
            m_pGrid->RemoveRows(row, row);
            return;
        }
    }
}

void CMastAsstSelPage::OnRemove()
{
    EnableRemoveButton(0);
    if (const ROWCOL row = FirstWholeRow(m_pGrid)) {
        auto* record = static_cast<stMastAsstData*>(m_pGrid->GetItemDataPtr(row));
        const long assortment = record ? record->lAssortmentId : 0;
        {
            GridWriting writing(m_pGrid);
            m_pGrid->RemoveRows(row, row);
        }
        m_lstVersions.remove_if([&](const auto& version) { return version->lAssortmentId == assortment; });
        if (m_pGrid->GetRowCount() == 0)
            m_pSheet->EnableNextButton(0);
    }
    ResetListBox();
    EnableVersionButton(0);
    LoadMasterAsstComboData(true, false);
    DeleteStrFromMastAsstCombo();
    m_cbMastAsst.SetCurSel(0);
}

LRESULT CMastAsstSelPage::OnGridRowSelect(WPARAM wParam, LPARAM lParam)
{
    EnableRemoveButton(wParam != 0 && lParam == 0);
    return 0;
}

void CMastAsstSelPage::DeleteStrFromMastAsstCombo()
{
    for (const auto& version : m_lstVersions)
        for (int i = 1; i < m_cbMastAsst.GetCount(); ++i) {
            CString text;
            m_cbMastAsst.GetLBText(i, text);
            if (text == version->strUserId) {
                m_cbMastAsst.DeleteString(i);
                break;
            }
        }
}

void CMastAsstSelPage::RemoveUnselectedMastAsstFromVersions()
{
    for (auto it = m_lstVersions.begin(); it != m_lstVersions.end();) {
        if (OnOffer((*it)->lAssortmentId)) {
            ++it;
            continue;
        }
        const long assortment = (*it)->lAssortmentId;
        RemoveGridRowOf(assortment);
        it = m_lstVersions.erase(it);
    }
}

void CMastAsstSelPage::RemoveUnselectedMastAsstFromCombo()
{
    for (int i = m_cbMastAsst.GetCount() - 1; i >= 1; --i)
        if (!OnOffer(static_cast<long>(m_cbMastAsst.GetItemData(i))))
            m_cbMastAsst.DeleteString(i);
}

void CMastAsstSelPage::LoadGridAsstData()
{
    for (const auto& version : m_pSheet->m_lstMastAsst)
        AddGridRow(std::make_unique<stMastAsstData>(*version));
}

BOOL CMastAsstSelPage::OnSetActive()
{
    if (!m_pSheet)
        return CPropertyPage::OnSetActive();
    try {
        if (m_pSheet->GetTreeNodeChecked()) {
            RemoveUnselectedMastAsstFromVersions();
            RemoveUnselectedMastAsstFromCombo();
            LoadMasterAsstComboData(false, !BusinessCycle());
        }
        m_pSheet->SetMastAsstChangedFlag(0);
        const bool edit = m_pSheet->m_eWizardMode == WizardMode_Edit;
        m_pSheet->EnableBackButton(!edit);
        if (edit && m_bLoadGridOnActivate) {
            LoadGridAsstData();
            DeleteStrFromMastAsstCombo();
            m_pSheet->SetMastAsstChangedFlag(1);
            m_bLoadGridOnActivate = 0;
        }
        m_pSheet->EnableNextButton(m_pGrid && m_pGrid->GetRowCount() > 0);
        return CPropertyPage::OnSetActive();
    } catch (...) {
        return FALSE;
    }
}

int CMastAsstSelPage::HasMastAsstSelChanged() const
{
    const auto& chosen = m_pSheet->m_lstMastAsst;
    if (m_lstVersions.empty())
        return chosen.empty() ? 0 : 1;
    if (m_lstVersions.size() != chosen.size())
        return 1;
    for (const auto& version : m_lstVersions)
        if (!m_pSheet->IsMasterAssortmentSelected(version->lAssortmentId))
            return 1;
    return 0;
}

LRESULT CMastAsstSelPage::OnWizardNext()
{
    if (!m_pSheet)
        return -1;
    try {
        if (HasMastAsstSelChanged())
            m_pSheet->SetMastAsstChangedFlag(1);
        m_pSheet->m_lstMastAsst.clear();
        for (const auto& version : m_lstVersions)
            m_pSheet->m_lstMastAsst.push_back(std::make_unique<stMastAsstData>(*version));
    } catch (...) {
        return -1;
    }
    *m_pSheet->m_pnNavigateForward = 1;
    m_pSheet->SetTreeNodeChecked(0);
    return 0;
}

LRESULT CMastAsstSelPage::OnWizardBack()
{
    if (m_pSheet)
        *m_pSheet->m_pnNavigateForward = 0;
    return 0;
}

void CMastAsstSelPage::EnableVersionButton(int bEnable)
{
    if (CWnd* pButton = GetDlgItem(kSelectVersion))
        pButton->EnableWindow(bEnable ? TRUE : FALSE);
}

void CMastAsstSelPage::EnableRemoveButton(int bEnable)
{
    if (CWnd* pButton = GetDlgItem(kRemove))
        pButton->EnableWindow(bEnable ? TRUE : FALSE);
}
