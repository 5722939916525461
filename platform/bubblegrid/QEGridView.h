// CQEGridView: the comparative spreadsheet of the global document, the quadrant analysis in
// rows. It starts from the drill planes its layout frame hands over: the last plane's
// location expressions are the stores it compares, one line each, in the columns of its grid
// set; it keeps what a saved view of it holds (grid set, highlight set, saved filter and the
// five grid states) and takes them back from one.
#pragma once

#include "MDILayoutWnd.h"

#include "GridViewSets.h"

#include "GXGridView.h"

#include <memory>
#include <vector>

class CCubeCell;
class CFieldDef;
class CPlane;
class CSavedFilter;
struct CBookmarkState;

class CQEGridView : public CGXGridView, public CGridViewSets {
    DECLARE_DYNCREATE(CQEGridView)
public:
    CQEGridView();
    ~CQEGridView() override;

    // Copies its frame's levels and drill planes and shows the stores.
    void OnInitialUpdate() override;

    // The drill planes the view starts from; the last one shows.
    const CArray<CDrillPlane*, CDrillPlane*>* GetDrillPlaneArray() const { return &m_frame.drillPlanes; }
    HL_TYPE GetCurrentLocLevel() const { return m_frame.level; }

    // Saved views. The location compared: the last drill step's one location, else the cell
    // it drilled into; null when there is neither.
    CCubeCell* GetRootCell() const { return m_frame.ComparedLocation(); }
    // Non-zero when the last drill step compares several locations: no one root to save.
    int HasMultipleLocs() const { return m_frame.ComparesSeveralLocations(); }
    // The merchandise node compared at: the id (field 1) of the last drill step's first
    // category cell; 0 when it names none.
    void GetTreeIdfromRootCell(long& treeId) const { treeId = m_frame.ComparedTreeId(); }
    // The merchandise level the frame opened the view at.
    HL_TYPE GetCurProdLevel() const { return m_frame.level; }
    // The sets and grid states (CGridViewSets): without a grid set the lines show the stores'
    // ids and names; sub-totals follow each parent's stores. The saved filter the stores are
    // read with too: a saved view's, else the frame's.
    CSavedFilter* GetFilterSet() const;

    // A saved view's grid set, highlight set (highlighting on) and saved filter by their ids
    // (an id of 0, or one the configuration manager does not know, keeps the view's), and
    // its five grid states; the stores are read again.
    void ApplyBookMark(const CBookmarkState* pMark);

    // The stores' lines again: read with the filter, in the grid set's columns, with the
    // summary lines the states ask for and the highlight's colours.
    void ShowStores();

protected:
    CLayoutFrameParams m_frame;  // what the frame handed over (the view's own copies)

private:
    // The columns: the grid set's shown fields of the stores' level, else id and name.
    std::vector<std::unique_ptr<CFieldDef>> Columns() const;
    void ReleasePlane();

    const CPlane* m_pPlane = nullptr;  // lent by the document
};
