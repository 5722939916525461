#include "SelectTargetPlgPage.h"

#include "ModelingModule.h"
#include "ModelingRows.h"
#include "ModelingWizardSheet.h"

#include "ListGrid.h"

#include "GXGridParam.h"
#include "GXRange.h"

#include "afxdb.h"
#include "window/WaitCursor.h"

namespace {
constexpr int kPlgSourceRadio = 593;
constexpr int kPlgGroupCombo = 595;
constexpr int kPlgRetrieve = 596;
constexpr int kPlgGrid = 597;
constexpr UINT kSelectGroupName = 55241;
constexpr ROWCOL kPlgIdColumn = 1;
}  // namespace

IMPLEMENT_DYNCREATE(CSelectTargetPlgPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSelectTargetPlgPage, CPropertyPage)
    ON_BN_CLICKED(kPlgRetrieve, OnRetrievePOGs)
    ON_MESSAGE(WM_DLGGRID_SELSTART, OnGridSelection)
END_MESSAGE_MAP()

CSelectTargetPlgPage::CSelectTargetPlgPage() : CPropertyPage(IDD) { EnsureModelingLoaded(); }

CSelectTargetPlgPage::CSelectTargetPlgPage(CDatabase* pDatabase) : CPropertyPage(IDD), m_pDatabase(pDatabase)
{
    EnsureModelingLoaded();
}

CSelectTargetPlgPage::~CSelectTargetPlgPage() = default;

CModelingWizardSheet* CSelectTargetPlgPage::Sheet() const { return dynamic_cast<CModelingWizardSheet*>(GetSheet()); }

void CSelectTargetPlgPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kPlgGroupCombo, m_comboGroups);
    DDX_Radio(pDX, kPlgSourceRadio, m_nSource);
}

BOOL CSelectTargetPlgPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CString prompt;
    prompt.LoadString(kSelectGroupName);
    m_comboGroups.SetCurSel(m_comboGroups.AddString(prompt));
    if (!InitMLPGrid() || !FetchPlanogramGroups())
        return FALSE;
    CModelingWizardSheet* pSheet = Sheet();
    if (pSheet && !pSheet->m_vecSections.empty()) {
        const SectionInstance& section = pSheet->m_vecSections.front();
        m_lTargetPogId = section.lTargetPogId;
        m_lGroupId = section.lGroupId;
        ShowSelection(m_lGroupId, m_lTargetPogId);
    } else {
        UpdateData(FALSE);
    }
    return TRUE;
}

BOOL CSelectTargetPlgPage::InitMLPGrid()
{
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kPlgGrid)));
    if (!m_pGrid)
        return FALSE;
    SetUpListGrid(*m_pGrid, {{"lv7loc_id", 0}, {"Planogram ID", 150}, {"Planogram Name", 150}}, GX_SELFULL);
    // Not a list box: a row header picks a whole row, a click on a cell starts a selection of
    // cells, which is reported too and picks none.
    m_pGrid->GetParam()->SetSpecialMode(GX_MODELBOX_NONE);
    GridWriting writing(m_pGrid);
    m_pGrid->SetColWidth(0, 0, 40);
    return TRUE;
}

BOOL CSelectTargetPlgPage::FetchPlanogramGroups()
{
    try {
        ForEachModelingRow(m_pDatabase, "Select group_desc, group_master_id From tsydata.groupmaster",
                           [&](CRecordset& rows) {
                               const CString description = TextOrEmpty(rows, 0);
                               m_comboGroups.AddString(description);
                               m_mapGroups[LongAt(rows, 1)] = description;
                           });
        return TRUE;
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
}

void CSelectTargetPlgPage::OnRetrievePOGs()
{
    UpdateData(TRUE);
    CWaitCursor wait;
    EnableNextButton(0);
    m_bRowSelected = 0;
    const int selected = m_comboGroups.GetCurSel();
    m_lGroupId = -1;
    if (selected > 0) {
        CString text;
        m_comboGroups.GetLBText(selected, text);
        for (const auto& [id, description] : m_mapGroups)
            if (description.CompareNoCase(text) == 0) {
                m_lGroupId = id;
                break;
            }
    }
    RetrieveModelPOGs(m_lGroupId);
    if (m_pGrid)
        m_pGrid->SetFocus();
}

BOOL CSelectTargetPlgPage::RetrieveModelPOGs(long lGroupId)
{
    if (!m_pGrid)
        return FALSE;
    CString sql;
    if (lGroupId == -1)
        sql = "SELECT lv7loc_id, lv7loc_userid, pog_name  \t\t\t\t\t\tFROM tsydata.lv7loc where record_type = 'M' "
              "\t\t\t\t\t\tORDER BY pog_name -- Ordered Alphabetically";
    else
        sql.Format("SELECT lv7loc_id, lv7loc_userid, pog_name  \t\t\t\t\t\tFROM tsydata.lv7loc Where "
                   "group_master_id = %ld AND record_type = 'M' \t\t\t\t\t\tORDER BY pog_name -- Ordered Alphabetically",
                   lGroupId);
    m_lRetrievedGroupId = lGroupId;
    GridWriting writing(m_pGrid);
    m_pGrid->LockUpdate(TRUE);
    if (m_pGrid->GetRowCount() > 0)
        m_pGrid->RemoveRows(1, m_pGrid->GetRowCount());
    BOOL bOk = TRUE;
    try {
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
            const ROWCOL row = m_pGrid->GetRowCount() + 1;
            m_pGrid->SetRowCount(row);
            for (short column = 0; column < 3; ++column) {
                CString value;
                if (TextAt(rows, column, value))
                    m_pGrid->SetStyleRange(CGXRange(row, column + 1), TextCell(value));
            }
        });
    } catch (CDBException* e) {
        // The grid is drawn again all the same: it must not stay frozen after the message.
        bOk = ReportModelingDbError(e);
    }
    m_pGrid->LockUpdate(FALSE);
    m_pGrid->Redraw();
    return bOk;
}

LRESULT CSelectTargetPlgPage::OnGridSelection(WPARAM wParam, LPARAM lParam)
{
    const auto row = static_cast<ROWCOL>(wParam);
    m_bRowSelected = row != 0 && lParam == 0;
    if (m_bRowSelected && m_pGrid) {
        m_lTargetPogId = atol(m_pGrid->GetValueRowCol(row, kPlgIdColumn));
        m_lGroupId = m_lRetrievedGroupId;
    }
    EnableNextButton(m_bRowSelected);
    return 0;
}

void CSelectTargetPlgPage::ShowSelection(long lGroupId, long lPogId)
{
    if (lPogId <= 0 || lGroupId < 0 || !m_pGrid)
        return;
    if (auto it = m_mapGroups.find(lGroupId); it != m_mapGroups.end())
        m_comboGroups.SelectString(-1, it->second);
    CWaitCursor wait;
    RetrieveModelPOGs(lGroupId);
    m_pGrid->SetFocus();
    for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row)
        if (atol(m_pGrid->GetValueRowCol(row, kPlgIdColumn)) == lPogId) {
            m_pGrid->SelectRange(CGXRange().SetRows(row));
            m_pGrid->ScrollCellInView(row, 1);
            m_bRowSelected = 1;
            break;
        }
}

BOOL CSelectTargetPlgPage::GetPlgGroupId(long lPogId, long& lGroupId)
{
    CString sql;
    sql.Format("SELECT group_master_id \t\t\t\t\t\tFROM tsydata.lv7loc Where lv7loc_id = %ld ", lPogId);
    try {
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
            if (!IsNull(rows, 0))
                lGroupId = LongAt(rows, 0);
        });
        return TRUE;
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
}

BOOL CSelectTargetPlgPage::OnSetActive()
{
    EnableNextButton(m_bRowSelected);
    EnableBackButton(1);
    return CPropertyPage::OnSetActive();
}

LRESULT CSelectTargetPlgPage::OnWizardNext()
{
    CModelingWizardSheet* pSheet = Sheet();
    if (!pSheet)
        return -1;
    CWaitCursor wait;
    EnableNextButton(1);
    EnableBackButton(1);
    if (m_lGroupId == -1)
        GetPlgGroupId(m_lTargetPogId, m_lGroupId);
    if (!pSheet->m_vecSections.empty()) {
        SectionInstance& section = pSheet->m_vecSections.front();
        section.lTargetPogId = m_lTargetPogId;
        section.lGroupId = m_lGroupId;
    } else {
        SectionInstance section;
        section.lGroupId = m_lGroupId;
        section.lTargetPogId = m_lTargetPogId;
        section.lSectionId = -1;
        section.lVersion = -1;
        section.lSegMastId = kSegTmplHorizontal;
        pSheet->m_vecSections.push_back(section);
    }
    *pSheet->m_pnNavigateForward = 1;
    return CPropertyPage::OnWizardNext();
}

LRESULT CSelectTargetPlgPage::OnWizardBack()
{
    if (CModelingWizardSheet* pSheet = Sheet())
        *pSheet->m_pnNavigateForward = 0;
    return CPropertyPage::OnWizardBack();
}

void CSelectTargetPlgPage::EnableNextButton(int bEnable)
{
    if (CModelingWizardSheet* pSheet = Sheet())
        pSheet->EnableNextButton(bEnable);
}

void CSelectTargetPlgPage::EnableBackButton(int bEnable)
{
    if (CModelingWizardSheet* pSheet = Sheet())
        pSheet->EnableBackButton(bEnable);
}
