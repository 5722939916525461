// CPlanningLink: what the layout planning commands ask of the application core: the
// application's layer list with the periods of its layers, the planogram master rows, the
// planogram lifecycle's dialogs, the web reports, the database views and the merchandise
// layout plans. The core registers its implementation at start-up; this library needs none
// of the core's code.
#pragma once

#include "HierarchyLevel.h"

#include "core/String.h"
#include "core/Time.h"
#include "core/Types.h"

#include "afxtempl.h"

#include <vector>

// Sent (no arguments) by a layout to the layout automation results view that opened it: open
// the plan of the selected record again (WM_USER + 0x1F8).
constexpr unsigned kOpenLayoutPlanMessage = 0x0400 + 0x1F8;

class CCubeCell;
class CDocument;
class CLayout;
class CLorvantiDb;
class CPlane;
class CView;

class CPlanningLink {
public:
    virtual ~CPlanningLink() = default;

    // A layer of the application's layer list: its id and, when the list was loaded with the
    // automation values, its merchandise level and the time member and time level of its
    // period (empty texts, level 0 when not).
    struct LayerPeriod {
        long layer = 0;
        CString timeMember;
        long timeLevel = 0;
        CString merchLevel;
    };
    // The application's layer list in its order.
    virtual void GetLayerPeriods(std::vector<LayerPeriod>& layers) = 0;
    // The planned date of the planogram master row of the key; a time of zero when the row
    // is unknown.
    virtual CTime GetPlannedDate(long masterId) = 0;

    // The planogram lifecycle. Assign Planogram and Approve Planogram run modally on the
    // connection for the section (its key, ID text, name and version); the approval's end
    // code (20785 after its Save).
    virtual void RunPlanAssignment(CLorvantiDb* pDb, long sectionId, const CString& idText, const CString& name,
                                   int version) = 0;
    virtual int RunPogApproval(CLorvantiDb* pDb, long sectionId, const CString& idText, const CString& name,
                               int version) = 0;
    // Whether the planogram may be approved (POG_AVAILABLE_CHECK off, or its status 3).
    virtual int IsPogAvailable(long sectionId) = 0;
    virtual int HasBeenApproved(long masterId) = 0;
    // The web reports of an object of the level (a level-7 object as a section when the flag
    // is set, else as a planogram).
    virtual void RunWebReport(HL_TYPE level, long id, int section) = 0;
    // A database view of the type (6 planogram assignments, 7 item analysis) for the cell
    // (null: none) at the level with the value and no filter; whether one opened.
    virtual BOOL OpenDbView(const CCubeCell* pCell, int viewType, HL_TYPE level, int value) = 0;
    // Whether a merchandise layout plan grid of the type is open.
    virtual BOOL IsMLPGridOpened(int gridType) = 0;
    // The merchandise layout plan of the store (null: the one drilled into), and the store's
    // layout plan for the layout view.
    virtual void CreateMerLayoutPlan(const CCubeCell* pStore) = 0;
    virtual void CreateMLPLayoutPlan(const CCubeCell* pStore, int unused, CView* pLayoutView) = 0;
    // The open layout automation results view; null when none is open.
    virtual CView* GetLayoutResultsView() = 0;
    // Whether the product's merchandise type is the display type.
    virtual BOOL IsDisplayType(const CCubeCell* pProduct) = 0;
    // The assortment plane (its rows' product key in field 1001, their plan fields) of the
    // first open sub-assortment grid showing the plan at that merchandise level (1 to 10),
    // period and location; null when no such grid is open.
    virtual CPlane* FindSubAssortmentPlane(long planId, long merchLevel, long timeId, long timeLevel,
                                           long locationId, long locationLevel) = 0;

    // The placed products of the layout matched with the sub-assortment of the document's
    // first view, when that is a sub-assortment grid: the number matched, -1 when nothing was
    // written (or no such view).
    virtual int MatchSubAssortmentProducts(CDocument* pDocument, CLayout* pLayout) = 0;

    // The merchandise layout plan's members and layers (the main frame's). The members of the
    // section in the layer (its siblings whose field 999 is its id) placed by their sequence 1
    // to n; false when one has no sequence or a number is missing.
    virtual BOOL GetMerchMemberArray(CCubeCell* pSection, int layer, CArray<CCubeCell*, CCubeCell*>& members) = 0;
    // Each member's ratio and width (the section's width times the ratio) from the template.
    virtual void AdjustMerchRatios(CCubeCell* pSection, const CArray<CCubeCell*, CCubeCell*>& members,
                                   long segmentTemplate) = 0;
    // The automation layer of the merchandise level and period; false when none matches.
    virtual BOOL GetLayer(long merchLevel, long timeId, int timeLevel, int& layer) = 0;
    // The current automation layer; false while it is not known.
    virtual BOOL GetCurrentLayer(int& layer) = 0;

    // The Map BPT to Profile dialog on one BPT and its name, leaving its master row alone; the
    // dialog's result, with the chosen profile on IDOK.
    virtual int RunMapToProfile(long bptId, const CString& name, int& profileId) = 0;

    // The registered implementation; null before the core registers one.
    static CPlanningLink* Get();
    static void Register(CPlanningLink* pLink);
};
