/*
 * Edits the header and footer texts of a layout's overlay, one page position at a time.
 * BeginEditingHFText loads a position and must run before the dialog shows; EndEditingHFText
 * writes it back, and m_bExisting tells both whether the overlay already has an item there. Items
 * are not changed in place: MakeItem builds a new one that replaces the old. SwitchTo writes back
 * before it loads, so texts of positions already left are in the overlay even if the dialog is
 * then cancelled.
 */
#include "reportpages/OverlayHFDlg.h"

#include "reportpages/OverlayFieldDlg.h"
#include "viewcfg/HFPositionButtons.h"

#include "Layout.h"
#include "LayoutOverlayLink.h"

#include "EncodedFieldData.h"
#include "Overlay.h"

#include "VViewport.h"

#include "afxdlgs.h"

#include <algorithm>
#include <memory>

BEGIN_MESSAGE_MAP(COverlayHFDlg, CDialog)
    ON_BN_CLICKED(115, OnTopLeft)
    ON_BN_CLICKED(169, OnTopCentre)
    ON_BN_CLICKED(170, OnTopRight)
    ON_BN_CLICKED(171, OnBottomLeft)
    ON_BN_CLICKED(274, OnBottomCentre)
    ON_BN_CLICKED(275, OnBottomRight)
    ON_BN_CLICKED(COverlayHFDlg::kFont, OnFont)
    ON_BN_CLICKED(COverlayHFDlg::kFields, OnFields)
    ON_BN_CLICKED(COverlayHFDlg::kClear, OnClear)
END_MESSAGE_MAP()

COverlayHFDlg::COverlayHFDlg(CWnd* pParent) : CDialog(IDD, pParent), m_pLayout(dynamic_cast<CLayout*>(pParent))
{
    m_logFont = FOverlayTextItem::DefaultFont();
}

COverlayHFDlg::~COverlayHFDlg() { DeleteEncodedFields(); }

CLayout* COverlayHFDlg::Layout() const { return m_pLayout; }

// The array owns the records and the edit lists the same pointers, so both are emptied together;
// otherwise the edit would keep pointers to deleted records.
void COverlayHFDlg::DeleteEncodedFields()
{
    for (int i = 0; i < m_nEncodedFields; ++i) {
        delete m_aEncodedFields[i];
        m_aEncodedFields[i] = nullptr;
    }
    m_nEncodedFields = 0;
    // The edit lists only the dialog's records.
    m_edText.m_aFieldData.RemoveAll();
}

void COverlayHFDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kText, m_edText);
}

BOOL COverlayHFDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(GetParent());
    // Positions count from 1 and the arrays from 0, so position 6 uses button 5.
    for (O_POS position = O_TOPLEFT; position <= O_BOTTOMRIGHT; ++position)
        m_btnPositions[position - 1].AutoLoad(static_cast<UINT>(kHFPositionButtons[position - 1]), this);
    if (m_nPosition >= O_TOPLEFT && m_nPosition <= O_BOTTOMRIGHT)
        CustmiseForPrintSpOverlay(m_nPosition);
    ShowPosition();
    // A field can be inserted only once one of the six positions is current.
    if (CWnd* pFields = GetDlgItem(kFields))
        pFields->EnableWindow(m_nPosition >= O_TOPLEFT && m_nPosition <= O_BOTTOMRIGHT);
    m_edText.LimitText(250);
    m_edText.SetWindowText(m_strText);
    // Runs after the text is set, because the run details have to match the text now in the edit.
    m_edText.RecalculateFieldDetails();
    return TRUE;
}

void COverlayHFDlg::ShowPosition()
{
    for (O_POS position = O_TOPLEFT; position <= O_BOTTOMRIGHT; ++position)
        if (::IsWindow(m_btnPositions[position - 1].GetSafeHwnd()))
            m_btnPositions[position - 1].SetState(position == m_nPosition);
}

void COverlayHFDlg::CustmiseForPrintSpOverlay(O_POS position)
{
    m_nPosition = position;
    // A position without a place keeps the earlier position codes.
    if (const FHFPlace* pPlace = HFPlaceOf(position)) {
        m_nHorzPosition = pPlace->horz;
        m_nVertPosition = pPlace->vert;
    }
}

// The index is looked up anew for each use, because writing a text back replaces its item in the
// overlay.
int COverlayHFDlg::CurrentItem(FOverlayTextItem*& pItem) const
{
    pItem = nullptr;
    CLayout* pLayout = Layout();
    return pLayout ? pLayout->GetOverlayHFText(m_nPosition, pItem) : -1;
}

void COverlayHFDlg::BeginEditingHFText(O_POS position)
{
    m_nPosition = position;
    FOverlayTextItem* pItem = nullptr;
    m_bExisting = CurrentItem(pItem) >= 0;
    if (m_bExisting)
        BeginEditingExistingHFText(pItem, position);
    else
        BeginEditingNewHFText(position);
}

// Everything needed later is copied out of the item, since EndEditingExistingHFText deletes it
// before MakeItem builds its successor.
void COverlayHFDlg::BeginEditingExistingHFText(const FOverlayTextItem* pItem, O_POS& position)
{
    m_strText = FString(pItem->GetText()).StripReturns();
    m_logFont = pItem->GetFormat().GetLogicalFont();
    if (CLayout* pLayout = Layout())
        m_nLevel = pLayout->GetRootLevel();
    CustmiseForPrintSpOverlay(position);
    InitialiseExistingEncodedData(pItem);
}

void COverlayHFDlg::BeginEditingNewHFText(O_POS& position)
{
    m_logFont = FOverlayTextItem::DefaultFont();
    CustmiseForPrintSpOverlay(position);
    if (CLayout* pLayout = Layout())
        m_nLevel = pLayout->GetRootLevel();
    m_strText.Empty();
    // Drops the previous position's records, so they cannot end up in the new text.
    DeleteEncodedFields();
}

void COverlayHFDlg::InitialiseExistingEncodedData(const FOverlayTextItem* pItem)
{
    DeleteEncodedFields();
    // The count is capped at the 100 places of the array.
    const int count = std::min(pItem->GetEncodedFieldCount(), static_cast<int>(kMaxEncodedFields));
    for (int i = 0; i < count; ++i) {
        auto* pField = new EncodedFieldData(pItem->GetEncodedField(i));
        m_aEncodedFields[m_nEncodedFields++] = pField;
        m_edText.m_aFieldData.Add(pField);
    }
}

// Needs the edit's window, whose runs it reads, and m_nPosition with its codes already set. The
// new item belongs to the caller, which adds it to the overlay.
FOverlayTextItem* COverlayHFDlg::MakeItem(const CString& text)
{
    CLayout* pLayout = Layout();
    VViewport* pViewport = pLayout ? pLayout->GetViewPort() : nullptr;
    FLabelFormat format;
    CLayout::SetHFTextHorizontalJust(m_nPosition, format);
    format.SetVerticalJustification(JUSTIFY_VCENTER);
    format.SetScaleToFit(TRUE);
    format.SetLogicalFont(m_logFont);
    format.SetMinFontSize(2);
    format.SetColor(0);
    FString string(text);
    // The added return is there for measuring and building the box; SetText below stores the text
    // without it.
    string.AddReturn();
    FFormattedLabelSetup setup;
    // The string can be measured only with a window to take a device context from; otherwise the
    // size keeps its initial value.
    if (pLayout && ::IsWindow(pLayout->GetSafeHwnd())) {
        CClientDC dc(pLayout);
        setup.size = format.GetStringSize(string.GetText(), &dc);
    }
    if (pViewport) {
        setup.viewportRect = pViewport->GetBoundingRect();
        setup.rootRect = pViewport->GetOverlayState().m_rootRect;
        setup.pConversion = &pViewport->Converter();
    }
    setup.marginX = 0.1;
    setup.marginY = 0.1;
    setup.horzPosition = m_nHorzPosition;
    setup.vertPosition = m_nVertPosition;
    FOverlayTextItem* pItem = FOverEasy::MakeFormattedTextBox(string, setup, format);
    pItem->SetFormatted(TRUE);
    pItem->SetPositions(m_nHorzPosition, m_nVertPosition);
    pItem->SetText(text);
    pItem->SetAssociation(FOverlayItem::associatePrintSpecific);
    // Brings the run details up to date with the user's typing before they are handed to the item.
    // The edit's list, not the owning array, decides which runs go in.
    m_edText.RecalculateFieldDetails();
    for (INT_PTR i = 0; i < m_edText.m_aFieldData.GetSize(); ++i)
        pItem->AddEncodedField(*static_cast<EncodedFieldData*>(m_edText.m_aFieldData.GetAt(i)));
    return pItem;
}

void COverlayHFDlg::EndEditingHFText()
{
    if (m_bExisting)
        EndEditingExistingHFText(m_nPosition);
    else
        EndEditingNewHFText(m_nPosition);
}

CLayoutOverlayHolder* COverlayHFDlg::ReadEditedText(CString& text)
{
    CLayout* pLayout = Layout();
    CLayoutOverlayHolder* pHolder = pLayout ? pLayout->GetLayOver() : nullptr;
    if (!pHolder || !::IsWindow(m_edText.GetSafeHwnd()))
        return nullptr;
    m_edText.GetWindowText(text);
    m_strText = text;
    return pHolder;
}

// An empty text adds nothing and leaves the holder unmodified.
void COverlayHFDlg::EndEditingNewHFText(O_POS&)
{
    CString text;
    CLayoutOverlayHolder* pHolder = ReadEditedText(text);
    if (!pHolder || text.IsEmpty())
        return;
    pHolder->SetModified(1);
    pHolder->CreateOverlay()->Add(MakeItem(text));
    // From now on the position has an item, so a second write back replaces it instead of adding a
    // duplicate.
    m_bExisting = TRUE;
}

void COverlayHFDlg::EndEditingExistingHFText(O_POS&)
{
    CString text;
    CLayoutOverlayHolder* pHolder = ReadEditedText(text);
    if (!pHolder)
        return;
    FOverlayTextItem* pOld = nullptr;
    const int at = CurrentItem(pOld);
    FOverlay* pOverlay = pHolder->GetOverlay();
    // Emptying an existing text removes its item, and clearing m_bExisting makes a later text
    // count as new.
    if (text.IsEmpty()) {
        if (at >= 0 && pOverlay) {
            pOverlay->RemoveAt(at);
            delete pOld;
            pHolder->SetModified(1);
        }
        m_bExisting = FALSE;
        return;
    }
    pHolder->SetModified(1);
    pOverlay = pHolder->CreateOverlay();
    if (at >= 0) {
        // The item leaves the overlay before it is deleted, so the overlay holds no pointer to a
        // deleted item.
        pOverlay->RemoveAt(at);
        delete pOld;
    }
    pOverlay->Add(MakeItem(text));
}

// Going from position 1 to 3 stores the edit's text as item 1, loads the text and runs of 3 into
// the members, and then shows them in the edit.
void COverlayHFDlg::SwitchTo(O_POS position)
{
    m_btnPositions[position - 1].SetState(TRUE);
    // A click on the current position only restores the pressed button; nothing is written or
    // reloaded.
    if (position == m_nPosition) {
        ShowPosition();
        return;
    }
    // Must come before BeginEditingHFText, which overwrites the position, the text and the records
    // that this step still needs.
    EndEditingHFText();
    BeginEditingHFText(position);
    ShowPosition();
    if (CWnd* pFields = GetDlgItem(kFields))
        pFields->EnableWindow(TRUE);
    m_edText.SetWindowText(m_strText);
    m_edText.RecalculateFieldDetails();
    m_edText.SetFocus();
}

void COverlayHFDlg::OnTopLeft() { SwitchTo(O_TOPLEFT); }
void COverlayHFDlg::OnTopCentre() { SwitchTo(O_TOPCENTER); }
void COverlayHFDlg::OnTopRight() { SwitchTo(O_TOPRIGHT); }
void COverlayHFDlg::OnBottomLeft() { SwitchTo(O_BOTTOMLEFT); }
void COverlayHFDlg::OnBottomCentre() { SwitchTo(O_BOTTOMCENTER); }
void COverlayHFDlg::OnBottomRight() { SwitchTo(O_BOTTOMRIGHT); }

void COverlayHFDlg::OnFont()
{
    // The font dialog works on a copy, so cancelling it leaves m_logFont as it was. A chosen font
    // reaches the overlay with the next MakeItem.
    LOGFONT font = m_logFont;
    CFontDialog dialog(&font, CF_TTONLY | CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS, nullptr, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_logFont = dialog.m_lf;
}

void COverlayHFDlg::OnFields()
{
    CLayout* pLayout = Layout();
    const HL_TYPE level = static_cast<HL_TYPE>(pLayout ? pLayout->GetRootLevel() : m_nLevel);
    // Passing on whether the array is full keeps the index below in range: with 99 records the new
    // one takes place 99, with 100 the insert is refused.
    EncodedFieldData* pRecord = InsertPickedFieldRun(m_edText, m_nEncodedFields >= kMaxEncodedFields, [this, level]() {
        return std::make_unique<COverlayFieldDlg>(level, this);
    });
    // The edit already lists the record; storing it here makes the dialog its owner.
    if (pRecord)
        m_aEncodedFields[m_nEncodedFields++] = pRecord;
}

// Clears the text of the position; OK or another position takes the text out of the overlay.
void COverlayHFDlg::OnClear()
{
    m_edText.SetWindowText("");
    m_edText.RecalculateFieldDetails();
    m_edText.SetFocus();
}

void COverlayHFDlg::OnOK()
{
    // Comes first so that the last edited text counts in the size test below. An overlay left
    // without items does not change whether overlays are shown.
    EndEditingHFText();
    CLayout* pLayout = Layout();
    CLayoutOverlayHolder* pHolder = pLayout ? pLayout->GetLayOver() : nullptr;
    FOverlay* pOverlay = pHolder ? pHolder->GetOverlay() : nullptr;
    if (pOverlay && pOverlay->GetSize() > 0)
        pLayout->SetOverlaysShown(1);
    CDialog::OnOK();
}
