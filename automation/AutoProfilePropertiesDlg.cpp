/*
 * Edits one profile in memory and writes nothing to the database. OnInitDialog first loads the
 * stored objectives and constraints, unless the profile carries unsaved edits, and then shows them
 * in the grid and the controls. The radio pairs decide whether the span and the run time are the
 * profile's own or the default, and those choices are held in the numbers themselves: a span of 0
 * or a negative run time means the default. OnBnClickedOk checks the input and rebuilds the
 * profile from the controls, so callers should read m_Profile only after IDOK.
 */
#include "AutoProfilePropertiesDlg.h"

#include "AutomationModule.h"

#include "NumericEditControl.h"
#include "TessGridWnd.h"

#include "GXRange.h"
#include "GXStyle.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "ModelServices.h"
#include "Preference.h"

#include "afxdb.h"

#include <cstdlib>
#include <cstdint>

namespace {

// CheckRadioButton works on a range of ids, so the two buttons of each radio pair must stay next
// to each other.
enum : UINT {
    kUseDefaultSpan = 1020,
    kReplaceSpan = 1021,
    kUseDefaultRunTime = 1022,
    kReplaceRunTime = 1023,
    kPropOutOfSequenceCheck = 1024,
    kPropFlexibleUsageCheck = 1025,
    kPropSpanEdit = 2091,
    kDescEdit = 2092,
    kPropNameEdit = 2093,
    kPropRunTimeEdit = 2094,
    kPropObjectivesGrid = 2095,
};

// Columns count from 1 because column 0 holds the row headers, which SetUpGrid hides.
enum : ROWCOL { kColObjective = 1, kColWeight, kColPassScore };

const UINT kObjectiveCaptions[] = {41026, 41027, 41028};
const UINT kWeightsNotHundred = 12068;
const UINT kInvalidName = 12037;
const double kMillimetresPerMetre = 1000.0;
const double kInchesPerMetre = 39.370079040527344;  // the single-precision 39.37008

struct DefaultEntry {
    int weight;
    int passScore;
};

// The values an objective starts with when the profile holds none; those of 1 to 7 add up to
// 100.
DefaultEntry DefaultFor(int objectiveId)
{
    static const DefaultEntry kDefaults[] = {{10, 90}, {20, 70}, {20, 50}, {10, 80}, {10, 70}, {20, 70}, {10, 70}};
    // Ids start at 1 and the table at 0, so objective 2 takes the second pair, weight 20 and pass
    // score 70. An id outside the table gets the fallback below.
    if (objectiveId >= 1 && objectiveId <= 7)
        return kDefaults[objectiveId - 1];
    return {1, 80};
}

CString Whole(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

CLorvantiDb* ApplicationDb()
{
    // Gives null when the application offers no model services; OnInitDialog then skips the reads
    // and leaves the grid without rows.
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetLorvantiDb() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAutoProfilePropertiesDlg, CDialog)
    ON_BN_CLICKED(IDOK, OnBnClickedOk)
    ON_BN_CLICKED(kUseDefaultSpan, OnUseDefaultSpan)
    ON_BN_CLICKED(kReplaceSpan, OnReplaceSpan)
    ON_BN_CLICKED(kUseDefaultRunTime, OnUseDefaultRunTime)
    ON_BN_CLICKED(kReplaceRunTime, OnReplaceRunTime)
END_MESSAGE_MAP()

CAutoProfilePropertiesDlg::CAutoProfilePropertiesDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    EnsureAutomationLoaded();
}

CAutoProfilePropertiesDlg::~CAutoProfilePropertiesDlg() = default;

void CAutoProfilePropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kPropSpanEdit, m_SpanEdit);
    DDX_Control(pDX, kPropRunTimeEdit, m_RunTimeEdit);
    DDX_Check(pDX, kPropOutOfSequenceCheck, m_bAllowOutOfSequence);
    DDX_Check(pDX, kPropFlexibleUsageCheck, m_bAllowFlexibleUsage);
}

BOOL CAutoProfilePropertiesDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_SpanEdit and m_RunTimeEdit to their
    // windows. ShowConstraints uses both, so it has to come later.
    CDialog::OnInitDialog();
    // The limits hold for typing only; text set by code is not cut, so a caller has to keep the
    // name within 50 characters itself.
    SendDlgItemMessage(kPropNameEdit, EM_LIMITTEXT, 50);
    SendDlgItemMessage(kDescEdit, EM_LIMITTEXT, 100);
    SetDlgItemText(kPropNameEdit, m_Profile.m_strName);
    SetDlgItemText(kDescEdit, m_Profile.m_strDesc);

    // The grid control creates its own C++ object, so only the permanent map can supply it. The
    // cast gives null if the control is missing or of another class, and the dialog then works
    // without a grid.
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kPropObjectivesGrid)));
    CLorvantiDb* pDb = ApplicationDb();
    // A modified or new profile holds edits that are not in the database yet, and reading the
    // stored rows would overwrite them. Any other status reads by id; id 0 with nothing stored
    // leaves the entries empty and so shows the defaults.
    const bool readStored = m_Profile.m_nStatus != AUTOSET_MODIFIED && m_Profile.m_nStatus != AUTOSET_NEW;
    if (m_pGrid) {
        SetUpGrid();
        // Must come before FillGrid, which looks up each objective among the entries read here.
        if (readStored && pDb)
            ReadObjectives(pDb);
        if (pDb)
            FillGrid(pDb);
    }
    if (readStored && pDb)
        ReadConstraints(pDb);
    ShowConstraints();
    return TRUE;
}

void CAutoProfilePropertiesDlg::SetUpGrid()
{
    CTessGridWnd& grid = *m_pGrid;
    grid.SetScrollBarMode(SB_BOTH, GX_SCROLLBAR_AUTOMATIC, FALSE);
    grid.SetColCount(3);
    grid.SetRowCount(0);
    grid.HideCols(0, 0);
    grid.SetColWidth(kColObjective, kColObjective, 278);
    grid.SetColWidth(kColWeight, kColPassScore, 140);
    // The static control makes the objective names plain text that cannot be typed over.
    grid.SetStyleRange(CGXRange().SetCols(kColObjective), CGXStyle().SetControl(GX_IDS_CTRL_STATIC));
    CStringArray captions;
    for (UINT id : kObjectiveCaptions)
        captions.Add(AutomationText(id));
    grid.SetColCaption(captions);
}

void CAutoProfilePropertiesDlg::ReadObjectives(CLorvantiDb* pDb)
{
    // The old entries go before the query runs. If it fails, the objectives not read by then
    // appear with their default values.
    m_Profile.RemoveEntries();
    try {
        CRecordset rs(pDb);
        rs.m_strFilter.Format("Profile_Id = %d", m_Profile.m_nId);
        // The order decides which row counts when an objective has several: the highest tab
        // sequence comes first, and within it the lowest step.
        rs.m_strSort = "Obj_Tab_Sequence desc, Objective_id, Step_No";
        rs.Open(CRecordset::forwardOnly,
                "select Step_No, Objective_id, Weight, Obj_Threshold, tolerance from tsydata.GA_Objective_Item",
                CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString value;
            auto entry = std::make_unique<CProfileEntry>();
            entry->m_nStatus = AUTOSET_LOADED;
            rs.GetFieldValue(static_cast<short>(0), value);
            entry->m_nStepNo = std::atoi(value);
            rs.GetFieldValue(static_cast<short>(1), value);
            entry->m_nObjectiveId = std::atoi(value);
            rs.GetFieldValue(static_cast<short>(2), value);
            // Read as a decimal and cut to a whole number, so a stored 12.70 becomes 12.
            entry->m_nWeight = static_cast<int>(std::atof(value));
            rs.GetFieldValue(static_cast<short>(3), value);
            entry->m_nPassScore = static_cast<int>(std::atof(value));
            rs.GetFieldValue(static_cast<short>(4), value);
            entry->m_nTolerance = static_cast<int>(std::atof(value));  // NULL reads as 0
            m_Profile.AddEntry(std::move(entry));
        }
        rs.Close();
    } catch (CException* e) {
        ReportAutomationError(e);
    }
}

void CAutoProfilePropertiesDlg::FillGrid(CLorvantiDb* pDb)
{
    CTessGridWnd& grid = *m_pGrid;
    // Restricts the weight and pass score cells to whole numbers of up to three digits, with 100
    // as the maximum.
    const CGXStyle numeric = CGXStyle()
                                 .SetControl(GX_IDS_CTRL_NUMERICEDIT)
                                 .SetUserAttribute(IDS_UA_MAXVALUE, "100")
                                 .SetUserAttribute(IDS_UA_NUMFORMAT, "%d")
                                 .SetUserAttribute(IDS_UA_FIELDLENGTH, "3")
                                 .SetUserAttribute(IDS_UA_DECIMALS, "0");
    try {
        CRecordset rs(pDb);
        // The catalogue, not the profile, decides the rows, so an objective added to the catalogue
        // later also shows up for older profiles.
        rs.Open(CRecordset::forwardOnly,
                "Select o.Objective_id, o.Objective_name From tsydata.GA_Objective o Where plan_type_id  = 0 "
                "Order by o.Objective_id",
                CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString id, name;
            rs.GetFieldValue(static_cast<short>(0), id);
            rs.GetFieldValue(static_cast<short>(1), name);
            const int objectiveId = std::atoi(id);
            DefaultEntry values = DefaultFor(objectiveId);
            // Stored values win over the defaults. Objective 1 without an entry shows 10 and 90;
            // with an entry of 25 and 60 it shows those.
            if (const CProfileEntry* pEntry = m_Profile.Entry(objectiveId))
                values = {pEntry->m_nWeight, pEntry->m_nPassScore};
            const ROWCOL row = grid.GetRowCount() + 1;
            grid.SetRowCount(row);
            grid.SetValueRange(CGXRange(row, kColObjective), name);
            grid.SetStyleRange(CGXRange(row, kColWeight, row, kColPassScore), numeric);
            grid.SetValueRange(CGXRange(row, kColWeight), Whole(values.weight));
            grid.SetValueRange(CGXRange(row, kColPassScore), Whole(values.passScore));
            // Keeps the objective id itself in the pointer-sized item data. Nothing is allocated,
            // and OnBnClickedOk casts it back to learn which objective a row stands for.
            grid.SetItemDataPtr(row, reinterpret_cast<void*>(static_cast<std::intptr_t>(objectiveId)));
        }
        rs.Close();
    } catch (CException* e) {
        ReportAutomationError(e);
    }
}

void CAutoProfilePropertiesDlg::ReadConstraints(CLorvantiDb* pDb)
{
    try {
        CString sql;
        sql.Format("select i.Constraint_id, i.Value from tsydata.GA_Constraint_Item i where i.Profile_id = %d",
                   m_Profile.m_nId);
        CRecordset rs(pDb);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString id, value;
            rs.GetFieldValue(static_cast<short>(0), id);
            rs.GetFieldValue(static_cast<short>(1), value);
            const double number = std::atof(value);
            // A constraint without a stored row leaves its member as it was. The affinity map and
            // its option cannot be edited here, but they are read so that they travel with the
            // profile and survive a save that rewrites all its constraints.
            switch (std::atoi(id)) {
            case GA_CONSTRAINT_HORIZONTAL_SPAN: m_Profile.m_dHorizontalSpan = number; break;
            case GA_CONSTRAINT_OPTIMIZATION_RUN_TIME: m_Profile.m_dRunTime = number; break;
            case GA_CONSTRAINT_ALLOW_BROKEN_PRODUCT_SEQUENCE: m_Profile.m_dAllowOutOfSequence = number; break;
            case GA_CONSTRAINT_AFFINITY_MAP: m_Profile.m_dAffinityMap = number; break;
            case GA_CONSTRAINT_ALLOW_FLEXIBLE_AFFINITY_MAP_USAGE: m_Profile.m_dAllowFlexibleUsage = number; break;
            case GA_CONSTRAINT_AFFINITY_MAP_OPTION: m_Profile.m_dAffinityMapOption = number; break;
            default: break;
            }
        }
        rs.Close();
    } catch (CException* e) {
        ReportAutomationError(e);
    }
}

void CAutoProfilePropertiesDlg::ShowConstraints()
{
    // Only a span above 0 counts as the profile's own, whereas a run time of 0 does, since the
    // default there is a negative number.
    const bool replaceSpan = m_Profile.m_dHorizontalSpan > 0;
    CheckRadioButton(kUseDefaultSpan, kReplaceSpan, replaceSpan ? kReplaceSpan : kUseDefaultSpan);
    m_SpanEdit.EnableWindow(replaceSpan);
    const bool defaultRunTime = m_Profile.m_dRunTime < 0;
    CheckRadioButton(kUseDefaultRunTime, kReplaceRunTime, defaultRunTime ? kUseDefaultRunTime : kReplaceRunTime);
    m_RunTimeEdit.EnableWindow(!defaultRunTime);

    m_bAllowOutOfSequence = m_Profile.m_dAllowOutOfSequence != 0;
    m_bAllowFlexibleUsage = m_Profile.m_dAllowFlexibleUsage != 0;
    // Moves the two flags just set into the check boxes; it must follow the assignments.
    UpdateData(FALSE);
    // Flexible use refers to an affinity map, so the box is available only when the profile has
    // one.
    GetDlgItem(kPropFlexibleUsageCheck)->EnableWindow(m_Profile.m_dAffinityMap != 0);

    CString caption;
    GetDlgItemText(kReplaceSpan, caption);
    // The unit is appended to the caption already in the window, so this method may run only once
    // per opened dialog.
    caption += CAppOptions::Metric() ? " (mm.):" : " (in.):";
    SetDlgItemText(kReplaceSpan, caption);
    m_SpanEdit.LimitText(CAppOptions::Metric() ? 6 : 4);
    double shown = m_Profile.m_dHorizontalSpan * UnitFactor();
    // With no span of its own the profile shows the preference in the disabled edit, for
    // information only. A preference of 1 metre appears as 1000 in millimetres or 39 in inches.
    if (shown == 0)
        shown = CPreference::GetSetting("AUTO_HORIZONTAL_SPAN", 1) * UnitFactor();
    CString text;
    text.Format("%1.lf", shown);
    m_SpanEdit.SetWindowText(text);

    m_RunTimeEdit.LimitText(3);
    if (defaultRunTime)
        text = CPreference::GetSetting("AUTO_OPTMODEL_CPU_TIME", "60");
    else
        text.Format("%.0f", m_Profile.m_dRunTime);
    m_RunTimeEdit.SetWindowText(text);
}

double CAutoProfilePropertiesDlg::UnitFactor() { return CAppOptions::Metric() ? kMillimetresPerMetre : kInchesPerMetre; }

void CAutoProfilePropertiesDlg::OnBnClickedOk()
{
    // A cell still being edited has not reached the grid's data yet; without this its typed value
    // would be missing from the sum and from the profile.
    if (m_pGrid)
        m_pGrid->TransferCurrentCell();
    UpdateData(TRUE);
    const ROWCOL rows = m_pGrid ? static_cast<ROWCOL>(m_pGrid->GetCount()) : 0;
    int total = 0;
    for (ROWCOL row = 1; row <= rows; ++row)
        total += std::atoi(m_pGrid->GetValueRowCol(row, kColWeight));
    // Weights are shares of a whole: 60 and 40 pass, 60 and 30 are refused with 90 in the message.
    // A grid without rows adds up to 0 and is refused too.
    if (total != 100) {
        CString message;
        message.Format(AutomationText(kWeightsNotHundred), total);
        AfxMessageBox(message, MB_OK);
        return;
    }

    // The texts enter m_Profile before the name is checked, so a refused or later cancelled dialog
    // has already changed them.
    GetDlgItemText(kPropNameEdit, m_Profile.m_strName);
    GetDlgItemText(kDescEdit, m_Profile.m_strDesc);
    if (m_Profile.m_strName.IsEmpty()) {
        AfxMessageBox(AutomationText(kInvalidName), MB_OK);
        GetDlgItem(kPropNameEdit)->SetFocus();
        return;
    }

    // Cleared only after both checks have passed, so a refused input keeps the entries that were
    // there.
    m_Profile.RemoveEntries();
    CString text;
    m_SpanEdit.GetWindowText(text);
    // Converts back to metres: 1500 typed in millimetres is stored as 1.5. The default choice
    // stores 0 and ignores the text, which may show the preference.
    m_Profile.m_dHorizontalSpan = IsDlgButtonChecked(kReplaceSpan) ? std::atof(text) / UnitFactor() : 0;
    m_RunTimeEdit.GetWindowText(text);
    // -1 is the mark for the default that ShowConstraints looks for; a typed 0 remains a value of
    // its own.
    m_Profile.m_dRunTime = IsDlgButtonChecked(kReplaceRunTime) ? std::atof(text) : -1;
    m_Profile.m_dAllowOutOfSequence = m_bAllowOutOfSequence ? 1 : 0;
    m_Profile.m_dAllowFlexibleUsage = m_bAllowFlexibleUsage ? 1 : 0;
    for (ROWCOL row = 1; row <= rows; ++row) {
        // One entry per grid row, with step 1 and tolerance 0 whatever was read earlier.
        auto entry = std::make_unique<CProfileEntry>();
        entry->m_nObjectiveId = static_cast<int>(reinterpret_cast<std::intptr_t>(m_pGrid->GetItemDataPtr(row)));
        entry->m_nWeight = std::atoi(m_pGrid->GetValueRowCol(row, kColWeight));
        entry->m_nPassScore = std::atoi(m_pGrid->GetValueRowCol(row, kColPassScore));
        entry->m_nStepNo = 1;
        entry->m_nTolerance = 0;
        m_Profile.AddEntry(std::move(entry));
    }
    EndDialog(IDOK);
}

// The four radio handlers only switch the edits. The text stays in place, so changing back and
// forth loses nothing; OnBnClickedOk goes by the checked button.
void CAutoProfilePropertiesDlg::OnUseDefaultSpan() { m_SpanEdit.EnableWindow(FALSE); }

void CAutoProfilePropertiesDlg::OnReplaceSpan() { m_SpanEdit.EnableWindow(TRUE); }

void CAutoProfilePropertiesDlg::OnUseDefaultRunTime() { m_RunTimeEdit.EnableWindow(FALSE); }

void CAutoProfilePropertiesDlg::OnReplaceRunTime() { m_RunTimeEdit.EnableWindow(TRUE); }
