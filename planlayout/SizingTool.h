// The sizing tools: CSizingTool (kind 6) puts a rectangle tracker around the clicked object
// and turns a drag of one of its handles into a resize of the cell (CLayout::ResizeCubeCell),
// the status bar showing the width, height and depth the cell would get; CPreSizingTool
// (kind 5) puts the view's own tracker around the clicked object and hands over to it.
// CTSRectTracker is the framework's tracker linked to its view and sizing tool.
#pragma once

#include "ToolState.h"

#include "HierarchyLevel.h"

#include "afxext.h"
#include "controls/RectTracker.h"

class CSizingTool;
class VObject;

class CTSRectTracker : public CRectTracker {
public:
    CTSRectTracker(LPCRECT lpSrcRect, UINT nStyle) : CRectTracker(lpSrcRect, nStyle) {}
    CTSRectTracker(const CTSRectTracker&) = default;
    CTSRectTracker& operator=(const CTSRectTracker&) = default;

    void SetLayout(CLayout* pLayout) { m_pLayout = pLayout; }
    void SetSizing(CSizingTool* pSizing) { m_pSizing = pSizing; }
    CLayout* GetLayout() const { return m_pLayout; }
    CSizingTool* GetSizing() const { return m_pSizing; }

    // The outline; with a sizing tool on a cell also the dimensions the cell would get, in
    // status panes 2 to 4 ("W: ", "H: ", "D: " with value and unit).
    void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd) override;
    // The pane texts for the rectangle; false when the stretch is not valid.
    bool DimensionTexts(const CRect& rect, CString texts[3]) const;

private:
    CLayout* m_pLayout = nullptr;      // not owned
    CSizingTool* m_pSizing = nullptr;  // not owned
};

class CPreSizingTool : public COperationTool {
    DECLARE_DYNCREATE(CPreSizingTool)
public:
    CPreSizingTool() {}
    CPreSizingTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // Cursor 319.
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
};

class CSizingTool : public COperationTool {
    DECLARE_DYNCREATE(CSizingTool)
public:
    CSizingTool() {}
    CSizingTool(CLayout* pLayout, TOOL_STATES state) : COperationTool(pLayout, state) {}
    ~CSizingTool() override;

    // Forgets the object and deletes the tracker without repainting (before the viewport is
    // rebuilt).
    void Reset() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // A handle's resize cursor over the tracker's handles, else cursor 319.
    int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

    const VObject* GetObject() const { return m_pObject; }
    int GetKind() const { return m_nKind; }
    CTSRectTracker* GetTracker() const { return m_pTracker; }

private:
    // The object's bounding rectangle in window pixels.
    CRect ObjectRect() const;
    // A new tracker around the object, drawn at once.
    void MakeTracker();
    void DeleteTracker();
    // The checks before a cell gets a tracker: no product (a beep), no Planmoor Plus object
    // (string 55196), a master height confirmed.
    bool MaySize(const CCubeCell* pCell) const;

    const VObject* m_pObject = nullptr;  // not owned
    int m_nKind = 0;                     // SELECTION_TYPE of the object
    CTSRectTracker* m_pTracker = nullptr;  // owned
};

// The question of string 4007 for a height of the master record: false when answered No.
bool ConfirmMasterDimension(HL_TYPE level);
