// The layout view's header and footer sets: its own, the one a caller imposes for a while,
// and the one each print job uses.
#include "Layout.h"

#include "LayoutShell.h"

#include "CubeCell.h"

#include "LayoutOverlayLink.h"

#include "CfgMgr.h"
#include "OverlaySet.h"

#include "Preference.h"

#include "HFPlaces.h"
#include "Overlay.h"


void CLayout::SetOverlaySet(COverlaySet* pSet)
{
    if (pSet == m_pOverlaySet)
        return;
    // No pointer may outlive the set it names.
    if (m_pNonDefaultHFSet == m_pOverlaySet)
        m_pNonDefaultHFSet = nullptr;
    if (m_pPrintHFSet == m_pOverlaySet)
        m_pPrintHFSet = nullptr;
    delete m_pOverlaySet;
    m_pOverlaySet = pSet;
}

BOOL CLayout::UseLegacyHeaderFooter() const
{
    // The legacy texts live in the view's own overlay.
    const bool overlayHasTexts = const_cast<CLayout*>(this)->CountOverlayHFTexts() > 0;
    return CPreference::GetSetting("USE_LEGACY_HEADER_FOOTER", 0) != 0 && overlayHasTexts;
}

BOOL CLayout::CanMergeOverlayWithHF() const { return m_bOverlayItemsBackedUp || !UseLegacyHeaderFooter(); }

BOOL CLayout::GetHeaderFooterConfigSet()
{
    m_pPrintHFSet = nullptr;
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
    SetOverlaySet(pSet);
    m_pPrintHFSet = pSet;
    return TRUE;
}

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
    if (const FHFPlace* pPlace = HFPlaceOf(position))
        format.SetHorizontalJustification(static_cast<FHorizontalJustification>(pPlace->horz));
}

void CLayout::EditPrintSpecificOverlay(int position)
{
    if (CLayoutOverlayLink* pLink = CLayoutOverlayLink::Get())
        pLink->RunHeaderFooterTextDialog(this, position);
}
