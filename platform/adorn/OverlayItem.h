// FOverlayItem: an annotation of a layout view (an arrow or a text box of an overlay), placed
// in window terms for an overlay state; FOverlayState: what an item needs to find its window
// position: the root, the world and page rectangles and the window conversion.
#pragma once

#include "MBounding.h"

#include "core/Geometry.h"
#include "core/Object.h"

class VWindowConversion;

class FOverlayState {
public:
    const CObject* m_pRoot = nullptr;     // the root cell of the view, or null
    MBoundingRect m_worldRect;
    bool m_bWorldRect = false;
    MBoundingRect m_pageRect;
    bool m_bPageRect = false;
    MBoundingRect m_rootRect;
    bool m_bRootRect = false;
    int m_nZero = 0;
    const VWindowConversion* m_pConversion = nullptr;
    int m_bClipping = 0;
    CRect m_clipRect;
};

class FOverlayItem : public CObject {
    DECLARE_DYNAMIC(FOverlayItem)
public:
    // Association values: 1 the item belongs to printed pages only.
    enum { associateView = 0, associatePrintSpecific = 1 };

    int GetAssociation() const { return m_nAssociation; }
    void SetAssociation(int association) { m_nAssociation = association; }
    // 1 for boxes placed by position codes (titles), 0 for items placed by two points.
    BOOL GetFormatted() const { return m_bFormatted; }
    void SetFormatted(BOOL formatted) { m_bFormatted = formatted; }

private:
    int m_nAssociation = associateView;
    BOOL m_bFormatted = FALSE;
};
