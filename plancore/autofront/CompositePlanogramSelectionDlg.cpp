/*
 * Lists the planograms that can be picked for a score id and hands back the id of the chosen one.
 * OnInitDialog adds the fixed choices first, then an entry for each step row read from the
 * database, with the planogram id as item data. OnOK copies that value into m_lPlanogramId, so the
 * entry's text serves for display only.
 */
#include "autofront/CompositePlanogramSelectionDlg.h"

#include "PlancoreModule.h"
#include "shell/DbWinApp.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

constexpr int kChoices = 544;
constexpr UINT kNoPassingScore = 4069;  // "Generated without passing score"
constexpr UINT kAssembled = 4070;       // "Assembled from assigned planograms"

// Fetches the column as text and parses it in base 10: "1204" gives 1204, while text that does not
// start with a number gives 0.
long NumberOf(CRecordset& rs, short column)
{
    CString text;
    rs.GetFieldValue(column, text);
    return std::strtol(text, nullptr, 10);
}

}  // namespace

void CCompositePlanogramBestWorst::Read(CRecordset& rs)
{
    m_lPlanogramId = NumberOf(rs, 0);
    m_lStep = NumberOf(rs, 1);
}

CString CCompositePlanogramBestWorst::GetText() const
{
    CString text;
    text.Format("Best of GA Step %ld", m_lStep);
    return text;
}

BEGIN_MESSAGE_MAP(CCompositePlanogramSelectionDlg, CDialog)
    ON_LBN_DBLCLK(kChoices, OnDblclkChoices)
END_MESSAGE_MAP()

CCompositePlanogramSelectionDlg::CCompositePlanogramSelectionDlg(long lScoreId, long lNoPassPlanogramId,
                                                                 int bNoAssembled, CWnd* pParent)
    : CDialog(IDD, pParent), m_lScoreId(lScoreId), m_lNoPassPlanogramId(lNoPassPlanogramId),
      m_bNoAssembled(bNoAssembled)
{
}

void CCompositePlanogramSelectionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kChoices, m_ctlChoices);
}

BOOL CCompositePlanogramSelectionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Id 0 means there is no such planogram; as item data, 0 is reserved for the assembled choice
    // below.
    if (m_lNoPassPlanogramId != 0)
        m_ctlChoices.SetItemData(m_ctlChoices.AddString(ResourceText(kNoPassingScore)),
                                 static_cast<DWORD_PTR>(m_lNoPassPlanogramId));
    if (!m_bNoAssembled)
        m_ctlChoices.SetItemData(m_ctlChoices.AddString(ResourceText(kAssembled)), 0);
    // Without the application object or its database, the list holds just the fixed choices.
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    if (CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr) {
        const CString sql = "SELECT lv7loc_id, step_no FROM tsydata.sc_profile_step WHERE scorecard_id = " +
                            CSqlLiteral::Number(m_lScoreId) + " ORDER BY step_no DESC ";
        try {
            CLorvantiDb::SaveSQL(sql);
            CRecordset rs(pDb);
            rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
            for (; !rs.IsEOF(); rs.MoveNext()) {
                CCompositePlanogramBestWorst step;
                step.Read(rs);
                // A step without a planogram is left out, because item data 0 would be taken for
                // the assembled choice.
                if (step.GetPlanogramId() == 0)
                    continue;
                m_ctlChoices.SetItemData(m_ctlChoices.AddString(step.GetText()),
                                         static_cast<DWORD_PTR>(step.GetPlanogramId()));
            }
            rs.Close();
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
        }
    }
    // Preselects the first entry so that OK works at once; in an empty list nothing is selected
    // and OnOK gets LB_ERR.
    m_ctlChoices.SetCurSel(0);
    return TRUE;
}

void CCompositePlanogramSelectionDlg::OnOK()
{
    // Nothing to choose from: OK waits (Cancel leaves).
    const int index = m_ctlChoices.GetCurSel();
    if (index == LB_ERR)
        return;
    m_lPlanogramId = static_cast<long>(m_ctlChoices.GetItemData(index));
    EndDialog(IDOK);
}

void CCompositePlanogramSelectionDlg::OnDblclkChoices() { OnOK(); }
