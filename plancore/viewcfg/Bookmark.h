// The bookmark store: a bookmark is a named, saved state of one open view (tsyapp.bookmark),
// owned by a user, a group or everybody. CBookmark reads and writes one row, CBookmarkSet is
// its recordset, CSavedBookmarks one entry of a listing.
#pragma once

#include "afxdb.h"

#include "BookmarkFields.h"

class CAssortmentGridBase;
class CLayout;
class CQAGraphView;
class CGridViewSets;
class CSavedFilter;
class CView;
struct CLEBookmarkState;

// The view kinds a bookmark is saved for (tsyapp.bookmark.mod_type_lkup_id).
enum TSVFVIEW_TYPE {
    TSVFVIEW_NONE = -1,                // no view-type condition
    TSVFVIEW_LAYOUT = 0,               // the graphical layout view
    TSVFVIEW_LAYOUT_GRID = 1,          // the layout editor grid
    TSVFVIEW_QUAD_GRAPH = 2,           // the quadrant analysis graph
    TSVFVIEW_QUAD_GRID = 3,            // the quadrant grid
    TSVFVIEW_ITEM_ANALYSIS = 10,       // the item analysis grid
    TSVFVIEW_SUB_ASSORTMENT = 12,      // the sub-assortment grid
    TSVFVIEW_BPT_ASSORTMENT = 13,      // the BPT assortment grid
    TSVFVIEW_REPORT_PAGE = 14,         // a report page of the report page composer
};

class CBookmarkSet : public CRecordset, public CBookmarkFields {
    DECLARE_DYNAMIC(CBookmarkSet)
public:
    // Always on an open connection.
    explicit CBookmarkSet(CDatabase* pDatabase);

    int m_TALU_PROJECTION_MODE = 0;
    float m_X_ROTATION = 0;
    float m_Y_ROTATION = 0;
    float m_Z_ROTATION = 0;

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

// One entry of a listing: a bookmark's name and id (an object, so that object lists hold it).
class CSavedBookmarks : public CObject {
public:
    CSavedBookmarks(const char* name, long id) : m_strName(name), m_lId(id) {}
    CSavedBookmarks(const CSavedBookmarks&) = default;
    CSavedBookmarks& operator=(const CSavedBookmarks&) = default;

    const char* GetName() const { return m_strName; }
    void SetName(const char* name) { m_strName = name; }
    long GetId() const { return m_lId; }
    void SetId(long id) { m_lId = id; }

private:
    CString m_strName;
    long m_lId;
};

class CBookmark : public CObject, public CBookmarkState {
public:
    // An empty bookmark, to be loaded.
    CBookmark();
    // A bookmark of the view (not owned; may be null for one only listed or loaded) with the
    // id; every state member 0 or empty. The second argument is not kept.
    CBookmark(CView* pView, long id);
    ~CBookmark() override = default;

    void SetName(const CString& name) { m_MARK_NAME = name; }
    // The owner: 1 the logged-on user, 2 the user's group, 3 everybody; other values leave
    // the owner ids as they are. An unused owner id holds AFX_RFX_LONG_PSEUDO_NULL (NULL).
    void SetLogOnInfo(int scope);
    // Every state member at once; name, id and owner stay.
    void SetBookmarkVariables(long viewType, long status, long keyId, long keyLevel, long gridSetId,
                              long labelSetId, long highlightSetId, long overlayId, long quadSetId,
                              long filterSetId, long headerSetId, long printView, long terrainDim,
                              long terrainField, long showTotals, long showSubTotals, long summary,
                              long drawGridLines, long cameraOrient, TaluProjection projection,
                              const Point3fStruct& rotation, long displayFieldName, long activeLayer,
                              long childLayer, CString layerSetting, CString seqSetting, CString leftSideView,
                              CString rightSideView, CString productsOnSideView, long viewAllLabels);
    // Reads the row of the id into the members, on the global document's connection. FALSE,
    // silently, for an id below 1, no row or a database error.
    BOOL LoadBookmark(long id);
    // Loads the row of the id unless the bookmark holds one already (its id is not 0), then
    // has its view restore it: the layout, the layout editor, the quadrant graph and grid, the
    // item analysis grid and the sub-assortment grid do.
    // FALSE only when the row cannot be loaded; a view of another kind is left as it is.
    BOOL ApplyBookmark(long id);
    // Collects the state of the view and writes the row: a row of the same name and owner,
    // of any view type but a report page, is updated in place; otherwise a new row with a
    // new key is added. A report page of the name and owner refuses the save (a message).
    // FALSE, writing nothing, for a view of a kind that keeps no bookmarks, and after a
    // database error (shown) while the row is prepared.
    BOOL SaveBookmark();
    // Opens the set on the rows of the bookmark's name (prepared first, see PrepareName) and
    // owner, and of the view type unless it is TSVFVIEW_NONE. TRUE when there is one; the
    // set stays open on it. A database error is shown and answers FALSE.
    BOOL CheckIfBookmarkExist(CBookmarkSet* pSet, TSVFVIEW_TYPE type);
    // Every member but the id into the set's fields.
    void CopydataToRecordSet(CBookmarkSet* pSet) const;
    // Appends a new entry (the caller deletes it) per bookmark of the owner scope (1 user, 2
    // group, 3 global, 4 group or global, 5 user or group, 6 user or global, 7 all three;
    // other values the user) whose view type is the type (include TRUE) or is not (FALSE);
    // TSVFVIEW_NONE adds no condition. Returns how many were appended; a database error ends
    // the listing quietly.
    int GetAllBookmarks(CObList& list, int scope, TSVFVIEW_TYPE type, BOOL include);

    // A name longer than 30 characters with a colon keeps its part from the last colon and
    // is cut before it to 30 characters in all.
    static CString PrepareName(const CString& name);

    // What the layout editor restores of a bookmark of its kind (CLEGridView::ApplyBookMark).
    CLEBookmarkState LayoutEditorState() const;

    CView* m_pView = nullptr;

private:
    // The state of the view into the members; FALSE for a view of no bookmark kind.
    BOOL CollectViewState();
    // The state columns read as NULL become 0.
    void ClearNullColumns();
    void CollectLayoutState(CLayout& layout);
    void CollectQuadrantGraphState(const CQAGraphView& view);
    // A grid of the analysis views: its sets and grid states, with the key, tree id and level.
    void CollectAnalysisGridState(TSVFVIEW_TYPE type, const CGridViewSets& sets, const CSavedFilter* pFilter,
                                  long keyId, long keyLevel, long treeId, long level);
    void CollectAssortmentState(const CAssortmentGridBase& grid, TSVFVIEW_TYPE type, long assortmentId);
};
