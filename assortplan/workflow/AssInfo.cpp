/*
 * Fills a read-only dialog with the merchandise texts of a plan and one described line for each of
 * its plan and history periods. OnInitDialog finds a database, takes the merchandise from the
 * document and calls FillPeriods once for each period list. FillPeriods turns the period ids into
 * a query on the period lookup and has PeriodText word each row. The document's lists are only
 * read here and stay the document's own.
 */
#include "workflow/AssInfo.h"

#include "workflow/PlanHeader.h"

#include "AssortmentDoc.h"

#include "CellCursor.h"

#include "DV.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"

#include "shell/DbWinApp.h"

#include "afxdb.h"

BEGIN_MESSAGE_MAP(CAssInfo, CDialog)
END_MESSAGE_MAP()

CAssInfo::CAssInfo(CWnd* pParent, CAssortmentDoc* pDoc) : CDialog(IDD, pParent), m_pParent(pParent), m_Doc(pDoc) {}

void CAssInfo::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MERCHANDISE, m_Merchandise);
    DDX_Control(pDX, IDC_HISTORY, m_HistoryPeriods);
    DDX_Control(pDX, IDC_PLAN, m_PlanPeriods);
    DDX_Control(pDX, IDC_HISTORY_LABEL, m_HistoryLabel);
    DDX_Control(pDX, IDC_PLAN_LABEL, m_PlanLabel);
}

// A one-character period gets a leading zero: year 2001, period 3, name March and label Q1 give
// "2001 - 03 - March( Q1 )". An empty period stays empty, and longer ones are left as they are.
CString CAssInfo::PeriodText(const CString& year, const CString& period, const CString& name, const CString& label)
{
    const CString number = period.GetLength() == 1 ? "0" + period : period;
    return year + " - " + number + " - " + name + "( " + label + " )";
}

BOOL CAssInfo::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The global document's database comes first; the plan's own is used when there is none.
    if (auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp()))
        if (CCubeDoc* pGlobal = pApp->GetGlobalDocument())
            m_Db = pGlobal->GetDb();
    if (!m_Db && m_Doc)
        m_Db = m_Doc->GetDb();
    if (!m_Doc || !m_Db)
        return TRUE;
    CString plural;
    // Merchandise levels start after 10 in the hierarchy, so level 3 asks for the plural name of
    // 13.
    CProductHierarchy().GetPluralName(static_cast<HL_TYPE>(10 + m_Doc->m_MerchLevel), plural);
    SetDlgItemText(IDC_MERCHANDISE_LABEL, plural);
    if (m_Doc->m_pCategoryList)
        for (POSITION pos = m_Doc->m_pCategoryList->GetHeadPosition(); pos;)
            m_Merchandise.AddString(static_cast<const CIdText*>(m_Doc->m_pCategoryList->GetNext(pos))->GetText());
    FillPeriods(m_PlanPeriods, m_Doc->m_pPlanPeriods);
    FillPeriods(m_HistoryPeriods, m_Doc->m_pHistoryPeriods);

    const int configTable = planheader::TableNo(m_Db, "TSYAPP.TESS_CONFIG");
    CCellCursor config(m_Db, HL_NONE);
    CPtrList types;
    config.DBValues(CFieldIdConv::AppField2MapField(932, configTable), types);
    // Without a configured type both labels keep the text of the dialog template; further values
    // after the first are ignored.
    if (!types.IsEmpty()) {
        const CString type = planheader::TextOf(static_cast<const CDV*>(types.GetHead()));
        m_HistoryLabel.SetWindowText("History " + type);
        m_PlanLabel.SetWindowText("Plan " + type);
    }
    // The list holds bare pointers and would not delete the values itself.
    while (!types.IsEmpty())
        delete static_cast<CDV*>(types.RemoveHead());
    return TRUE;
}

void CAssInfo::FillPeriods(CListBox& list, const CPtrList* pPeriods)
{
    // No periods: nothing to describe (no condition would list every period there is).
    if (!pPeriods || pPeriods->IsEmpty())
        return;
    const int table = planheader::TableNo(m_Db, "TSYAPP.PERIOD_LKUP");
    auto field = [table](int appField) { return CFieldIdConv::AppField2MapField(appField, table); };
    CDataDef def(m_Db, table);
    m_pCursor = new CCellCursor(m_Db, HL_NONE);
    m_pCursor->SetSQLFields(&def, 0, 0, 0);
    BOOL bFirst = TRUE;
    for (POSITION pos = pPeriods->GetHeadPosition(); pos;) {
        CDV id(DV_LONG);
        id.SetNum(*static_cast<const long*>(pPeriods->GetNext(pos)));
        // The first condition passes 0 and each later one 1, so ids 4, 7 and 9 go in with 0, 1, 1.
        m_pCursor->AddWhere(field(960), &id, 0, bFirst ? 0 : 1, 0, 0);
        bFirst = FALSE;
    }
    m_pCursor->SetSort(field(968), 1);
    m_pCursor->SetSort(field(967), 1);
    try {
        m_pCursor->Open(CLorvantiDb::m_CursorType, nullptr, 0);
        m_pCursor->SaveSQL();
        for (; !m_pCursor->IsEOF(); m_pCursor->MoveNext()) {
            const CDV* pYear = m_pCursor->GetValue(field(968));
            const CDV* pPeriod = m_pCursor->GetValue(field(967));
            const CString text = PeriodText(pYear ? pYear->GetFormatedText(FMT_GENERAL, 0) : CString(),
                                            pPeriod ? pPeriod->GetFormatedText(FMT_GENERAL, 0) : CString(),
                                            planheader::TextOf(m_pCursor->GetValue(field(29))),
                                            planheader::TextOf(m_pCursor->GetValue(field(942))));
            const int index = list.AddString(text);
            // AddString returns where the list box really put the text, so the period id stays
            // with its line even in a sorted box.
            list.SetItemData(index, static_cast<DWORD_PTR>(planheader::NumberOf(m_pCursor->GetValue(field(960)))));
        }
        m_pCursor->Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, *m_pCursor);
        // A failed read leaves the list empty rather than partly filled.
        list.ResetContent();
    }
    delete m_pCursor;
    m_pCursor = nullptr;
}
