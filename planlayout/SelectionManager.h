// CSelectionManager: the ordered list of a layout view's selected view objects and the rules by
// which a click, a dragged rectangle or an arrow key selects. View objects are not framework
// objects, so the list holds plain pointers; it owns none (the viewport does).
#pragma once

#include "afxwin.h"

#include "HierarchyLevel.h"

#include "MBounding.h"

#include <unordered_map>

class CCubeCell;
class CLayout;
class CRelative;
class VObject;

// 0 nothing, 1 view objects of cells, 2 view objects without a cell (overlay items).
enum SELECTION_TYPE : int { SELECTION_NONE = 0, SELECTION_CELLS = 1, SELECTION_ITEMS = 2 };

// A rectangle outline in the pen style and colour, with no fill and a transparent background:
// the selection's dotted outlines on the GDI path.
void DrawOutlineRect(CDC& dc, const CRect& rect, int penStyle, COLORREF colour);

class CSelectionManager : public CPtrList {
    DECLARE_DYNCREATE(CSelectionManager)
public:
    CSelectionManager();

    // The object of the entry at pos, pos stepping on.
    VObject* GetNextObject(POSITION& pos) const { return static_cast<VObject*>(GetNext(pos)); }
    VObject* GetHeadObject() const { return IsEmpty() ? nullptr : static_cast<VObject*>(GetHead()); }
    VObject* GetTailObject() const { return IsEmpty() ? nullptr : static_cast<VObject*>(GetTail()); }
    bool Holds(const VObject* pObject) const;

    // GDI only: 0 for the scene graph or nothing under the point, 1 an object with a cell, 2 one
    // without.
    int IsObjectClicked(CPoint point);
    const VObject* GetSelectedObject(CPoint point, int toggle);
    // The hit test; with apply the selection changes by it. The object now under the point and
    // selected, or null.
    const VObject* GetSelectedObjectEx(CPoint point, int toggle, int apply, int& wasSelected);
    void SelectObject(const VObject* pObject);
    // Its place is repainted at once, or with the window's next update when updateNow is false.
    void UnselectObject(const VObject* pObject, bool updateNow = true);
    void UnselectObjects(bool updateNow);
    // Rectangle selection at the view's current level; 1.
    int SelectObjsInRect(CRect rect);
    // Appends the cells' view objects (CCubeCell entries), marks them, type 1, sorted.
    void SelectObjects(CObList* pCells);
    void SortSelectedObjects();
    // Top row first (larger y), then left to right, then front to back; equal within 0.00001.
    static int Compare(const void* p1, const void* p2);
    // An entry of the sort: the object and the minimum corner of its physical object's box.
    struct SortEntry {
        VObject* pObject;
        double x, y, z;
    };
    // Drops every entry of the cell; flags and screen untouched.
    void RemoveFromSelectedList(const CCubeCell* pCell);
    void GetChildrenInRect(const CRelative* pParent, CObList& out, CRect rect, int touched);
    void GetChildrenInRect(CObList& in, CObList& out, CRect rect, int touched);
    void GetObjectsAtLevel(HL_TYPE level, CObList* pOut, CObList* pIn);
    void RemoveObjectsNotEnclosed(CObList& cells, CRect rect);
    // Selects the product under the point (arrow-key navigation); 1 when one was.
    int ChangeSelectionHelper(CPoint point);
    // Moves the selection to the next product in the arrow key's direction; 1.
    int ChangeSelection(UINT key);

    int m_SelectionType = SELECTION_NONE;
    CLayout* m_pLayout = nullptr;
    CRect m_rectCurrent;  // the product last selected by a click or an arrow key

    static int m_Touched;  // the rectangle rule: non-zero touched, 0 enclosed
    static const CRect rectINVALID;

private:
    // The sort keys of the physical objects sorted last, good while the model's change count
    // stays what it was when they were computed (each is a walk of its parents' matrices).
    std::unordered_map<const CCubeCell*, MVector3D> m_sortCorners;
    unsigned long m_sortCornersAt = 0;
    // The window rectangle (one pixel of inflation) of a cell and its shown descendants.
    CRect HierarchicalWindowRect(const CCubeCell& cell) const;
    // The camera looks straight at the root.
    bool StraightCamera() const;
    void DrawRootOutline(const CRect& rect, COLORREF colour) const;
    // Invalidates the world area in window pixels (one pixel of inflation) without partial
    // redraw and with the off-screen image dirty; paints it at once with updateNow.
    void RepaintWorld(const MBoundingRect& area, BOOL erase, bool updateNow);
    // Whether a child passes the layer, placement, removal and selectability filters.
    bool PassesFilters(const CCubeCell& cell) const;
};
