/*
 * Fills two dialogs for viewing scorecards. The details dialog reads everything from the database
 * while it initialises: the profile query settles the scorecard and profile ids, and the
 * constraint and objective queries then select by them. Closing it goes through OnCancel, which
 * may delete the scorecard before the window ends. The summary dialog uses no database: it splits
 * the caller's lines into two columns and sizes itself, its list and its columns to the measured
 * text.
 */
#include "ScorecardDialogs.h"

#include "AutomationModule.h"
#include "scorecard/AutoSetGrid.h"

#include "NumericEditControl.h"

#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"
#include "QueryRows.h"

#include "afxdb.h"
#include "window/PaintDC.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Control ids of both dialog templates; kSummaryList belongs to the summary dialog, the others to
// the details dialog.
enum : UINT {
    kSpanEdit = 1013,
    kSpanLabel = 1015,
    kOutOfSequenceCheck = 1024,
    kFlexibleUsageCheck = 1025,
    kFlexibleUsageLabel = 1026,
    kRunTimeEdit = 1027,
    kProfileNameEdit = 2029,
    kScoreEdit = 2031,
    kProfileDescEdit = 2032,
    kObjectivesGrid = 2038,
    kSummaryList = 2040,
};

// The same number as kAutoSetTooltipAttribute in AutoSetGrid.cpp, which registers it with the
// grid; the two must change together.
const WORD kScorecardTooltipAttribute = 51022;
const double kScorecardInchesPerMetre = 39.370079040527344;

// The objective columns: caption string and width in thousandths of the font's average
// character width.
struct ObjectiveColumn {
    UINT caption;
    int width;
};
const ObjectiveColumn kObjectiveColumns[] = {{12047, 34000}, {12027, 12000}, {12028, 14000}, {12046, 15000}, {12049, 7000}};

CString ScorecardWhole(long value)
{
    CString text;
    text.Format("%lu", static_cast<unsigned long>(value));
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CScorecardDetailsDlg, CDialog)
END_MESSAGE_MAP()

CScorecardDetailsDlg::CScorecardDetailsDlg(CLorvantiDb* pDb, int id, int selector, int modeless, int deleteOnClose,
                                           char* text, int planType, CWnd* pParent)
    : CDialog(IDD, pParent),
      m_pDb(pDb),
      m_nScorecardId(selector == 1 ? id : 0),
      m_nResultsId(selector == 1 ? 0 : id),
      m_nPlanType(planType),
      m_bModeless(modeless),
      m_bDeleteOnClose(deleteOnClose),
      m_strText(text ? text : ""),
      m_pGrid(std::make_unique<CAutoSetGrid>())
{
    // The template is looked up only when the dialog is created or run, so it is early enough to
    // attach the library and its resources here.
    EnsureAutomationLoaded();
}

CScorecardDetailsDlg::~CScorecardDetailsDlg() = default;

void CScorecardDetailsDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

// The last call a window gets. A modeless dialog deletes itself here, so its creator must allocate
// it with new and must not delete it while the window exists; a modal one stays the caller's.
void CScorecardDetailsDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (m_bModeless)
        delete this;
}

// The order matters. The grid must be attached and initialised before it is filled, GetProfileData
// must run before the two queries that use its ids, and the header sets up the columns before
// GetObjectiveNames adds rows.
BOOL CScorecardDetailsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pGrid->SubclassDlgItem(kObjectivesGrid, this);
    m_pGrid->Initialize();

    CString label;
    GetDlgItemText(kSpanLabel, label);
    // The unit is appended to the template's own caption, so this must run once per window; a
    // second run would add the unit again.
    SetDlgItemText(kSpanLabel, label + (CAppOptions::Metric() ? " (mm.):" : " (in.):"));
    // The windows here have no system menu; a modal one only loses its minimise box.
    if (!m_bModeless)
        ModifyStyle(WS_MINIMIZEBOX, 0);
    SetControlsState();
    GetProfileData();
    GetConstraints();
    GetObjectivesGridHeader();
    GetObjectiveNames();
    return TRUE;
}

void CScorecardDetailsDlg::SetControlsState()
{
    // Read-only edits still let the user select and copy their text. Check boxes have no such
    // state and are disabled instead.
    for (UINT edit : {kProfileNameEdit, kScoreEdit, kProfileDescEdit, kSpanEdit, kRunTimeEdit})
        SendDlgItemMessage(edit, EM_SETREADONLY, TRUE);
    for (UINT box : {kOutOfSequenceCheck, kFlexibleUsageCheck})
        if (CWnd* pBox = GetDlgItem(box))
            pBox->EnableWindow(FALSE);
}

void CScorecardDetailsDlg::GetProfileData()
{
    if (!m_pDb)
        return;
    CString sql;
    if (m_nScorecardId)
        sql.Format("SELECT profile_id, profile_name, profile_desc, best_score_pog FROM tsydata.GA_scorecard "
                   "WHERE scorecard_id = %d",
                   m_nScorecardId);
    else
        sql.Format("SELECT scorecard_id, profile_id, profile_name, profile_desc, best_score_pog FROM "
                   "tsydata.GA_scorecard WHERE auto_results_id = %d ORDER BY scorecard_id",
                   m_nResultsId);
    // Offset of the profile columns: the query by results id has scorecard_id in front. It is
    // fixed before the rows are read, because the callback itself sets m_nScorecardId.
    const int first = m_nScorecardId ? 0 : 1;
    try {
        // Each row overwrites the one before, and the rows come in ascending scorecard id, so the
        // highest id stays: with scorecards 7 and 9 for one results row, 9 is shown. Without a row
        // the ids keep their values and the fields are not set.
        ForEachQueryRow(m_pDb, sql, first + 4, [&](const CStringArray& row) {
            if (first)
                m_nScorecardId = std::atoi(row[0]);
            m_nProfileId = std::atoi(row[first]);
            SetDlgItemText(kProfileNameEdit, row[first + 1]);
            SetDlgItemText(kProfileDescEdit, row[first + 2]);
            SetDlgItemText(kScoreEdit, ScorecardWhole(std::atol(row[first + 3])));
        });
    } catch (CException* e) {
        ReportAutomationError(e);
    }
}

// Reads the scorecard's constraint rows into local values first and sets the controls once at the
// end. A constraint without a row, a missing database or a failed query therefore leaves 0 or
// unchecked.
void CScorecardDetailsDlg::GetConstraints()
{
    double span = 0;
    int runTime = 0;
    bool outOfSequence = false, affinityMap = false, flexibleUsage = false;
    try {
        CString sql;
        sql.Format("SELECT A.constraint_id, A.value FROM tsydata.sc_constraint_item A JOIN tsydata.GA_constraint B "
                   "ON A.constraint_id = B.constraint_id WHERE A.scorecard_id = %d AND A.profile_id = %d AND "
                   "A.constraint_id BETWEEN 107 AND 111",
                   m_nScorecardId, m_nProfileId);
        if (m_pDb)
            ForEachQueryRow(m_pDb, sql, 2, [&](const CStringArray& row) {
                const double value = std::atof(row[1]);
                switch (std::atoi(row[0])) {
                // A stored span of 0 means the preference applies. For the run time below it is a
                // negative value, so a stored 0 is shown as 0.
                case 107: span = value != 0 ? value : CPreference::GetSetting("AUTO_HORIZONTAL_SPAN", 1); break;
                case 108:
                    runTime = value < 0 ? CPreference::GetSetting("AUTO_OPTMODEL_CPU_TIME", 60) : static_cast<int>(value);
                    break;
                case 109: outOfSequence = value >= 1; break;
                case 110: affinityMap = value > 0; break;
                case 111: flexibleUsage = value >= 1; break;
                default: break;
                }
            });
    } catch (CException* e) {
        ReportAutomationError(e);
    }
    CheckDlgButton(kOutOfSequenceCheck, outOfSequence ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kFlexibleUsageCheck, flexibleUsage ? BST_CHECKED : BST_UNCHECKED);
    // The affinity map constraint has no control of its own; it only decides whether this label is
    // enabled.
    if (CWnd* pLabel = GetDlgItem(kFlexibleUsageLabel))
        pLabel->EnableWindow(affinityMap);
    CString text;
    // The span is held in metres and shown without decimals: 1.5 gives 1500 in millimetres or 59
    // in inches.
    text.Format("%1.lf", span * (CAppOptions::Metric() ? 1000.0 : kScorecardInchesPerMetre));
    SetDlgItemText(kSpanEdit, text);
    text.Format("%d", runTime);
    SetDlgItemText(kRunTimeEdit, text);
}

void CScorecardDetailsDlg::GetObjectivesGridHeader()
{
    CAutoSetGrid& grid = *m_pGrid;
    grid.HideCols(0, 0);
    if (m_nPlanType == 0)
        grid.SetColCount(5);
    // Turns thousandths of a character into pixels. An average width of 8 gives a divisor of 125,
    // so the first column, 34000, becomes 272 pixels wide. The lower bound of 1 keeps the division
    // below valid for a font wider than 1000 pixels.
    const int divisor = std::max(1, 1000 / grid.AverageCharWidth());
    ROWCOL col = 1;
    for (const ObjectiveColumn& column : kObjectiveColumns) {
        const CString caption = AutomationText(column.caption);
        // Row 0 is the header row. The caption is also stored as the tooltip attribute.
        grid.SetStyleRange(CGXRange(0, col),
                           CGXStyle().SetValue(caption).SetUserAttribute(kScorecardTooltipAttribute, caption));
        grid.SetColWidth(col, col, column.width / divisor);
        ++col;
    }
    grid.Redraw();
}

void CScorecardDetailsDlg::GetObjectiveNames()
{
    if (!m_pDb)
        return;
    CAutoSetGrid& grid = *m_pGrid;
    CString sql;
    sql.Format("select distinct A.objective_id, B.Objective_name, A.weight, A.obj_threshold, A.score_absolute "
               "from tsydata.sc_objective_item A join tsydata.GA_Objective B on A.objective_id = B.objective_id "
               "where A.scorecard_id = %d and A.profile_id = %d order by A.objective_id",
               m_nScorecardId, m_nProfileId);
    try {
        ForEachQueryRow(m_pDb, sql, 5, [&](const CStringArray& row) {
            // Each record appends one row, so the order on screen is the query's, by objective id.
            const ROWCOL line = grid.GetRowCount() + 1;
            grid.SetRowCount(line);
            const long weight = static_cast<long>(std::atof(row[2]));
            const long pass = static_cast<long>(std::atof(row[3]));
            const long score = static_cast<long>(std::atof(row[4]));
            grid.SetValueRange(CGXRange(line, 1), row[1]);
            grid.SetValueRange(CGXRange(line, 2), ScorecardWhole(weight));
            grid.SetStyleRange(CGXRange(line, 3), CGXStyle()
                                                      .SetControl(GX_IDS_CTRL_NUMERICEDIT)
                                                      .SetUserAttribute(IDS_UA_NUMFORMAT, "%d")
                                                      .SetValue(ScorecardWhole(pass)));
            grid.SetValueRange(CGXRange(line, 4), ScorecardWhole(score));
            // The box compares the whole numbers shown in the row, and reaching the threshold is
            // enough: 80 against 80 is checked, 79 against 80 is not.
            grid.SetStyleRange(CGXRange(line, 5),
                               CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX3D).SetValue(score >= pass ? "1" : "0"));
        });
    } catch (CException* e) {
        ReportAutomationError(e);
    }
    grid.Redraw();
}

void CScorecardDetailsDlg::DeleteScorecard()
{
    if (!m_bDeleteOnClose || !m_nScorecardId || !m_pDb)
        return;
    // Starts as a failure, so a call that sets no return value is reported too. Both variables are
    // bound by address and must live until the statement has run.
    SQLINTEGER result = 1;
    auto id = static_cast<SQLINTEGER>(m_nScorecardId);
    try {
        // Parameters bind by position: the return value is the first question mark, the scorecard
        // id the second.
        m_pDb->AddParameter(SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &result);
        m_pDb->AddParameter(SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &id);
        m_pDb->ExecuteSQL("{ ?=CALL tsydata.p_DeleteScorecards (?) }");
        m_pDb->ClearParameters();
    } catch (CException* e) {
        // Cleared on this path as well, since the connection outlives the local variables the
        // parameters point to.
        m_pDb->ClearParameters();
        ReportAutomationError(e);
        return;
    }
    if (result != 0) {
        CString message;
        message.Format("An error occured executing store procedure p_DeleteScorecards, return code %d",
                       static_cast<int>(result));
        ::MessageBox(m_hWnd, message, "", MB_OK | MB_ICONERROR);
    }
}

void CScorecardDetailsDlg::OnCancel()
{
    // Deleting comes first because its error message needs the window. DestroyWindow on a modeless
    // dialog also ends in PostNcDestroy, which frees this object, so nothing may touch members
    // after it.
    DeleteScorecard();
    if (m_bModeless)
        DestroyWindow();
    else
        EndDialog(IDCANCEL);
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CScorecardSummaryDialog, CDialog)
END_MESSAGE_MAP()

CScorecardSummaryDialog::CScorecardSummaryDialog(CArray<CString, CString>* pLines, CWnd* pParent)
    : CDialog(IDD, pParent), m_pLines(pLines)
{
    EnsureAutomationLoaded();
}

CScorecardSummaryDialog::~CScorecardSummaryDialog() = default;

void CScorecardSummaryDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSummaryList, m_ctlList);
}

BOOL CScorecardSummaryDialog::OnInitDialog()
{
    // The base class runs the data exchange, which attaches m_ctlList; the list cannot be used
    // before this call.
    CDialog::OnInitDialog();
    struct Line {
        CString member, score;
    };
    CArray<Line, const Line&> lines;
    for (INT_PTR i = 0; m_pLines && i < m_pLines->GetSize(); ++i) {
        const CString& text = m_pLines->GetAt(i);
        // Splits at the first tab: "Cola  \t12" gives member "Cola" and score "12". A line without
        // a tab becomes a score with an empty member.
        const int tab = text.Find('\t');
        Line line;
        if (tab >= 0) {
            line.member = text.Left(tab);
            line.member.TrimRight();
            line.score = text.Mid(tab + 1);
        } else {
            line.score = text;
        }
        lines.Add(line);
    }
    int memberWidth = 0, scoreWidth = 0;
    {
        CClientDC dc(&m_ctlList);
        CFont* pOld = m_ctlList.GetFont() ? dc.SelectObject(m_ctlList.GetFont()) : nullptr;
        // The columns start at the width of 20 and 9 capital Ws and grow to the longest text,
        // measured in the list's own font.
        memberWidth = dc.GetTextExtent(CString('W', 20)).cx;
        scoreWidth = dc.GetTextExtent(CString('W', 9)).cx;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
            memberWidth = std::max(memberWidth, static_cast<int>(dc.GetTextExtent(lines[i].member).cx));
            scoreWidth = std::max(scoreWidth, static_cast<int>(dc.GetTextExtent(lines[i].score).cx));
        }
        if (pOld)
            dc.SelectObject(pOld);
    }
    const int columns = memberWidth + scoreWidth;
    CRect client;
    GetClientRect(&client);
    SetWindowPos(nullptr, 0, 0, static_cast<int>(1.2 * columns), client.Height() + 40, SWP_NOZORDER);
    CenterWindow();
    CRect listRect;
    m_ctlList.GetWindowRect(&listRect);
    // A child window is positioned in its parent's client coordinates, not in screen coordinates.
    ScreenToClient(&listRect);
    CRect now;
    GetClientRect(&now);
    const int listWidth = columns + 5;
    // Centred in the client area as it is after the resize: with columns of 300 in all and a
    // client width of 350, the list is 305 wide and starts at 22.
    m_ctlList.SetWindowPos(nullptr, (now.Width() - listWidth) / 2, listRect.top, listWidth, listRect.Height(),
                           SWP_NOZORDER);
    if (CWnd* pClose = GetDlgItem(IDCANCEL)) {
        CRect button;
        pClose->GetWindowRect(&button);
        pClose->SetWindowPos(nullptr, client.Width() / 2 - button.Width(), client.bottom - 20,
                             0, 0, SWP_NOZORDER | SWP_NOSIZE);
    }
    m_ctlList.InsertColumn(0, "Merch Member", LVCFMT_LEFT, memberWidth);
    m_ctlList.InsertColumn(1, "Score", LVCFMT_LEFT, scoreWidth, 1);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const int item = m_ctlList.InsertItem(static_cast<int>(i), lines[i].member);
        // Uses the index InsertItem returned, which differs from i if the list control sorts its
        // items.
        m_ctlList.SetItemText(item, 1, lines[i].score);
    }
    return TRUE;
}
