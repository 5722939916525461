/*
 * Fills one grid row per member of a combination and writes the chosen BPTs and the row order back
 * at OK. Each row carries two pointers: the member's item in column 0 and its candidate ids in
 * column 2. The combo cell holds just an index, which OnOK turns into an id through that list. The
 * items belong to the combination and the id lists to the dialog, so neither may move or go while
 * the grid is still being read. Both OnOK and OnCancel detach the id lists before freeing them.
 */
#include "SelectBPTsDlg.h"

#include "ModelingModule.h"
#include "ModelingOptionsPage.h"
#include "ModelingWizardSheet.h"

#include "ListGrid.h"
#include "TessGridWnd.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxdb.h"

#include <iterator>

namespace {

constexpr int kBptsGrid = 736;
// The id under which the grid registers the combo, and by which cells ask for it; kBptsComboWindow
// is the child window's own id.
constexpr UINT kBptsComboId = 51699;
constexpr UINT kBptsComboWindow = 12001;
constexpr UINT kMerchNameCaption = 52059;
constexpr UINT kBptNameCaption = 52060;
constexpr UINT kNoBptAvailableText = 52064;
const COLORREF kBptsGrey = RGB(192, 192, 192);

CString BptsText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSelectBPTCombo, CGXComboBoxWnd)
END_MESSAGE_MAP()

CSelectBPTCombo::CSelectBPTCombo(CGXGridCore* pGrid) : CGXComboBoxWnd(pGrid) {}

BOOL CSelectBPTCombo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only a selection change of this very window counts. The dialog is two levels up: the combo's
    // parent is the grid, and the grid's parent the dialog.
    if (reinterpret_cast<HWND>(lParam) == m_hWnd && HIWORD(wParam) == CBN_SELCHANGE)
        if (CWnd* pGrid = GetParent())
            if (auto* pDialog = dynamic_cast<CSelectBPTsDlg*>(pGrid->GetParent()))
                pDialog->m_bModified = TRUE;
    return CGXComboBoxWnd::OnCommand(wParam, lParam);
}

BEGIN_MESSAGE_MAP(CSelectBPTsDlg, CDialog)
    ON_MESSAGE(WM_DLGGRID_SELSTART, OnGridSelStart)
END_MESSAGE_MAP()

CSelectBPTsDlg::CSelectBPTsDlg(CWnd* pSheet, int nIndex)
    : CDialog(IDD, pSheet), m_pSheet(dynamic_cast<CModelingWizardSheet*>(pSheet)), m_nIndex(nIndex)
{
    EnsureModelingLoaded();
}

CSelectBPTsDlg::~CSelectBPTsDlg() = default;

BOOL CSelectBPTsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kBptsGrid)));
    // std::advance below checks no bounds, so the index is tested here. On failure the dialog
    // still opens, but without member rows.
    if (!m_pGrid || !m_pSheet || m_nIndex < 0 || m_nIndex >= static_cast<int>(m_pSheet->m_lstSelMerchLoc.size()))
        return TRUE;
    m_pGrid->SetScrollBarMode(SB_BOTH, 10, FALSE);
    m_pGrid->SetColCount(2);
    // A fixed share of the font's width, as the list has always been laid out.
    TEXTMETRIC metrics{};
    if (CDC* pDC = m_pGrid->GetDC()) {
        pDC->GetTextMetrics(&metrics);
        m_pGrid->ReleaseDC(pDC);
    }
    // A width of 7 gives the divisor 1000 / 7 = 142 and a column of 36000 / 142 = 253. Without a
    // device context the metrics stay zero and 7 is used. The test on the divisor prevents a
    // division by zero for widths above 1000.
    const int fontWidth = metrics.tmAveCharWidth > 0 ? static_cast<int>(metrics.tmAveCharWidth) : 7;
    const int divisor = 1000 / fontWidth;
    m_pGrid->SetColWidth(1, 1, 36000 / (divisor > 0 ? divisor : 1));
    m_pGrid->SetValueRange(CGXRange(0, 1), BptsText(kMerchNameCaption));
    m_pGrid->SetValueRange(CGXRange(0, 2), BptsText(kBptNameCaption));
    auto* pCombo = new CSelectBPTCombo(m_pGrid);
    pCombo->Create(CBS_DROPDOWNLIST | WS_VSCROLL, kBptsComboWindow);
    // The cell's value is a zero-based index while the cell shows the entry's text. OnOK relies on
    // this numbering to look up the id.
    pCombo->m_nIndexValue = 0;
    pCombo->m_bDispChoice = TRUE;
    m_pGrid->RegisterControl(kBptsComboId, pCombo);

    auto it = m_pSheet->m_lstSelMerchLoc.begin();
    std::advance(it, m_nIndex);
    stSelMerchLoc& combination = **it;
    auto* pPage = dynamic_cast<CSelectBPTAutoKPIProfile*>(m_pSheet->GetActivePage());
    if (!pPage)
        return TRUE;
    const long layer = m_pSheet->m_pCycleSettings->lLayerId;
    const long lowest = static_cast<long>(CModelingWizardSheet::LowestAssortmentLevel());
    // The lock is lifted so that read-only cells can be filled; the former state is put back after
    // the loop.
    const BOOL locked = m_pGrid->LockReadOnly(FALSE);
    ROWCOL row = 0;
    // Taken by reference, because the address of the item itself goes into column 0. vecBpts must
    // therefore not grow or be replaced while the rows are in use.
    for (stBptItem& item : combination.vecBpts) {
        m_pGrid->SetRowCount(++row);
        CString name;
        pPage->GetMerch(lowest, item.lBptMerchId, name);
        m_pGrid->SetStyleRange(CGXRange(row, 1), CGXStyle()
                                                     .SetValue(name)
                                                     .SetReadOnly(TRUE)
                                                     .SetTextColor(RGB(0, 0, 0))
                                                     .SetInterior(kBptsGrey));
        BptCandidates candidates;
        pPage->GetSortedBPTIds(item.lBptMerchId, layer, &combination, candidates);
        // A member without a BPT shows its first candidate. This changes only the cell; the item
        // keeps its old id for now.
        long current = item.lBptId;
        if (current < 1 && !candidates.empty())
            current = candidates.front().first;
        // Nothing to choose from: the cell gets no id list, which OnOK takes as the sign to store
        // 0.
        if (current < 1) {
            m_pGrid->SetStyleRange(CGXRange(row, 2), CGXStyle()
                                                         .SetValue(BptsText(kNoBptAvailableText))
                                                         .SetReadOnly(TRUE)
                                                         .SetInterior(kBptsGrey));
        } else {
            CString choices;
            std::vector<long> ids;
            // With candidates 12, 40, 7 and current 40, the position is 1 and OnOK reads ids[1] =
            // 40 again. It stays -1 when the current BPT is not among the candidates.
            int position = -1;
            for (const auto& candidate : candidates) {
                std::vector<CString> names;
                pPage->GetBPTName(candidate.first, names);
                // A candidate without its planogram cannot be offered.
                if (names.empty())
                    AfxThrowInvalidArgException();
                // Choices and ids must grow in the same order, since the index of an entry is the
                // index of its id.
                choices += names.back() + "\r\n";
                if (candidate.first == current && position < 0)
                    position = static_cast<int>(ids.size());
                ids.push_back(candidate.first);
            }
            // A std::list keeps its elements in place when more are added; in a vector, growth
            // would leave earlier rows with dangling pointers.
            m_idLists.push_back(std::move(ids));
            CString value;
            value.Format("%d", position);
            m_pGrid->SetStyleRange(CGXRange(row, 2), CGXStyle()
                                                         .SetChoiceList(choices)
                                                         .SetValue(value)
                                                         .SetControl(kBptsComboId)
                                                         .SetItemDataPtr(&m_idLists.back()));
        }
        m_pGrid->SetStyleRange(CGXRange(row, 0), CGXStyle().SetItemDataPtr(&item));
    }
    m_pGrid->LockReadOnly(locked);
    return TRUE;
}

void CSelectBPTsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate || !m_pGrid)
        return;
    ROWCOL row = 0, col = 0;
    // Moves an entry still being edited into the grid before OnOK reads it. If the grid refuses
    // it, Fail throws, UpdateData returns FALSE and the dialog stays open.
    if (m_pGrid->GetCurrentCell(row, col) && !m_pGrid->TransferCurrentCell(TRUE))
        pDX->Fail();
}

LRESULT CSelectBPTsDlg::OnGridSelStart(WPARAM, LPARAM)
{
    // A selection start counts as a change even if no value differs, so OnOK then numbers the
    // members anew from the rows.
    m_bModified = TRUE;
    return 0;
}

void CSelectBPTsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Without a modification the combination keeps its BPTs and sequences untouched.
    if (m_bModified && m_pGrid && m_pSheet) {
        auto it = m_pSheet->m_lstSelMerchLoc.begin();
        std::advance(it, m_nIndex);
        stSelMerchLoc& combination = **it;
        // The items travel with their rows: the rows' order is the members' new sequence.
        std::vector<stBptItem> ordered;
        for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row) {
            CGXStyle header, cell;
            m_pGrid->ComposeStyleRowCol(row, 0, &header);
            m_pGrid->ComposeStyleRowCol(row, 2, &cell);
            auto* pItem = static_cast<stBptItem*>(header.GetItemDataPtr());
            if (!pItem)
                continue;
            stBptItem item = *pItem;
            if (const auto* pIds = static_cast<const std::vector<long>*>(cell.GetItemDataPtr())) {
                const long position = atol(m_pGrid->GetValueRowCol(row, 2));
                // A row whose BPT is none of its candidates keeps it.
                if (position >= 0 && position < static_cast<long>(pIds->size()))
                    item.lBptId = (*pIds)[static_cast<size_t>(position)];
            } else {
                item.lBptId = 0;
            }
            item.lBptSequence = static_cast<long>(row);
            ordered.push_back(item);
        }
        // This replaces the storage behind the item pointers in column 0, so they must not be
        // followed from here on.
        combination.vecBpts = std::move(ordered);
        CSelectBPTAutoKPIProfile::OrderBPTItemsByBPTSequence(combination);
        // The aggregate is complete once every member has a BPT.
        bool missing = false;
        for (const stBptItem& item : combination.vecBpts)
            missing = missing || item.lBptId < 1;
        // One member without a BPT is enough for -2: ids 12 and 0 give -2, ids 12 and 40 give -1.
        combination.lBptId = missing ? -2 : -1;
    }
    ReleaseIdLists();
    CDialog::OnOK();
}

void CSelectBPTsDlg::OnCancel()
{
    ReleaseIdLists();
    CDialog::OnCancel();
}

void CSelectBPTsDlg::ReleaseIdLists()
{
    // The cells hold addresses of the lists, so these are set to null before clear() frees them.
    if (m_pGrid && m_pGrid->GetSafeHwnd())
        for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row)
            m_pGrid->SetStyleRange(CGXRange(row, 2), CGXStyle().SetItemDataPtr(nullptr));
    m_idLists.clear();
}
