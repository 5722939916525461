// The layout view's header and footer sets: its own, the one a caller imposes for a while,
// and the one each print job uses.
#include "Layout.h"

#include "LayoutShell.h"

#include "CubeCell.h"

#include "LayoutOverlayLink.h"

#include "CfgMgr.h"
#include "OverlaySet.h"

#include "Preference.h"

#include "VViewport.h"
#include "VWindowConversion.h"

#include "print/PrintInfo.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "HFPlaces.h"
#include "Overlay.h"


// Takes ownership of pSet and frees the set held until now. Passing null simply leaves the view
// without a set.
void CLayout::SetOverlaySet(COverlaySet* pSet)
{
    // Setting the same set again must do nothing, because the delete below would free the very set
    // being installed.
    if (pSet == m_pOverlaySet)
        return;
    // No pointer may outlive the set it names.
    if (m_pNonDefaultHFSet == m_pOverlaySet)
        m_pNonDefaultHFSet = nullptr;
    // m_pPrintHFSet can be a second pointer to the owned set, as GetHeaderFooterConfigSet makes
    // it, so it is cleared before the delete.
    if (m_pPrintHFSet == m_pOverlaySet)
        m_pPrintHFSet = nullptr;
    delete m_pOverlaySet;
    m_pOverlaySet = pSet;
}

BOOL CLayout::UseLegacyHeaderFooter() const
{
    // The legacy texts live in the view's own overlay.
    const bool overlayHasTexts = const_cast<CLayout*>(this)->CountOverlayHFTexts() > 0;
    // Both conditions must hold: with the preference on but no such texts in the overlay, the
    // answer is still FALSE and the configured sets are used.
    return CPreference::GetSetting("USE_LEGACY_HEADER_FOOTER", 0) != 0 && overlayHasTexts;
}

// Once a backup exists the answer is TRUE whatever the overlay holds by then; before that it
// depends on the legacy test alone.
BOOL CLayout::CanMergeOverlayWithHF() const { return m_bOverlayItemsBackedUp || !UseLegacyHeaderFooter(); }

// Chooses the set that MergeHeaderFooterForPrint will add, so it has to run before the merge. An
// imposed set wins over the configured one.
BOOL CLayout::GetHeaderFooterConfigSet()
{
    // Cleared first, so that a FALSE return leaves no set from an earlier job and the merge adds
    // none.
    m_pPrintHFSet = nullptr;
    // The flag and the pointer are both needed. The imposed set is only referred to here and
    // m_pOverlaySet stays as it was.
    if (m_bUseNonDefaultHFSet && m_pNonDefaultHFSet) {
        m_pPrintHFSet = m_pNonDefaultHFSet;
        return TRUE;
    }
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CCfgMgr* pMgr = pShell ? pShell->GetCfgMgr() : nullptr;
    const CCubeCell* pRoot = GetRootCell();
    COverlaySet* pSet = pMgr ? pMgr->GetHeaderFooterConfigSet(GetHeaderFooterType(),
                                                             pRoot ? static_cast<int>(pRoot->GetHierarchyLevel()) : 0)
                             : nullptr;
    if (!pSet)
        return FALSE;
    // From here the view owns the manager's set and the previous one is freed; m_pPrintHFSet below
    // merely points to the same object.
    SetOverlaySet(pSet);
    m_pPrintHFSet = pSet;
    return TRUE;
}

// Returns the item's index in the overlay and hands the item out in pItem. An unknown position, no
// overlay or no match gives -1 and a null pItem; with several matches the first one wins.
int CLayout::GetOverlayHFText(int position, FOverlayTextItem*& pItem)
{
    pItem = nullptr;
    const FHFPlace* pPlace = HFPlaceOf(position);
    CLayoutOverlayHolder* pHolder = GetLayOver();
    FOverlay* pOverlay = pHolder ? pHolder->GetOverlay() : nullptr;
    if (!pPlace || !pOverlay)
        return -1;
    for (int i = 0; i < pOverlay->GetSize(); ++i) {
        auto* pText = dynamic_cast<FOverlayTextItem*>(pOverlay->GetAt(i));
        // The place alone is not enough: an ordinary text may stand at the same place, and only a
        // print-only one counts as header or footer.
        if (pText && pText->IsPrintSpecific() && pText->GetHorzPosition() == pPlace->horz &&
            pText->GetVertPosition() == pPlace->vert) {
            pItem = pText;
            return i;
        }
    }
    return -1;
}

void CLayout::SetHFTextHorizontalJust(int position, FLabelFormat& format)
{
    // The place's horizontal number is used directly as the justification value, so the two
    // numberings must stay equal. An unknown position leaves the format untouched.
    if (const FHFPlace* pPlace = HFPlaceOf(position))
        format.SetHorizontalJustification(static_cast<FHorizontalJustification>(pPlace->horz));
}

void CLayout::EditPrintSpecificOverlay(int position)
{
    if (CLayoutOverlayLink* pLink = CLayoutOverlayLink::Get())
        pLink->RunHeaderFooterTextDialog(this, position);
}

// Merging a header/footer set into the printout. ---------------------------------------------

namespace {

// The print-only texts stand on the printed page: their anchors are fractions of the unit
// square, which this conversion lays over the DC's printable area.
VWindowConversion PageConversion(CDC* pDC)
{
    VWindowConversion conversion;
    // Without a DC the rectangle is empty, so both scales and both offsets come out as 0.
    const CRect page(0, 0, pDC ? pDC->GetDeviceCaps(HORZRES) : 0, pDC ? pDC->GetDeviceCaps(VERTRES) : 0);
    // For a printable area of 2400 by 3150 pixels the scales are 2400 and 3150, and the offsets 0
    // and 3150.
    conversion.m_xScale = page.Width();
    conversion.m_yScale = page.Height();
    conversion.m_xOffset = page.left;
    conversion.m_yOffset = page.bottom;
    return conversion;
}

MBoundingRect UnitSquare()
{
    MBoundingRect unit;
    unit.Stretch(0.0, 0.0);
    unit.Stretch(1.0, 1.0);
    return unit;
}

// The state keeps a pointer to the conversion, so the caller's conversion must live as long as the
// state is used; a temporary must not be passed.
FOverlayState PageState(const VWindowConversion& conversion)
{
    FOverlayState state;
    state.m_rootRect = UnitSquare();
    state.m_bRootRect = true;
    state.m_worldRect = state.m_rootRect;
    state.m_bWorldRect = true;
    state.m_pConversion = &conversion;
    return state;
}

}  // namespace

void CLayout::AppendHeaderFooterToLayOver(COverlaySet* pSet)
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    if (!pSet || !pHolder)
        return;
    CPtrArray items;
    // Only the items the set holds for the root's level are fetched.
    pSet->GetOverlayCfg(m_nRootLevel, items);
    // Copies marked printed only, so that no set text ever shows on the screen.
    std::vector<std::unique_ptr<CSavedOverlayItemInfo>> copies;
    // Holds bare pointers to objects owned by copies, which are freed when this method returns.
    // Growing the vector moves the owners, not the objects, so pointers added earlier stay valid.
    CPtrArray printed;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const auto* pItem = static_cast<const CSavedOverlayItemInfo*>(items.GetAt(i));
        if (!pItem)
            continue;
        // The flags are changed on a copy because the set's own items must stay as configured for
        // later use.
        copies.push_back(std::make_unique<CSavedOverlayItemInfo>(*pItem));
        copies.back()->m_bPrintOnly = 1;
        copies.back()->m_nKind = 0;
        printed.Add(copies.back().get());
    }
    if (printed.GetSize() > 0)
        pHolder->CreateOverlayFromSaved(1, &printed);
}

void CLayout::BackupOverlayItems()
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    // A second call before the restore does nothing; otherwise the saved items would be replaced
    // by the overlay as already merged for printing.
    if (!pHolder || UseLegacyHeaderFooter() || m_bOverlayItemsBackedUp)
        return;
    pHolder->CreateSavedFromOverlay(ShouldDisplayOverlays());
    m_bOverlayItemsBackedUp = 1;
}

// Counterpart of BackupOverlayItems, and without a backup it does nothing. Clearing the flag at
// the end lets the next job make a new backup.
void CLayout::RestoreOverlayItems()
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    if (!pHolder || !m_bOverlayItemsBackedUp)
        return;
    pHolder->StripHFTextItems(0);
    pHolder->CreateOverlayFromSaved(1, nullptr);
    m_bOverlayItemsBackedUp = 0;
}

// Describes the sub-footer as a saved overlay item. With an empty text it returns FALSE and leaves
// info untouched, so the caller adds nothing.
BOOL CLayout::SavedOverlayFromSubFooter(CSavedOverlayItemInfo& info)
{
    if (m_strSubFooter.IsEmpty())
        return FALSE;
    info.m_strText = m_strSubFooter;
    info.m_bPrintOnly = 1;
    info.m_bTextItem = 0;
    info.m_nKind = 0;
    // The value 3 lies outside the range 0 to 2 that HFJustification takes as a place across.
    info.m_nHorzPlacement = 3;
    info.m_nVertPlacement = 3;
    info.SetFont(m_SubFooterFont);
    info.m_nLevel = m_nRootLevel;
    return TRUE;
}

// Rebuilds the overlay for the job: first the old header and footer texts go, then the sub-footer
// is added, then the chosen set. BackupOverlayItems belongs before it, since the overlay is
// changed in place and one branch empties it.
void CLayout::MergeHeaderFooterForPrint()
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    if (!pHolder)
        return;
    if (FOverlay* pOverlay = pHolder->GetOverlay()) {
        if (ShouldDisplayOverlays()) {
            pHolder->StripHFTextItems(0);
        } else {
            // Hidden items are off the viewport; the backup brings them back after the job.
            pOverlay->Erase();
        }
    }
    CLayoutOverlayLink* pLink = CLayoutOverlayLink::Get();
    // Read afresh at each merge. Without the link the text is empty, and so no sub-footer is made.
    m_strSubFooter = pLink ? pLink->GetSubFooterText() : CString();
    m_SubFooterFont = pLink ? pLink->GetSubFooterFont() : LOGFONT{};
    CSavedOverlayItemInfo subFooter;
    if (SavedOverlayFromSubFooter(subFooter)) {
        CPtrArray one;
        one.Add(&subFooter);
        pHolder->CreateOverlayFromSaved(1, &one);
    }
    // Null when GetHeaderFooterConfigSet found no set; the printout then gets the sub-footer at
    // most.
    if (m_pPrintHFSet)
        AppendHeaderFooterToLayOver(m_pPrintHFSet);
}

CString CLayout::FillFieldValues(const FOverlayTextItem& item)
{
    CLayoutOverlayLink* pLink = CLayoutOverlayLink::Get();
    // Without the link the item's text comes back with its fields unfilled.
    return pLink ? pLink->FillFieldValues(this, item) : item.GetText();
}

// Lays out the new text in a temporary box, copies that box over the item, then puts back what
// belongs to the item. The item itself survives, so pointers to it, such as those in
// m_HFOriginalTexts, stay valid.
void CLayout::RebuildHFText(FOverlayTextItem& item, const CString& text, const LOGFONT& font, int horzJust, CDC* pDC)
{
    FLabelFormat format;
    format.SetHorizontalJustification(static_cast<FHorizontalJustification>(horzJust));
    format.SetVerticalJustification(JUSTIFY_VCENTER);
    format.SetScaleToFit(TRUE);
    format.SetLogicalFont(font);
    format.SetMinFontSize(2);
    format.SetColor(0);
    const VWindowConversion conversion = PageConversion(pDC);
    FString string(text);
    FFormattedLabelSetup setup;
    // Measured on the DC that also gives the page conversion, so the size and the page are in the
    // same units.
    setup.size = format.GetStringSize(text, pDC);
    setup.viewportRect = UnitSquare();
    setup.rootRect = setup.viewportRect;
    setup.pConversion = &conversion;
    setup.horzPosition = item.GetHorzPosition();
    setup.vertPosition = item.GetVertPosition();
    std::unique_ptr<FOverlayTextItem> pBox(FOverEasy::MakeFormattedTextBox(string, setup, format));
    // What the item must keep is read before CopyFrom, which overwrites it with the box's values.
    const LOGFONT spare = item.GetSpareFont();
    const CString original = item.GetText();
    std::vector<EncodedFieldData> fields;
    for (int i = 0; i < item.GetEncodedFieldCount(); ++i)
        fields.push_back(item.GetEncodedField(i));
    // The box's anchors and drawing; the item keeps its own text, runs, codes and marks.
    const int association = item.GetAssociation();
    const int horz = item.GetHorzPosition(), vert = item.GetVertPosition();
    item.CopyFrom(*pBox);
    item.SetText(text);
    item.SetSpareFont(spare);
    item.SetPositions(horz, vert);
    item.SetAssociation(association);
    item.SetFormatted(TRUE);
    // Whatever fields came over from the box are dropped first, so that the item ends up with
    // exactly its own, in their old order.
    item.ClearEncodedFields();
    for (const EncodedFieldData& field : fields)
        item.AddEncodedField(field);
}

namespace {

// The print-only texts of the overlay.
std::vector<FOverlayTextItem*> PrintOnlyTexts(CLayoutOverlayHolder* pHolder)
{
    // The pointers belong to the overlay and must not be used after it is erased or rebuilt. No
    // holder or no overlay gives an empty list.
    std::vector<FOverlayTextItem*> texts;
    FOverlay* pOverlay = pHolder ? pHolder->GetOverlay() : nullptr;
    for (int i = 0; pOverlay && i < pOverlay->GetSize(); ++i) {
        auto* pText = dynamic_cast<FOverlayTextItem*>(pOverlay->GetAt(i));
        if (pText && pText->IsPrintSpecific())
            texts.push_back(pText);
    }
    return texts;
}

// A header or footer is justified as its place across; the sub-footer keeps its own.
int HFJustification(const FOverlayTextItem& text)
{
    const int horz = text.GetHorzPosition();
    // A text at place 1 gets justification 1, while one at place 3 keeps the justification it
    // already has.
    return horz >= 0 && horz <= 2 ? horz : static_cast<int>(text.GetHorizontalJustification());
}

}  // namespace

// Puts the values for one page into the texts. ModifyPrintSpecificOverlayWithOriginalText must run
// before the next page; otherwise the expanded text would be saved as the original and the page
// number could no longer change.
void CLayout::ModifyPrintSpecificOverlayWithDynamicText(CPrintInfo* pInfo, CDC* pDC)
{
    CLayoutOverlayLink* pLink = CLayoutOverlayLink::Get();
    // Without print information the texts are filled as for page 1 of 1.
    const unsigned page = pInfo ? pInfo->m_nCurPage : 1;
    const unsigned pages = pInfo ? pInfo->GetMaxPage() : 1;
    CRect printable = pLink ? pLink->GetPrintPageRect() : CRect();
    m_HFOriginalTexts.clear();
    for (FOverlayTextItem* pText : PrintOnlyTexts(GetLayOver())) {
        m_HFOriginalTexts.emplace_back(pText, pText->GetText());
        CString text = FillFieldValues(*pText);
        if (pLink)
            pLink->ExpandHeaderFooterMarkup(text, page, pages);
        text.Remove('\r');
        text.Remove('\n');
        // Too wide for the page: characters go from the end until it fits, never wrapped.
        FLabelFormat format;
        format.SetLogicalFont(pText->GetSpareFont());
        // Measured in the spare font, the same one RebuildHFText gets below. On a page 2400 wide,
        // a text of 2600 is shortened until it measures 2400 or less. An unknown page width of 0
        // skips the cutting, and the empty test ends the loop.
        while (!text.IsEmpty() && printable.Width() > 0 && format.GetStringSize(text, pDC).cx > printable.Width())
            text.Delete(text.GetLength() - 1);
        RebuildHFText(*pText, text, pText->GetSpareFont(), HFJustification(*pText), pDC);
    }
}

void CLayout::ModifyPrintSpecificOverlayWithOriginalText(CDC* pDC)
{
    const std::vector<FOverlayTextItem*> texts = PrintOnlyTexts(GetLayOver());
    for (const auto& [pText, original] : m_HFOriginalTexts) {
        // An item may have left the overlay since its text was saved. The stored pointer is only
        // compared until it is found in the current list, never followed before that.
        if (std::find(texts.begin(), texts.end(), pText) == texts.end())
            continue;
        CString text = original;
        text.Remove('\r');
        text.Remove('\n');
        RebuildHFText(*pText, text, pText->GetSpareFont(), HFJustification(*pText), pDC);
    }
    // Drops the stored pointers, so a second call changes nothing.
    m_HFOriginalTexts.clear();
}

void CLayout::RescalePrintFonts(CDC* pFrom, CDC* pTo)
{
    // In this mode neither the labels nor the overlay texts are rescaled.
    if (m_pViewport && m_pViewport->GetUseTalu() && m_nProjection == 1)
        return;
    RescaleLabelFonts(pFrom, pTo);
    RescaleOverlayFonts(pFrom, pTo);
}

void CLayout::RescaleOverlayFonts(CDC* pFrom, CDC* pTo)
{
    CLayoutOverlayLink* pLink = CLayoutOverlayLink::Get();
    if (!pLink)
        return;
    const auto rescale = [&](FOverlayTextItem& text) {
        LOGFONT font = text.GetFont();
        pLink->ScaleLogFont(&font, pFrom, pTo);
        text.SetFont(font);
        // The spare font has to be scaled too, because the header and footer texts are measured
        // and rebuilt with it.
        LOGFONT spare = text.GetSpareFont();
        pLink->ScaleLogFont(&spare, pFrom, pTo);
        text.SetSpareFont(spare);
    };
    // The dimension overlay's values, unless the fonts stay.
    if (m_pDimensionOverlay && !m_bDontRescaleLogFont)
        for (int i = 0; i < m_pDimensionOverlay->GetSize(); ++i)
            if (auto* pText = dynamic_cast<FOverlayTextItem*>(m_pDimensionOverlay->GetAt(i)))
                rescale(*pText);
    CLayoutOverlayHolder* pHolder = GetLayOver();
    FOverlay* pOverlay = pHolder ? pHolder->GetOverlay() : nullptr;
    // With the overlay hidden, a backup still means that it may hold the texts merged for the job,
    // so those are scaled all the same.
    if (!pOverlay || !(ShouldDisplayOverlays() || m_bOverlayItemsBackedUp))
        return;
    for (int i = 0; i < pOverlay->GetSize(); ++i) {
        auto* pText = dynamic_cast<FOverlayTextItem*>(pOverlay->GetAt(i));
        // m_bDontRescaleLogFont holds back the ordinary texts only; print-only ones are scaled
        // regardless.
        if (pText && !(m_bDontRescaleLogFont && !pText->IsPrintSpecific()))
            rescale(*pText);
    }
}

void CLayout::RemoveNonPrintableElements()
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    FOverlay* pOverlay = pHolder ? pHolder->GetOverlay() : nullptr;
    if (!pOverlay || !m_pViewport)
        return;
    for (int i = 0; i < pOverlay->GetSize(); ++i) {
        FOverlayItem* pItem = pOverlay->GetAt(i);
        // With m_bPrintingHFItems set, the print-only items leave the viewport and the ordinary
        // ones stay; with it clear, the choice is reversed. Items the viewport does not show are
        // passed over.
        if (pItem && (pItem->IsPrintSpecific() ? m_bPrintingHFItems != 0 : m_bPrintingHFItems == 0) &&
            m_pViewport->ViewObject(pItem))
            m_pViewport->RemoveObject(*pItem);
    }
}

// Draws the print-only texts straight onto the DC, without going through the viewport.
void CLayout::DoPrintSpecificOverlays(CDC* pDC)
{
    if (!pDC)
        return;
    const VWindowConversion conversion = PageConversion(pDC);
    const FOverlayState state = PageState(conversion);
    for (FOverlayTextItem* pText : PrintOnlyTexts(GetLayOver()))
        pText->Draw(pDC, state);
}

void CLayout::ResetHFSlots()
{
    // A rectangle of -1 values marks a slot with no text recorded, which an empty text of size 0
    // could not be told from otherwise.
    for (CRect& slot : m_rectHFSlots)
        slot.SetRect(-1, -1, -1, -1);
}

void CLayout::RecordHFSlots(CDC* pDC)
{
    ResetHFSlots();
    for (FOverlayTextItem* pText : PrintOnlyTexts(GetLayOver())) {
        const int slot = HFSlotOf(pText->GetHorzPosition(), pText->GetVertPosition());
        if (slot == 0)
            continue;
        const CSize size = pText->GetFormat().GetStringSize(pText->GetText(), pDC);
        // Only the size is kept, not the place on the page: a text 300 by 40 gives (0, 0, 300,
        // 40). If two texts share a slot, the later one wins.
        m_rectHFSlots[slot].SetRect(0, 0, size.cx, size.cy);
    }
}
