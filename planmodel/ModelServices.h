// CModelServices: what the data model asks of the application object: the one global layout
// document, the database connection, the definition of a field, the values of a lookup table
// and whether a planogram is approved. The application's class
// (CDbWinApp) implements it; the model finds it through the current application object, so
// that this library needs none of the application's code.
#pragma once

#include "core/String.h"
#include "core/Time.h"
#include "core/Types.h"

#include "HierarchyLevel.h"

class CCubeCell;
class CCubeDoc;
class CLorvantiDb;
class CMapField;
class CMapWordToOb;

// The application's switches that the model's statements and prompts follow: the
// sub-assortment and BPT assortment grid contexts, select-distinct and silent mode.
struct CModelContext {
    int subAssortContext = 0;     // a sub-assortment grid is loading
    long subAssortPogLocId = 0;   // its planogram location id
    char subAssortKind = 0;       // its kind; 'D' selects model results
    long modelResultsId = 0;      // the model results of kind 'D'
    int bptAssortContext = 0;     // a BPT assortment grid is loading
    long bptPogLocId = 0;         // its planogram location id (0: any)
    int selectDistinct = 0;       // every cursor statement selects DISTINCT
    int silentMode = 0;           // no prompts
    CString silentSelection;      // in silent mode, the planogram chosen without the dialog
};

// A planogram's assignment to a section as the planogram master service knows it: the key of
// its master row (0 when there is none) and the row's version and actual and end dates (times
// of zero when not set).
struct CPlanogramAssignment {
    long masterId = 0;
    long version = 0;
    CTime actualDate;
    CTime endDate;
};

class CModelServices {
public:
    virtual ~CModelServices() = default;

    // The global layout document, created and opened on first use; null on failure.
    virtual CCubeDoc* GetGlobalDocument() = 0;
    // The connection of the process; null when it is not open.
    virtual CLorvantiDb* GetLorvantiDb() = 0;
    // The schema map's definition of a field id; null when unknown or without connection.
    virtual const CMapField* GetMapField(WORD fieldId) = 0;
    // Every row of the lookup table of the two fields: a new value of the text field under the
    // key field's code. The caller deletes the values.
    virtual void GetLookupValues(WORD keyField, WORD textField, CMapWordToOb& out) = 0;
    // Whether one of the planogram's assignments is approved, asked of the planogram master
    // service; 0 when it cannot tell (no connection, no assignment).
    virtual BOOL IsPlanogramApproved(long planogramId) = 0;
    // The planogram's assignment to the section, asked of the planogram master service; no
    // row for an application that keeps none.
    virtual CPlanogramAssignment GetPlanogramAssignment(long, long) { return CPlanogramAssignment(); }

    // The layers of the layout, asked by the merchandise layout plans. The main frame's layer
    // of a merchandise level and period: 1 when found (the id in layer); 0 otherwise, the
    // last layer looked at left in layer. 0 and no layer for an application without layers.
    virtual int GetLayer(int, long, int, long&) { return 0; }
    // The record of a layer in the application's layer list: its period (time member and
    // level); FALSE when the list has no such layer or the application keeps none.
    virtual BOOL GetLayerPeriod(long, long&, int&) { return FALSE; }
    // The root cell of the one open layout view; null when none or several are open.
    virtual CCubeCell* GetOnlyLayoutRoot() { return nullptr; }
    // Before a document's cubes are saved: the application's tracking of its sections'
    // segment boundaries; nothing for an application that keeps no automation.
    virtual void TrackSegmentBoundaryChanges(CCubeDoc*) {}
    // After that save; saved tells whether it succeeded.
    virtual void SegmentChangesSaved(CCubeDoc*, BOOL) {}

    // The application's hierarchy pickers, which the model's dialogs open: the merchandise
    // node (down to the tree level 1 to 10 given) or the location node the planner chose,
    // with its id, level and text; FALSE when cancelled or the application has none.
    virtual BOOL PickMerchandiseNode(int requiredLevel, long& id, int& level, CString& text)
    {
        (void)requiredLevel, (void)id, (void)level, (void)text;
        return FALSE;
    }
    virtual BOOL PickLocationNode(long& id, HL_TYPE& level, CString& text)
    {
        (void)id, (void)level, (void)text;
        return FALSE;
    }

    // The application's switches; all off for an application that keeps none.
    virtual CModelContext GetModelContext() const { return CModelContext(); }

    // The services of the current application object; null when it offers none.
    static CModelServices* FromApp();
    // The shortcut the model uses: the global document of the application, or null.
    static CCubeDoc* GlobalDocument();
    // The switches of the current application; all off without one.
    static CModelContext Context();
};
