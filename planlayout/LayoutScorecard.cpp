#include "Layout.h"
#include "PlanningLink.h"
#include "scorecard/ScorecardDialogs.h"

#include "AutoOutcome.h"
#include "CubeCell.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "ModelServices.h"
#include "QueryRows.h"
#include "TableMessageBox.h"

#include "afxdb.h"
#include "win32/Module.h"

#include <cstdarg>
#include <cstdlib>

namespace {

const UINT kNoMemberScores = 51822;
const UINT kNoCompositeScorecard = 51823;
const DWORD kScorecardDialogFailed = 0xCEF20011;  // "Error Creating Score Card Dialog."

// The first column of the query's last row as a number; false when there is no row or the
// query fails (the failure shown by its own report).
bool LastScorecardNumber(CLorvantiDb* pDb, const CString& sql, long& value)
{
    bool found = false;
    try {
        ForEachQueryRow(pDb, sql, 1, [&](const CStringArray& row) {
            if (row[0].IsEmpty())
                return;
            value = std::atol(row[0]);
            found = true;
        });
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return false;
    }
    return found;
}

CString ScorecardQueryText(CLorvantiDb* pDb, const CString& sql)
{
    CString text;
    try {
        ForEachQueryRow(pDb, sql, 1, [&](const CStringArray& row) { text = row[0]; });
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    }
    text.TrimRight();
    return text;
}

void ScorecardTableMessage(DWORD id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    TableMessageBoxV(GetModuleHandle("planlayout.DLL"), id, &arguments);
    va_end(arguments);
}

}  // namespace

void CLayout::OnViewScorecard()
{
    if (m_bScorecard)
        ShowMemberScorecards();
    else
        ShowCompositeScorecard();
}

void CLayout::ShowMemberScorecards()
{
    CPlanningLink* pLink = CPlanningLink::Get();
    CModelServices* pServices = CModelServices::FromApp();
    CLorvantiDb* pDb = pServices ? pServices->GetLorvantiDb() : nullptr;
    CCubeCell* pSection = m_pPlanogramCell ? m_pPlanogramCell : const_cast<CCubeCell*>(GetRootCell());
    if (!pLink || !pDb || !pSection)
        return;
    int layer = 0;
    pLink->GetCurrentLayer(layer);
    CArray<CCubeCell*, CCubeCell*> members;
    if (!pLink->GetMerchMemberArray(pSection, layer, members))
        members.RemoveAll();
    CAutoOutcome results(pDb, PLAN_TYPE_PLANOGRAM, false);
    CArray<CString, CString> lines;
    bool scored = false;
    for (INT_PTR i = 0; i < members.GetSize(); ++i) {
        const CCubeCell* pMember = members[i];
        const int merch = pMember->GetIntValue(202);
        const int level = pMember->GetIntValue(933);
        const int store = pMember->GetIntValue(7);
        int resultId = 0;
        if (level < 1 || level > 10 || !results.GetAutoResultId(store, merch, level, resultId))
            continue;
        CString sql;
        sql.Format("SELECT TSYDATA.LV%dCMAST.NAME FROM TSYDATA.LV%dCMAST, TSYDATA.LV%dCTREE WHERE "
                   "TSYDATA.LV%dCMAST.LV%dCMAST_ID = TSYDATA.LV%dCTREE.LV%dCMAST_ID AND TSYDATA.LV%dCTREE.LV%dCTREE_ID = %d",
                   level, level, level, level, level, level, level, level, level, merch);
        const CString name = ScorecardQueryText(pDb, sql);
        int scoreId = 0;
        results.GetScoreId(store, merch, level, scoreId);
        sql.Format("SELECT TSYDATA.GA_SCORECARD.BEST_SCORE_POG FROM TSYDATA.GA_SCORECARD WHERE "
                   "TSYDATA.GA_SCORECARD.SCORECARD_ID = %d AND TSYDATA.GA_SCORECARD.AUTO_RESULTS_ID = %d",
                   scoreId, resultId);
        long best = 0;
        const bool hasScore = LastScorecardNumber(pDb, sql, best);
        scored = scored || hasScore;
        if (name.IsEmpty())
            continue;
        CString line;
        if (hasScore)
            line.Format("%s\t%d", static_cast<LPCTSTR>(name), static_cast<int>(best));
        else
            line.Format("%s\tN/A", static_cast<LPCTSTR>(name));
        lines.Add(line);
    }
    if (!scored) {
        CString text;
        text.LoadString(kNoMemberScores);
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CScorecardSummaryDialog summary(&lines, this);
    summary.DoModal();
}

void CLayout::ShowCompositeScorecard()
{
    CModelServices* pServices = CModelServices::FromApp();
    CLorvantiDb* pDb = pServices ? pServices->GetLorvantiDb() : nullptr;
    const CCubeCell* pSection = GetRootCell();
    if (!pDb || !pSection)
        return;
    const long sectionId = pSection->GetLongValue(1);
    CString kind = pSection->GetStringValue(CFieldIdConv::AppField2MapField(903, HL_SECTION, ENTITY_LOCATION));
    kind.Trim();
    kind.MakeUpper();
    const auto noScorecard = [] {
        CString text;
        text.LoadString(kNoCompositeScorecard);
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    };
    long scorecard = 0;
    CString sql;
    if (kind == "C") {
        sql.Format("SELECT SCORE_ID FROM TSYDATA.AUTO_RESULTS WHERE LV7LOC_ID = %ld", sectionId);
        LastScorecardNumber(pDb, sql, scorecard);
    } else if (kind == "D") {
        sql.Format("SELECT SCORE_ID FROM TSYDATA.AUTOMOD_RESULTS WHERE COMPOSITE_ID = %ld", sectionId);
        if (!LastScorecardNumber(pDb, sql, scorecard)) {
            sql.Format("SELECT SCORE_ID FROM TSYDATA.AUTOMOD_RESULTS WHERE SCORE_ID IN (SELECT scorecard_id FROM "
                       "tsydata.sc_profile_step WHERE lv7loc_id = %ld)",
                       sectionId);
            if (!LastScorecardNumber(pDb, sql, scorecard)) {
                noScorecard();
                return;
            }
        }
    }
    if (scorecard == 0) {
        sql.Format("SELECT SCORECARD_ID FROM TSYDATA.SC_PROFILE_STEP WHERE LV7LOC_ID = %ld", sectionId);
        if (!LastScorecardNumber(pDb, sql, scorecard) || scorecard == 0) {
            noScorecard();
            return;
        }
    }
    auto* pDetails = new CScorecardDetailsDlg(pDb, static_cast<int>(scorecard), 1, 1, 0, nullptr, 0, this);
    if (!pDetails->Create(CScorecardDetailsDlg::IDD, this)) {
        delete pDetails;
        ScorecardTableMessage(kScorecardDialogFailed);
        return;
    }
    pDetails->ShowWindow(SW_SHOW);
}
