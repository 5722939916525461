/*
 * Runs the wizard's options page: a grid with one row per selected combination, where the user
 * picks its BPT, profiles, modes and minimum gap width. When the page becomes active and a reload
 * is due, FillListMerchLoc works out each combination's defaults, writes them back to the sheet
 * and has PopulateGrid add the row. A combo choice goes straight through UpdateMerchLocList into
 * the combination at the same position, whereas widths are collected when the wizard finishes,
 * just before the sheet saves. Rows and combinations must therefore stay in the same order. The
 * BPT cells point into candidate lists owned by the page, which are released only after the cells
 * let go of them.
 */
#include "ModelingOptionsPage.h"

#include "ModelingModule.h"
#include "ModelingRows.h"
#include "ModelingWizardSheet.h"
#include "SelectBPTsDlg.h"

#include "DV.h"
#include "LorvantiDb.h"
#include "Preference.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "ModelServices.h"

#include "NumericEditControl.h"
#include "TessGridWnd.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "GXStylesMap.h"

#include "afxdb.h"
#include "window/MessageBox.h"
#include "window/WaitCursor.h"
#include "win32/PropSheet.h"

namespace {

constexpr int kOptionsGrid = 730;
constexpr int kSelectBptsButton = 824;
constexpr UINT kTextComboId = 51886;
constexpr UINT kBptComboId = 52066;
// The id of the combo's window. Cells refer to the combo by kBptComboId, the id it is registered
// under.
constexpr UINT kBptComboWindow = 12001;
constexpr UINT kAggregateBpt = 122;
constexpr UINT kSelectAProfile = 126;
constexpr UINT kNoKpiProfile = 52062;
constexpr UINT kAggregateBptMissing = 52063;
constexpr UINT kNoBptAvailable = 52064;
constexpr UINT kNullBptName = 52065;
// The captions and widths below are indexed by column minus 1, and CModDlgComboBox relies on the
// columns from BPT to gap mode being consecutive.
constexpr ROWCOL kStoreColumn = 1, kMerchColumn = 2, kLevelColumn = 3, kBptColumn = 4, kProfileColumn = 5,
                 kKpiColumn = 6, kFillColumn = 7, kGapColumn = 8, kWidthColumn = 9;
// Captions (string table) and widths of the columns 1 to 9.
constexpr UINT kOptionsCaptions[] = {55233, 52059, 55228, 52060, 55234, 55235, 55236, 55237, 55238};
constexpr int kOptionsWidths[] = {140, 140, 50, 140, 140, 140, 120, 120, 80};
// The gap width's application field at the store level of the modeling results.
constexpr WORD kGapWidthAppField = 135;
constexpr DWORD kModelingResultsEntity = 0x10000000;
const COLORREF kGrey = RGB(192, 192, 192);

CString OptionsText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// Ends each entry, the last one too, with a line break: "A" and "B" become "A\r\nB\r\n". The order
// matters, since BPT cells store a position in this list.
CString ChoiceList(const std::vector<CString>& entries)
{
    CString list;
    for (const CString& entry : entries)
        list += entry + "\r\n";
    return list;
}

// The grid's read-only lock lifted for as long as it lives; the grid itself stays editable.
class OptionsWriting {
public:
    // Keeps the previous lock state and puts that back, so a nested use does not lock the grid too
    // early.
    explicit OptionsWriting(CTessGridWnd* pGrid) : m_pGrid(pGrid), m_bLock(pGrid->LockReadOnly(FALSE)) {}
    ~OptionsWriting() { m_pGrid->LockReadOnly(m_bLock); }
    // A copy would restore the lock a second time, so copying is ruled out.
    OptionsWriting(const OptionsWriting&) = delete;
    OptionsWriting& operator=(const OptionsWriting&) = delete;

private:
    CTessGridWnd* m_pGrid;
    BOOL m_bLock;
};

CGXStyle GreyCell(const CString& text)
{
    CGXStyle style;
    style.SetValue(text).SetReadOnly(TRUE).SetInterior(kGrey);
    return style;
}

}  // namespace

BEGIN_MESSAGE_MAP(CModDlgComboBox, CGXComboBoxWnd)
END_MESSAGE_MAP()

CModDlgComboBox::CModDlgComboBox(CGXGridCore* pGrid) : CGXComboBoxWnd(pGrid) {}

// Turns a new selection in a cell's combo into a change of the combination behind the row. Other
// notifications, and those of other windows, go directly to the base class, which also receives
// the selection change once it has been stored.
BOOL CModDlgComboBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (reinterpret_cast<HWND>(lParam) != m_hWnd || HIWORD(wParam) != CBN_SELCHANGE)
        return CGXComboBoxWnd::OnCommand(wParam, lParam);
    auto* pGrid = dynamic_cast<CTessGridWnd*>(GetParent());
    const int selection = GetCurSel();
    ROWCOL row = 0, col = 0;
    // Without a selection, a grid or a current cell there is nothing to store, and the base class
    // is not called.
    if (selection < 0 || !pGrid || !pGrid->GetCurrentCell(row, col))
        return 0;
    auto* pPage = dynamic_cast<CSelectBPTAutoKPIProfile*>(pGrid->GetParent());
    CString text;
    GetLBText(selection, text);
    CString bpt, profile, kpi, fill, gap;
    double width = 0;
    if (pPage && col >= kBptColumn && col <= kGapColumn) {
        switch (col) {
        case kBptColumn: {
            CString index;
            index.Format("%d", selection);
            // The cell gets the position, not the text, because two BPTs can have the same name.
            // It must be written before UpdateMerchLocList runs, which reads it back from the
            // cell.
            pGrid->SetValueRange(CGXRange(row, col), index);
            bpt = text;
            break;
        }
        case kProfileColumn: profile = text; break;
        case kKpiColumn: kpi = text; break;
        case kFillColumn: fill = text; break;
        default: gap = text; break;
        }
        // Only the text of the current column is filled in. For the BPT column, profile comes back
        // with the name of the profile that belongs to the new BPT.
        pPage->UpdateMerchLocList(static_cast<int>(row), static_cast<int>(col), bpt, profile, kpi, fill, gap, width);
        if (col == kBptColumn) {
            // A new BPT brings its own profile, so the neighbouring cell has to follow. The grid's
            // lock is lifted for this one write and then restored.
            const BOOL locked = pGrid->LockReadOnly(FALSE);
            pGrid->SetStyleRange(CGXRange(row, kProfileColumn), CGXStyle().SetValue(profile).SetReadOnly(FALSE));
            pGrid->LockReadOnly(locked);
        }
    }
    return CGXComboBoxWnd::OnCommand(wParam, lParam);
}

IMPLEMENT_DYNCREATE(CSelectBPTAutoKPIProfile, CPropertyPage)

BEGIN_MESSAGE_MAP(CSelectBPTAutoKPIProfile, CPropertyPage)
    ON_MESSAGE(WM_DLGGRID_SELSTART, OnGridSelection)
    ON_BN_CLICKED(kSelectBptsButton, OnSelectBPTS)
END_MESSAGE_MAP()

CSelectBPTAutoKPIProfile::CSelectBPTAutoKPIProfile() : CPropertyPage(IDD) { EnsureModelingLoaded(); }

CSelectBPTAutoKPIProfile::CSelectBPTAutoKPIProfile(CDatabase* pDatabase) : CPropertyPage(IDD), m_pDatabase(pDatabase)
{
    EnsureModelingLoaded();
}

CSelectBPTAutoKPIProfile::~CSelectBPTAutoKPIProfile() = default;

CModelingWizardSheet* CSelectBPTAutoKPIProfile::Sheet() const
{
    return dynamic_cast<CModelingWizardSheet*>(GetSheet());
}

// Maps a grid row to its combination by position: row 3 is the third entry, two steps from the
// start. The header row 0, a row past the end or a missing sheet gives null. The sheet keeps
// ownership of the result.
stSelMerchLoc* CSelectBPTAutoKPIProfile::CombinationOfRow(ROWCOL nRow) const
{
    CModelingWizardSheet* pSheet = Sheet();
    if (!pSheet || nRow < 1 || nRow > pSheet->m_lstSelMerchLoc.size())
        return nullptr;
    auto it = pSheet->m_lstSelMerchLoc.begin();
    std::advance(it, nRow - 1);
    return it->get();
}

BOOL CSelectBPTAutoKPIProfile::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    InitGrid();
    return TRUE;
}

// Sets up the empty grid with its columns, its two combos and the attributes for the width cells.
// It must run before rows are added, because the cell styles name these controls and attributes.
BOOL CSelectBPTAutoKPIProfile::InitGrid()
{
    // FromHandlePermanent finds only a window that already has its C++ object and makes no
    // temporary one. If this fails, m_pGrid stays null, which the other methods test for.
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kOptionsGrid)));
    if (!m_pGrid)
        return FALSE;
    CGXGridParam& param = *m_pGrid->GetParam();
    // Undo is off during the setup, so the user cannot undo the captions and column widths.
    param.EnableUndo(FALSE);
    m_pGrid->SetRowCount(0);
    m_pGrid->SetColCount(9);
    for (ROWCOL column = 1; column <= 9; ++column) {
        m_pGrid->SetValueRange(CGXRange(0, column), OptionsText(kOptionsCaptions[column - 1]));
        m_pGrid->SetColWidth(column, column, kOptionsWidths[column - 1]);
    }
    param.EnableUndo(TRUE);
    param.EnableSelection(GX_SELROW);
    param.EnableMoveRows(FALSE);
    param.EnableMoveCols(FALSE);
    param.EnableTrackRowHeight(0);
    m_pTextCombo = new CModDlgComboBox(m_pGrid);
    m_pTextCombo->Create(CBS_DROPDOWNLIST | WS_VSCROLL, kTextComboId);
    m_pGrid->RegisterControl(kTextComboId, m_pTextCombo);
    m_pBptCombo = new CModDlgComboBox(m_pGrid);
    m_pBptCombo->Create(CBS_DROPDOWNLIST | WS_VSCROLL, kBptComboWindow);
    // The BPT cells hold a position counted from 0, and the combo displays the entry at that
    // position instead of the number.
    m_pBptCombo->m_nIndexValue = 0;
    m_pBptCombo->m_bDispChoice = TRUE;
    m_pGrid->RegisterControl(kBptComboId, m_pBptCombo);
    if (CGXStylesMap* pStyles = param.GetStylesMap()) {
        pStyles->AddUserAttribute(IDS_UA_NUMFORMAT);
        pStyles->AddUserAttribute(IDS_UA_FIELDLENGTH);
        pStyles->AddUserAttribute(IDS_UA_DECIMALS);
    }
    return TRUE;
}

BOOL CSelectBPTAutoKPIProfile::OnSetActive()
{
    CModelingWizardSheet* pSheet = Sheet();
    // The rows are built again only on request. Otherwise a return to the page would discard
    // widths that have been typed but not yet stored.
    if (pSheet && pSheet->m_bOptionsReload == 1) {
        FillListMerchLoc();
        pSheet->m_bOptionsReload = 0;
    }
    if (pSheet)
        pSheet->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
    // The button is for aggregate rows, so it stays disabled until OnGridSelection sees one
    // selected.
    if (CWnd* pButton = GetDlgItem(kSelectBptsButton))
        pButton->EnableWindow(FALSE);
    return CPropertyPage::OnSetActive();
}

void CSelectBPTAutoKPIProfile::RemoveAllRows()
{
    // Comes first, as the cells must give up their candidate pointers while the rows still exist.
    ReleaseBPTComboData();
    if (!m_pGrid)
        return;
    OptionsWriting writing(m_pGrid);
    if (m_pGrid->GetRowCount() > 0)
        m_pGrid->RemoveRows(1, m_pGrid->GetRowCount());
}

// Builds the rows from the sheet's combinations, in list order, and stores the defaults it settles
// on back into them. What the grid shows and what Save would write thus agree even if the user
// changes nothing.
BOOL CSelectBPTAutoKPIProfile::FillListMerchLoc()
{
    CWaitCursor wait;
    std::vector<CString> fillNames, gapNames;
    GetFillModeNames(fillNames);
    GetGapModeNames(gapNames);
    RemoveAllRows();
    CModelingWizardSheet* pSheet = Sheet();
    if (!pSheet || !m_pGrid)
        return FALSE;
    // Must be set before the loop: the validation behind the BPT lookups and PopulateGrid both
    // depend on it.
    m_nCurInstanceType = pSheet->m_pInstanceHeader->nType;
    const long locLevel = CPreference::GetSetting("AUTO_LOC_LEVEL", 4);
    const long layer = pSheet->m_pCycleSettings->lLayerId;
    const long lowest = static_cast<long>(CModelingWizardSheet::LowestAssortmentLevel());
    const bool newInstance = pSheet->m_eWizardMode == WizardMode_New;
    std::vector<CString> profileNames, kpiNames;
    GetAutoProfiles(profileNames);
    GetKPIProfileNames(kpiNames);
    const CString noKpi = OptionsText(kNoKpiProfile);
    // "No KPI profile" is not a database row, so it is added as the last choice.
    kpiNames.push_back(noKpi);
    const CString selectProfile = OptionsText(kSelectAProfile);
    m_pGrid->HideCols(kStoreColumn, kStoreColumn, m_nCurInstanceType == kLocationIndependent);

    for (const auto& pCombination : pSheet->m_lstSelMerchLoc) {
        stSelMerchLoc& combination = *pCombination;
        OptionsRow row;
        if (m_nCurInstanceType == kLocationSpecific)
            GetStoreName(combination.lLv4LocId, row.strStore);
        GetMerch(combination.lMerchLevel, combination.lMerchId, row.strMerch);
        row.strLevel.Format("%d", static_cast<int>(combination.lMerchLevel));
        const bool aggregate = combination.lMerchLevel != lowest;

        BptCandidates candidates;
        long keptBpt = 0;
        bool storedKept = false;
        if (aggregate) {
            // An aggregate row shows one fixed entry, because its BPTs are in the combination's
            // own list. Its candidates stay empty.
            row.bptNames.push_back(OptionsText(kAggregateBpt));
            GetAggregateBPT(combination);
            if (combination.lBptId == -2)
                AfxMessageBox(kAggregateBptMissing, MB_OK);
        } else {
            GetSortedBPTIds(combination.lMerchId, layer, &combination, candidates);
            if (candidates.empty()) {
                row.bptNames.push_back(OptionsText(kNoBptAvailable));
            } else {
                for (const auto& candidate : candidates) {
                    // One name per candidate, so that positions match.
                    const size_t before = row.bptNames.size();
                    GetBPTName(candidate.first, row.bptNames);
                    if (row.bptNames.size() == before)
                        row.bptNames.push_back(OptionsText(kNullBptName));
                    row.bptNames.resize(before + 1);
                }
                // The best-ranked candidate is the default. A stored BPT replaces it if it is
                // still among the candidates, except in a new location-independent instance, which
                // always starts with the best one.
                keptBpt = candidates.front().first;
                if (!(newInstance && m_nCurInstanceType == kLocationIndependent))
                    for (size_t i = 0; i < candidates.size(); ++i)
                        if (candidates[i].first == combination.lBptId) {
                            keptBpt = combination.lBptId;
                            row.nShownBpt = static_cast<int>(i);
                            storedKept = true;
                            break;
                        }
            }
        }

        long profileId = combination.lProfileId;
        if (aggregate) {
            if (combination.lProfileId == 0)
                row.strProfile = selectProfile;
            else
                GetProfileNameForSelectedBPT(row.strProfile, profileId, 0);
        } else if (!candidates.empty()) {
            // A new location-specific row keeps a stored profile, an edited row the profile
            // of its stored BPT; otherwise the kept BPT brings its own.
            const bool byId = newInstance ? m_nCurInstanceType == kLocationSpecific && combination.lProfileId != 0
                                          : storedKept;
            if (byId) {
                GetProfileNameForSelectedBPT(row.strProfile, profileId, 0);
            } else {
                profileId = 0;
                GetProfileNameForSelectedBPT(row.strProfile, profileId, keptBpt);
            }
            // A BPT without a profile leaves the name empty, so the prompt is shown instead.
            if (row.strProfile.IsEmpty())
                row.strProfile = selectProfile;
        } else if (newInstance && m_nCurInstanceType == kLocationIndependent) {
            row.strProfile = selectProfile;
        } else {
            GetProfileNameForSelectedBPT(row.strProfile, profileId, 0);
        }

        long kpiId = combination.lKpiProfileId;
        if (m_nCurInstanceType == kLocationIndependent && newInstance) {
            // Reset first, because GetBestKPIProfileId leaves the id alone when nothing is mapped;
            // the row then shows "no KPI profile".
            kpiId = 0;
            GetBestKPIProfileId(combination.lLv4LocId, combination.lMerchId, combination.lMerchLevel, locLevel, kpiId);
        }
        if (kpiId == 0 || kpiId == -1)
            row.strKpi = noKpi;
        else
            GetKPIProfileNameForAKPIId(row.strKpi, kpiId);

        // Points to a local list. That is enough, because PopulateGrid copies it before this
        // iteration ends.
        row.pCandidates = candidates.empty() ? nullptr : &candidates;
        row.profileNames = profileNames;
        row.kpiNames = kpiNames;
        row.fillNames = fillNames;
        row.gapNames = gapNames;
        row.nFillMode = combination.nFillMode;
        row.nGapMode = combination.nGapMode;
        row.dMinGapWidth = combination.dMinGapWidth;
        PopulateGrid(row);

        // For an aggregate, lBptId holds the -1 or -2 marker from GetAggregateBPT and must not be
        // overwritten.
        if (!aggregate)
            combination.lBptId = keptBpt;
        // An id of 0 means that no profile was found, and the combination keeps the one it had.
        if (profileId != 0)
            combination.lProfileId = profileId;
        // "None" is stored uniformly as -1, whether the id was 0 or negative.
        combination.lKpiProfileId = kpiId > 0 ? kpiId : -1;
    }
    return TRUE;
}

// Appends one row and fills its cells. Store, merchandise and level are grey and read-only; the
// other cells get a combo or a numeric control. A BPT, profile or mode cell with no choices is
// left without a control.
void CSelectBPTAutoKPIProfile::PopulateGrid(const OptionsRow& data)
{
    OptionsWriting writing(m_pGrid);
    const ROWCOL row = m_pGrid->GetRowCount() + 1;
    m_pGrid->SetRowCount(row);
    if (m_nCurInstanceType == kLocationSpecific)
        m_pGrid->SetStyleRange(CGXRange(row, kStoreColumn), GreyCell(data.strStore));
    m_pGrid->SetStyleRange(CGXRange(row, kMerchColumn), GreyCell(data.strMerch));
    m_pGrid->SetStyleRange(CGXRange(row, kLevelColumn), GreyCell(data.strLevel));
    if (!data.bptNames.empty()) {
        CGXStyle style;
        CString value;
        value.Format("%d", data.nShownBpt);
        style.SetChoiceList(ChoiceList(data.bptNames)).SetValue(value).SetControl(kBptComboId).SetReadOnly(FALSE);
        if (data.pCandidates) {
            // The cell keeps the address of the copy, so the container must not move its elements
            // as it grows. ReleaseBPTComboData ends the life of these copies.
            m_candidateLists.push_back(*data.pCandidates);
            style.SetItemDataPtr(&m_candidateLists.back());
        }
        m_pGrid->SetStyleRange(CGXRange(row, kBptColumn), style);
    }
    if (!data.profileNames.empty()) {
        CGXStyle style;
        style.SetChoiceList(ChoiceList(data.profileNames))
            .SetValue(data.strProfile.IsEmpty() ? data.profileNames.front() : data.strProfile)
            .SetControl(kTextComboId)
            .SetReadOnly(FALSE);
        m_pGrid->SetStyleRange(CGXRange(row, kProfileColumn), style);
    }
    {
        CGXStyle style;
        style.SetChoiceList(ChoiceList(data.kpiNames)).SetValue(data.strKpi).SetControl(kTextComboId).SetReadOnly(FALSE);
        m_pGrid->SetStyleRange(CGXRange(row, kKpiColumn), style);
    }
    // Both mode columns are filled in the same way, fill first and gap second.
    const std::pair<const std::vector<CString>*, int> modes[] = {{&data.fillNames, data.nFillMode},
                                                                 {&data.gapNames, data.nGapMode}};
    ROWCOL column = kFillColumn;
    for (const auto& [pNames, position] : modes) {
        if (!pNames->empty()) {
            CGXStyle style;
            style.SetChoiceList(ChoiceList(*pNames)).SetControl(kTextComboId).SetReadOnly(FALSE);
            // A stored mode outside the list shows nothing.
            if (position >= 0 && position < static_cast<int>(pNames->size()))
                style.SetValue((*pNames)[static_cast<size_t>(position)]);
            m_pGrid->SetStyleRange(CGXRange(row, column), style);
        }
        // Advances even when a list is empty, so the gap names cannot slip into the fill column.
        ++column;
    }
    CString width;
    // Widths are stored in metres and shown in the field's display format. UpdateMinWidth converts
    // back with the same WidthFormat, so both directions must keep using it.
    width.Format("%f", CDV::ConvertFromMeters(data.dMinGapWidth, static_cast<FMT_TYPE>(WidthFormat())));
    CGXStyle style;
    style.SetValue(width)
        .SetControl(GX_IDS_CTRL_NUMERICEDIT)
        .SetUserAttribute(IDS_UA_NUMFORMAT, "%.3f")
        .SetUserAttribute(IDS_UA_FIELDLENGTH, "8")
        .SetUserAttribute(IDS_UA_DECIMALS, "3")
        .SetReadOnly(FALSE);
    m_pGrid->SetStyleRange(CGXRange(row, kWidthColumn), style);
}

// Finds the display format of the gap width field. The application's model services are asked
// first, then the map of the page's database if it is a CLorvantiDb; with neither, the general
// format applies.
int CSelectBPTAutoKPIProfile::WidthFormat() const
{
    const WORD fieldId = CFieldIdConv::AppField2MapField(kGapWidthAppField, static_cast<HL_TYPE>(4), kModelingResultsEntity);
    const CMapField* pField = nullptr;
    if (CModelServices* pServices = CModelServices::FromApp())
        pField = pServices->GetMapField(fieldId);
    if (!pField)
        if (auto* pDb = dynamic_cast<CLorvantiDb*>(m_pDatabase); pDb && pDb->GetMap()) {
            CMapField* pFound = nullptr;
            if (pDb->GetMap()->GetField(fieldId, pFound))
                pField = pFound;
        }
    return pField ? pField->GetFormatType() : FMT_GENERAL;
}

// Stores one cell's new value in the row's combination. It first turns the text of column nCol
// into an id or a mode and then writes that to the matching member; texts of other columns are
// ignored. For the BPT column strProfile is an output. The result is 1 in all cases, also when the
// row has no combination.
int CSelectBPTAutoKPIProfile::UpdateMerchLocList(int nRow, int nCol, CString strBpt, CString& strProfile, CString& strKpi,
                                                 CString& strFillMode, CString& strGapMode, double& dWidth)
{
    (void)strBpt;
    long bptId = 0, profileId = 0, kpiId = 0;
    int mode = 0;
    const auto row = static_cast<ROWCOL>(nRow);
    switch (nCol) {
    case kBptColumn: {
        CGXStyle style;
        m_pGrid->ComposeStyleRowCol(row, kBptColumn, &style);
        const auto* pCandidates = static_cast<const BptCandidates*>(style.GetItemDataPtr());
        // The cell holds a position in the candidate list attached to its style. With no list or a
        // position outside it, bptId stays 0, the profile lookup then searches for id 0, and an
        // empty result becomes the prompt.
        const long position = atol(m_pGrid->GetValueRowCol(row, kBptColumn));
        if (pCandidates && position >= 0 && position < static_cast<long>(pCandidates->size()))
            bptId = (*pCandidates)[static_cast<size_t>(position)].first;
        strProfile.Empty();
        GetProfileNameForSelectedBPT(strProfile, profileId, bptId);
        if (strProfile.IsEmpty())
            strProfile = OptionsText(kSelectAProfile);
        break;
    }
    // A text that matches no profile, such as the prompt, leaves the id at 0.
    case kProfileColumn: GetProfileIdFromProfileName(strProfile, profileId); break;
    case kKpiColumn:
        // The "no KPI profile" text has no row to look up, so it is translated to -1 here, the
        // value FillListMerchLoc also uses.
        if (strKpi.CompareNoCase(OptionsText(kNoKpiProfile)) == 0)
            kpiId = -1;
        else
            GetKPIDNameFromKPIName(strKpi, kpiId);
        break;
    // Any text other than the "off" name counts as on. ReadModeNames must have run before, since
    // it sets that name.
    case kFillColumn: mode = strFillMode != m_strFillModeOff ? 1 : 0; break;
    case kGapColumn: mode = strGapMode != m_strGapModeOff ? 1 : 0; break;
    default: break;
    }
    // The row's combination by its place: rows and combinations are in the same order, and
    // two combinations may show the same texts.
    stSelMerchLoc* pCombination = CombinationOfRow(row);
    if (!pCombination)
        return 1;
    switch (nCol) {
    case kBptColumn:
        pCombination->lBptId = bptId;
        pCombination->lProfileId = profileId;
        break;
    case kProfileColumn: pCombination->lProfileId = profileId; break;
    case kKpiColumn: pCombination->lKpiProfileId = kpiId; break;
    case kFillColumn: pCombination->nFillMode = mode; break;
    case kGapColumn: pCombination->nGapMode = mode; break;
    // The caller has already converted the width to metres.
    case kWidthColumn: pCombination->dMinGapWidth = dWidth; break;
    default: break;
    }
    return 1;
}

// Copies all width cells into their combinations. The width column has no combo that would report
// a change, so this has to run before the sheet is saved.
void CSelectBPTAutoKPIProfile::UpdateMinWidth()
{
    if (!m_pGrid)
        return;
    const auto format = static_cast<FMT_TYPE>(WidthFormat());
    for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row) {
        // atof yields 0 for an empty cell or text that is not a number, so such a row gets a
        // minimum width of 0.
        double width = CDV::ConvertToMeters(atof(m_pGrid->GetValueRowCol(row, kWidthColumn)), format);
        CString none;
        CString profile, kpi, fill, gap;
        UpdateMerchLocList(static_cast<int>(row), static_cast<int>(kWidthColumn), none, profile, kpi, fill, gap, width);
    }
}

// Remembers the selected row for OnSelectBPTS and enables the button for aggregate rows. Row 0 or
// a nonzero lParam clears the selection and disables it.
LRESULT CSelectBPTAutoKPIProfile::OnGridSelection(WPARAM wParam, LPARAM lParam)
{
    const auto row = static_cast<ROWCOL>(wParam);
    bool aggregate = false;
    if (row != 0 && lParam == 0 && m_pGrid) {
        m_nSelectedRow = static_cast<int>(row);
        // Compares texts: with the default setting "5", a row of level 4 is an aggregate and a row
        // of level 5 is not.
        aggregate = m_pGrid->GetValueRowCol(row, kLevelColumn) != CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", "5");
    } else {
        m_nSelectedRow = 0;
    }
    if (CWnd* pButton = GetDlgItem(kSelectBptsButton))
        pButton->EnableWindow(aggregate ? TRUE : FALSE);
    return 0;
}

void CSelectBPTAutoKPIProfile::OnSelectBPTS()
{
    CModelingWizardSheet* pSheet = Sheet();
    if (!pSheet || m_nSelectedRow < 1 || CombinationOfRow(static_cast<ROWCOL>(m_nSelectedRow)) == nullptr)
        return;
    // Grid rows count from 1 and the dialog's index from 0, so row 1 is passed as 0.
    auto dialog = std::make_unique<CSelectBPTsDlg>(pSheet, m_nSelectedRow - 1);
    dialog->DoModal();
}

BOOL CSelectBPTAutoKPIProfile::OnWizardFinish()
{
    // Comes before Save, which would otherwise write the widths as they were before the user's
    // edits.
    UpdateMinWidth();
    if (CModelingWizardSheet* pSheet = Sheet()) {
        CWaitCursor wait;
        pSheet->Save();
    }
    // Nothing reads the candidates after the save, so they are released here while the grid window
    // still exists.
    ReleaseBPTComboData();
    return CPropertyPage::OnWizardFinish();
}

LRESULT CSelectBPTAutoKPIProfile::OnWizardBack()
{
    if (CModelingWizardSheet* pSheet = Sheet()) {
        *pSheet->m_pnNavigateForward = 0;
        // When a location-specific instance is edited, going back leads to a page that offers only
        // Next. In the other cases both Back and Next are shown.
        const bool firstPageNext =
            pSheet->m_eWizardMode == WizardMode_Edit && pSheet->m_pInstanceHeader->nType == kLocationSpecific;
        pSheet->PostMessage(PSM_SETWIZBUTTONS, 0, firstPageNext ? PSWIZB_NEXT : PSWIZB_BACK | PSWIZB_NEXT);
    }
    return CPropertyPage::OnWizardBack();
}

void CSelectBPTAutoKPIProfile::OnCancel()
{
    // Done before the base class handles the cancel, while the cells can still be reached.
    ReleaseBPTComboData();
    CPropertyPage::OnCancel();
}

// Detaches the candidate lists from the BPT cells and then destroys them. The order matters:
// cleared first, the lists would leave the cells with dangling addresses that UpdateMerchLocList
// reads. A repeated call finds nothing left to do.
void CSelectBPTAutoKPIProfile::ReleaseBPTComboData()
{
    // Without a grid window there are no cells to clean, but the lists are still freed below.
    if (m_pGrid && m_pGrid->GetSafeHwnd()) {
        OptionsWriting writing(m_pGrid);
        for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row) {
            CGXStyle style;
            m_pGrid->ComposeStyleRowCol(row, kBptColumn, &style);
            // Rows without candidates, such as aggregates, have no pointer and are left untouched.
            if (style.GetItemDataPtr())
                m_pGrid->SetStyleRange(CGXRange(row, kBptColumn), CGXStyle().SetItemDataPtr(nullptr));
        }
    }
    m_candidateLists.clear();
}
