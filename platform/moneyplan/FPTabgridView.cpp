/*
 * Shows one location of a plan worksheet as an editable grid, merchandise and measures down the
 * side and time across the top. BuildAxes indexes the plan's fact cells under text keys and
 * derives locations and columns, then BuildRows lists the rows of the location shown. Painting
 * looks values up through those lists, so the grid stores no numbers itself. Typed and pasted
 * numbers both end in ApplyEdits, which hands the calculation engine one request. For a
 * merchandise layout plan the view also works with a layout window that may close first, so that
 * link is tested by window handle and dropped on notice.
 */
#include "FPTabgridView.h"

#include "FPGridFrameWnd.h"
#include "MeasuresDlg.h"
#include "TabgridServices.h"
#include "resources/PlanViewIds.h"

#include "finplan/CalcEngine.h"
#include "finplan/ExceptionCursor.h"
#include "finplan/PlanContainer.h"
#include "finplan/PlanMeasures.h"
#include "finplan/SubCubeRuleSet.h"
#include "finplan/Subcube.h"
#include "finplan/SubcubeBoundary.h"
#include "finplan/TreeNode.h"
#include "finplan/WorkingPlanDef.h"

#include "CubeCellDrag.h"
#include "FactCell.h"
#include "ModelServices.h"
#include "Plane.h"
#include "QueryRows.h"
#include "Request.h"
#include "RuleEvaluator.h"

#include "DV.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "Preference.h"

#include "GXControl.h"
#include "GXRange.h"
#include "GXRangeList.h"
#include "GXStyle.h"

#include "afxcmn.h"
#include "afxdb.h"
#include "afxext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <tuple>

namespace {

// Columns: the member, the measure, then the time members.
const ROWCOL kFirstTimeCol = 2;
const COLORREF kLockedColor = RGB(225, 225, 225);
const COLORREF kExceptionColor = RGB(255, 220, 160);

// A time member's place in the plan's order: its start, then its level (a parent first).
struct PlanTimeName {
    CString name;
    CString start;
};

// The names and starts of the time members of one level, by member id.
std::map<long, PlanTimeName> ReadPlanTimeNames(int level, const std::set<long>& members)
{
    // Returns what could be read: a failed query shows its message and leaves the map partly
    // filled or empty. BuildAxes then falls back to the member's number as text and an empty
    // start.
    std::map<long, PlanTimeName> names;
    CLorvantiDb* pDb = CLorvantiDb::GetDB();
    const int table = level - 46;  // time level 50 is the table lv4time
    // Levels 47 to 55 give tables 1 to 9; another level has no name table here. An empty member
    // set must stop here too, because "in ()" is not valid SQL.
    if (!pDb || !pDb->IsOpen() || members.empty() || table < 1 || table > 9)
        return names;
    const CString list = NumberList(members);
    CString sql;
    sql.Format("select lv%dtime_lkup_id, time_name, lv%dtime_start_date from tsyapp.lv%dtime where lv%dtime_lkup_id in (%s)",
               table, table, table, table, static_cast<LPCTSTR>(list));
    try {
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString id, name, start;
            rows.GetFieldValue(static_cast<short>(0), id);
            rows.GetFieldValue(static_cast<short>(1), name);
            rows.GetFieldValue(static_cast<short>(2), start);
            names[std::atol(id)] = {name, start};
        }
        rows.Close();
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
    }
    return names;
}

// A typed number: digits with an optional sign, point, exponent and thousands separators.
bool ParsePlanNumber(CString text, double& value)
{
    // Commas go wherever they stand, so text written by FormatValue reads back: "1,234.50" becomes
    // 1234.5.
    text.Remove(',');
    text.Trim();
    // Blank text fails before value is touched; later failures may already have overwritten it, so
    // callers must use value only after a true result.
    if (text.IsEmpty())
        return false;
    const char* begin = text;
    char* end = nullptr;
    value = std::strtod(begin, &end);
    // The whole text must have been consumed, so "12abc" fails at the "a". The finite test refuses
    // "inf", "nan" and overflow such as "1e999".
    return end && *end == '\0' && std::isfinite(value);
}

// A member's text: its code, else its number.
CString PlanMemberText(long member)
{
    CString text;
    text.Format("%ld", member);
    return text;
}

// The member's user code, or its number when it has no code, so that a row or location is not left
// without a label.
CString PlanNodeText(const CTreeNode& node)
{
    return node.GetLocUserId().IsEmpty() ? PlanMemberText(node.GetId()) : node.GetLocUserId();
}

// Text that is no number keeps the old value; an empty cell says nothing.
void SayNotANumber(const CString& text)
{
    if (CString(text).Trim().IsEmpty())
        return;
    CString message;
    message.Format("\"%s\" is not a number.", static_cast<LPCTSTR>(text));
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

// Null when the view sits in another kind of frame or in none; the bar code tests for this, so the
// grid also works without a bar.
CFPGridFrameWnd* PlanFrameOf(const CView* pView)
{
    return pView ? dynamic_cast<CFPGridFrameWnd*>(pView->GetParentFrame()) : nullptr;
}

}  // namespace

// The measures shown when the view opens. IsEditableMeasure also takes this list as the measures
// that can be typed into, so adding a field here makes it editable as well as visible.
const WORD CFPTabgridView::kWorkingMeasures[6] = {25226, 25227, 25229, 25235, 25238, 25262};

IMPLEMENT_DYNCREATE(CFPTabgridView, CTabgridView)

BEGIN_MESSAGE_MAP(CFPTabgridView, CTabgridView)
ON_COMMAND(ID_PLAN_SAVE, OnPlanSave)
ON_COMMAND(ID_PLAN_SUBMIT, OnPlanSubmit)
ON_COMMAND(ID_PLAN_EXCEPTIONS, OnPlanExceptions)
ON_COMMAND(ID_PLAN_MEASURES, OnPlanMeasures)
ON_UPDATE_COMMAND_UI(ID_PLAN_SAVE, OnUpdatePlanSave)
ON_UPDATE_COMMAND_UI(ID_PLAN_SUBMIT, OnUpdatePlanSubmit)
ON_COMMAND(ID_PLAN_APPROVE, OnPlanApprove)
ON_UPDATE_COMMAND_UI(ID_PLAN_APPROVE, OnUpdatePlanApprove)
ON_CBN_SELCHANGE(IDC_PLAN_LOCATION, OnSelchangeLocation)
ON_NOTIFY(TCN_SELCHANGE, IDC_PLAN_TABS, OnSelchangeTabs)
ON_MESSAGE(kLayerChanged, OnLayerChanged)
ON_MESSAGE(kLayoutGone, OnLayoutGone)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CFPTabgridView::CFPTabgridView() : m_measures(std::begin(kWorkingMeasures), std::end(kWorkingMeasures)) {}

CFPTabgridView::~CFPTabgridView() = default;

CPlanContainer* CFPTabgridView::GetPlan() const { return dynamic_cast<CPlanContainer*>(m_pDocument); }

// A missing plan or plan definition counts as read-only. Code that has passed this test may
// therefore use the plan and its definition without testing them for null again, as IsCellLocked
// does.
BOOL CFPTabgridView::IsPlanReadOnly() const
{
    const CPlanContainer* pPlan = GetPlan();
    return !pPlan || !pPlan->GetWorkngPlanDef() || pPlan->GetWorkngPlanDef()->m_bReadOnly;
}

// Builds "<global plan> - <worksheet>", with " (Read Only)" added where it applies. A worksheet
// without a global plan keeps the dash with nothing before it, and no definition gives an empty
// title.
CString CFPTabgridView::GetPlanTitle() const
{
    const CPlanContainer* pPlan = GetPlan();
    const CWorkingPlanDef* pDef = pPlan ? pPlan->GetWorkngPlanDef() : nullptr;
    if (!pDef)
        return CString();
    CString title;
    title.Format("%s - %s", pDef->GetGlobalPlan() ? static_cast<LPCTSTR>(pDef->GetGlobalPlan()->m_strName) : "",
                 static_cast<LPCTSTR>(pDef->m_strName));
    if (pDef->m_bReadOnly)
        title += " (Read Only)";
    return title;
}

// The order matters: the measures must be complete before BuildAxes makes rows from them, FillBar
// lists the locations BuildAxes found, and FitNumberColumns measures the finished columns.
void CFPTabgridView::OnInitialUpdate()
{
    CTabgridView::OnInitialUpdate();
    m_bLocked = IsPlanReadOnly();
    CGXGridParam* pParam = GetParam();
    pParam->SetNumberedRowHeaders(FALSE);
    pParam->SetNumberedColHeaders(FALSE);
    pParam->EnableUndo(FALSE);
    // Rows and columns are found by their position in m_rows and m_columns, so moving them within
    // the grid would make cells show and store values of other members.
    pParam->EnableMoveRows(FALSE);
    pParam->EnableMoveCols(FALSE);
    // Keeps the measure column beside the merchandise headers while the periods scroll.
    SetFrozenCols(1, 1);
    SetColWidth(0, 0, 170);
    SetColWidth(1, 1, 140);
    CPlanContainer* pPlan = GetPlan();
    if (pPlan && pPlan->GetWorkngPlanDef() && pPlan->GetWorkngPlanDef()->IsPlanMerLayout()) {
        // Its cells drag onto a store layout, and the space the layout gives them shows.
        EnableOleDataSource(GX_DNDTEXT);
        // Added to the default measures before the rows are built, so each member of a layout plan
        // gets one more row for it.
        m_measures.push_back(kLayoutSpace);
    }
    // A layout view with a window is told of the grid, and tells it when it goes.
    if (CFPGridFrameWnd* pFrame = PlanFrameOf(this)) {
        CView* pLayout = pFrame->GetLayoutView();
        if (pLayout && ::IsWindow(pLayout->GetSafeHwnd()))
            if (CTabgridServices* pServices = CTabgridServices::Get()) {
                m_pLayout = pLayout;
                // The handle is kept beside the pointer so that later checks can ask Windows
                // whether the layout still exists without touching an object that may be gone.
                m_hLayout = pLayout->GetSafeHwnd();
                pServices->SetLayoutPlanGrid(m_pLayout, this);
            }
    }
    if (pPlan)
        pPlan->SetTitle(GetPlanTitle());
    BuildAxes();
    FillBar();
    FitNumberColumns();
    Redraw();
}

void CFPTabgridView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    // Hints 1 to 3 rebuild the lists, which is needed when cells, members or periods have changed.
    // With another hint the lists stay as they are and the redraw picks up the new values from the
    // same fact cells.
    if (lHint >= 1 && lHint <= 3)
        BuildAxes();
    // New values may be wider than their columns.
    FitNumberColumns();
    Redraw();
}

void CFPTabgridView::OnDestroy()
{
    // Takes this view out of the services' record before the window goes, so that the layout is
    // not left with a grid that no longer exists. A layout that has already closed is skipped.
    if (m_pLayout && ::IsWindow(m_hLayout))
        if (CTabgridServices* pServices = CTabgridServices::Get())
            pServices->SetLayoutPlanGrid(m_pLayout, nullptr);
    m_pLayout = nullptr;
    m_hLayout = nullptr;
    CTabgridView::OnDestroy();
}

// The parts are location level and member, merchandise level and member, then time level and
// member; m_cells and m_exceptions both rely on this order. The commas keep 1,23 apart from 12,3.
// Six 32-bit numbers of up to 11 characters with five commas need 71 characters, which fits the
// buffer.
std::string CFPTabgridView::Key(long a, long b, long c, long d, long e, long f)
{
    char text[128];
    std::snprintf(text, sizeof text, "%ld,%ld,%ld,%ld,%ld,%ld", a, b, c, d, e, f);
    return text;
}

// --- The axes ------------------------------------------------------------------------------------

void CFPTabgridView::BuildAxes()
{
    // m_cells holds pointers into the plan's fact plane, not copies, so this method must run again
    // whenever cells are added to or removed from the plane. Clearing first means a plan without a
    // plane or definition leaves no old pointers behind.
    m_cells.clear();
    m_locations.clear();
    m_columns.clear();
    CPlanContainer* pPlan = GetPlan();
    CSubcube* pSub = pPlan ? pPlan->GetSubcube() : nullptr;
    const CPlane* pPlane = pSub ? pSub->GetFactPlane() : nullptr;
    const CWorkingPlanDef* pDef = pPlan ? pPlan->GetWorkngPlanDef() : nullptr;
    if (!pPlane || !pDef)
        return;
    // Gathers the distinct locations and periods in one pass over the cells. Sets are used because
    // the same location comes up again for every merchandise member and period it has a cell for.
    std::set<std::pair<long, long>> locations;
    std::map<int, std::set<long>> times;
    ForEachFactCell([&](CFactCell* pCell, const CSubcubeCoordinateSet& at) {
        m_cells[Key(at.m_locLevel, at.m_locMember, at.m_merchLevel, at.m_merchMember, at.m_timeLevel,
                    at.m_timeMember)] = pCell;
        locations.insert({at.m_locLevel, at.m_locMember});
        times[at.m_timeLevel].insert(at.m_timeMember);
    });

    // Locations in tree order, indented by depth.
    CTreeNode tree(pDef->m_locRange.m_fromLevel, pDef->m_locRange.m_fromMember, CString());
    tree.LoadChildren(pDef->m_locRange.m_toLevel, 1, CTreeNode::LocationTree);
    std::function<void(const CTreeNode&, int)> walk = [&](const CTreeNode& node, int depth) {
        // Erasing both tests whether the location has cells and marks it as placed. A tree node
        // without cells gets no entry, but its children are still visited and keep their depth.
        if (locations.erase({node.GetLevel(), node.GetId()}))
            m_locations.push_back({node.GetLevel(), node.GetId(), PlanNodeText(node), depth});
        for (int i = 0; i < node.GetChildCount(); ++i)
            walk(*node.GetChild(i), depth + 1);
    };
    walk(tree, 0);
    // What the walk did not erase has cells but no place in the tree. It is appended unindented
    // under its number rather than hidden.
    for (const auto& [level, member] : locations)
        m_locations.push_back({static_cast<HL_TYPE>(level), member, PlanMemberText(member), 0});

    // Time members by their start, a parent before its children.
    std::vector<std::tuple<CString, int, long, CString>> order;
    for (const auto& [level, members] : times) {
        // One query per time level, since each level has its own table.
        const std::map<long, PlanTimeName> names = ReadPlanTimeNames(level, members);
        for (long member : members) {
            auto found = names.find(member);
            order.emplace_back(found != names.end() ? found->second.start : CString(), level, member,
                               found != names.end() && !found->second.name.IsEmpty() ? found->second.name
                                                                                      : PlanMemberText(member));
        }
    }
    // Starts are compared as text, and equal starts go by level number. A year and its first
    // quarter that begin on the same day therefore stand with the year first. Members whose start
    // was not found have an empty one and come before the rest.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        const int byStart = std::get<0>(a).Compare(std::get<0>(b));
        return byStart != 0 ? byStart < 0 : std::get<1>(a) < std::get<1>(b);
    });
    for (const auto& [start, level, member, text] : order)
        m_columns.push_back({static_cast<HL_TYPE>(level), member, text});
    // A rebuild keeps the location the user was on while its index still exists, and otherwise
    // returns to the first. With no locations the index is 0 as well, so users of m_nLocation must
    // test for an empty list first.
    if (m_nLocation >= static_cast<int>(m_locations.size()))
        m_nLocation = 0;
    BuildRows();
}

// Visits the plane's fact cells with their coordinates and skips entries of another type; without
// a plan, subcube or plane it visits nothing. The visitor must not add or remove cells, because
// the walk holds a position in the plane's list.
void CFPTabgridView::ForEachFactCell(const std::function<void(CFactCell*, const CSubcubeCoordinateSet&)>& visit) const
{
    const CPlanContainer* pPlan = GetPlan();
    const CSubcube* pSub = pPlan ? pPlan->GetSubcube() : nullptr;
    const CPlane* pPlane = pSub ? pSub->GetFactPlane() : nullptr;
    for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
        auto* pCell = dynamic_cast<CFactCell*>(pPlane->GetNext(pos));
        if (!pCell)
            continue;
        CSubcubeCoordinateSet at;
        pSub->GetPlanCoordinates(pCell, at);
        visit(pCell, at);
    }
}

void CFPTabgridView::BuildRows()
{
    // Rows depend on the location and on the chosen measures, so this runs alone when one of those
    // changes; m_cells and m_columns cover every location and can stay.
    m_rows.clear();
    CPlanContainer* pPlan = GetPlan();
    const CWorkingPlanDef* pDef = pPlan ? pPlan->GetWorkngPlanDef() : nullptr;
    CSubcube* pSub = pPlan ? pPlan->GetSubcube() : nullptr;
    if (!pDef || !pSub || m_locations.empty())
        return;
    const PlanLocation& location = m_locations[static_cast<size_t>(m_nLocation)];
    // The members of the location that have cells, and the joins under each parent member.
    std::set<std::pair<long, long>> members;
    // Join cells are kept apart from ordinary members and filed under their merchandise parent,
    // because their own coordinates do not appear in the merchandise tree walked below.
    std::map<std::pair<long, long>, std::vector<std::pair<long, long>>> joins;
    ForEachFactCell([&](CFactCell* pCell, const CSubcubeCoordinateSet& at) {
        if (at.m_locLevel != location.level || at.m_locMember != location.member)
            return;
        if (!pCell->IsLocationJoinCell()) {
            members.insert({at.m_merchLevel, at.m_merchMember});
            return;
        }
        CSubcubeCoordinateSet parent;
        pSub->GetPlanCoordinates(pCell->GetDimenParent(DIM_MERCHANDISE), parent);
        auto& list = joins[{parent.m_merchLevel, parent.m_merchMember}];
        // A join turns up once for each period it has a cell in; the search keeps it once and in
        // the order it was met.
        if (std::find(list.begin(), list.end(), std::make_pair(long(at.m_merchLevel), at.m_merchMember)) == list.end())
            list.push_back({at.m_merchLevel, at.m_merchMember});
    });
    // Adds one row per shown measure, in the order of m_measures. The first row is flagged so that
    // the member's name is painted once: with six measures a member takes six rows, and the name
    // stands on the top one.
    auto addMember = [&](HL_TYPE level, long member, const CString& text, int depth) {
        bool first = true;
        for (WORD field : m_measures) {
            m_rows.push_back({level, member, field, text, depth, first});
            first = false;
        }
    };
    CTreeNode tree(pDef->m_merchRange.m_fromLevel, pDef->m_merchRange.m_fromMember, CString());
    tree.LoadChildren(pDef->m_merchRange.m_toLevel, 1, CTreeNode::MerchandiseTree);
    std::function<void(const CTreeNode&, int)> walk = [&](const CTreeNode& node, int depth) {
        const std::pair<long, long> key{node.GetLevel(), node.GetId()};
        // As with the locations, erasing places the member once and leaves those outside the tree
        // for the loop after the walk.
        if (members.erase(key))
            addMember(node.GetLevel(), node.GetId(), PlanNodeText(node), depth);
        // Joins follow their parent's own rows, one step further in, and come before the parent's
        // child members.
        auto found = joins.find(key);
        if (found != joins.end()) {
            for (const auto& [level, member] : found->second) {
                CString text;
                text.Format("Join %ld", member);
                // The label comes from the join's cell in the first period, through the cube cell
                // it wraps. With no such cell or no code the row keeps a text such as "Join 12".
                // Looking up a missing key here leaves a null entry, which GetFactCellAt returns
                // just as it does for no entry.
                if (CFactCell* pJoin = m_cells[Key(location.level, location.member, level, member,
                                                   m_columns.empty() ? 0 : m_columns.front().level,
                                                   m_columns.empty() ? 0 : m_columns.front().member)])
                    if (const CCubeCell* pWrapped = pJoin->GetWrappedCell()) {
                        CDV code;
                        if (pWrapped->GetValue(67, &code) && !code.IsNull())
                            text = code.GetString();
                    }
                addMember(static_cast<HL_TYPE>(level), member, text, depth + 1);
            }
            joins.erase(found);
        }
        for (int i = 0; i < node.GetChildCount(); ++i)
            walk(*node.GetChild(i), depth + 1);
    };
    walk(tree, 0);
    // Members with cells but no node in the tree go to the end under their number, unindented.
    for (const auto& [level, member] : members)
        addMember(static_cast<HL_TYPE>(level), member, PlanMemberText(member), 0);
    ReadExceptions();
}

void CFPTabgridView::ReadExceptions()
{
    // Cleared before reading, so a failed read shows no exceptions rather than outdated ones.
    m_exceptions.clear();
    const CPlanContainer* pPlan = GetPlan();
    if (!pPlan || !pPlan->GetWorkngPlanDef() || !pPlan->GetSubcube())
        return;
    CExceptionArray items;
    CExceptionCursor cursor;
    if (!cursor.ReadThisPlanExceptions(items, pPlan->GetWorkngPlanDef()))
        return;
    const HL_TYPE rootLevel = pPlan->GetWorkngPlanDef()->m_merchRange.m_fromLevel;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const CExceptionItem& item = items[i];
        const double upper = item.m_fUpperMeasure1, lower = item.m_fLowerMeasure1;
        // The variance is relative to the upper plan: upper 200 and lower 150 give -25. With an
        // upper value of 0 the division is avoided, and the result is 100 for a lower value other
        // than 0 and 0 when both are 0.
        const double variance = upper != 0 ? (lower - upper) / upper * 100 : (lower != 0 ? 100 : 0);
        CString tip;
        tip.Format("Upper plan: %.2f\nLower plan: %.2f\nVariance: %.2f%%", upper, lower, variance);
        // In a plan whose merchandise starts at the root, an exception on member 0 is keyed at the
        // root level whatever level the item carries. HasException finds a cell by exact key, so a
        // different level would leave it unmarked.
        const long merchLevel = item.m_lMerchId == 0 && rootLevel == HL_MERCH_ROOT ? HL_MERCH_ROOT : item.m_merchLevel;
        m_exceptions[Key(item.m_locationLevel, item.m_lLocationId, merchLevel, item.m_lMerchId, item.m_timeLevel,
                         item.m_lTimeId)] = tip;
    }
}

void CFPTabgridView::FillBar()
{
    CFPGridFrameWnd* pFrame = PlanFrameOf(this);
    if (!pFrame || !::IsWindow(pFrame->GetPlanBar().GetSafeHwnd()))
        return;
    CDialogBar& bar = pFrame->GetPlanBar();
    if (auto* pCombo = static_cast<CComboBox*>(bar.GetDlgItem(IDC_PLAN_LOCATION))) {
        pCombo->ResetContent();
        // The drop-down's index is used directly as an index into m_locations by ShowLocation, so
        // entries must go in and stay in that order. Three spaces per depth step show the tree.
        for (const PlanLocation& location : m_locations)
            pCombo->AddString(CString(' ', location.depth * 3) + location.text);
        pCombo->SetCurSel(m_nLocation);
    }
    auto* pTabs = static_cast<CTabCtrl*>(bar.GetDlgItem(IDC_PLAN_TABS));
    const CPlanContainer* pPlan = GetPlan();
    const bool layoutPlan = pPlan && pPlan->GetWorkngPlanDef() && pPlan->GetWorkngPlanDef()->IsPlanMerLayout();
    if (pTabs) {
        pTabs->DeleteAllItems();
        if (layoutPlan) {
            // The two tab constants serve as insert positions here, and SelectTab compares them
            // with the tab control's selection, so they must stay equal to the positions of the
            // tabs.
            pTabs->InsertItem(MLP_TAB_LAYER, "Active Layer");
            pTabs->InsertItem(MLP_TAB_UNASSIGNED, "Unassigned");
            pTabs->SetCurSel(m_nTab);
        }
        pTabs->ShowWindow(layoutPlan ? SW_SHOW : SW_HIDE);
    }
    if (CWnd* pApprove = bar.GetDlgItem(ID_PLAN_APPROVE))
        pApprove->ShowWindow(layoutPlan ? SW_SHOW : SW_HIDE);
}

void CFPTabgridView::ShowLocation(int index)
{
    // Also refuses -1, which the drop-down reports when nothing is selected. Choosing the current
    // location again does nothing, so the scroll position stays.
    if (index < 0 || index >= static_cast<int>(m_locations.size()) || index == m_nLocation)
        return;
    // Must come before m_nLocation changes. The current cell is resolved to a fact cell through
    // m_nLocation, so storing the typed text afterwards would write it to the same row and column
    // of the new location.
    TransferCurrentCell(TRUE);
    m_nLocation = index;
    // The bar's drop-down names the location shown, however it was chosen.
    if (CFPGridFrameWnd* pFrame = PlanFrameOf(this))
        if (auto* pCombo = static_cast<CComboBox*>(pFrame->GetPlanBar().GetDlgItem(IDC_PLAN_LOCATION)))
            if (pCombo->GetCurSel() != index)
                pCombo->SetCurSel(index);
    BuildRows();
    FitNumberColumns();
    SetTopRow(1);
    Redraw();
}

// Measures each value as it is displayed, so the work grows with rows times periods. Widths can
// shrink as well as grow, because they are worked out afresh from the present text.
void CFPTabgridView::FitNumberColumns()
{
    if (!::IsWindow(GetSafeHwnd()))
        return;
    const ROWCOL cols = GetColCount(), rows = GetRowCount();
    if (cols < kFirstTimeCol)
        return;
    CClientDC dc(this);
    CGXStyle style;
    // The style of the first number cell supplies the font for all measuring, or the header's
    // style when there are no rows.
    ComposeStyleRowCol(rows > 0 ? 1 : 0, kFirstTimeCol, &style);
    CFont* pFont = LookupFont(style.GetFont());
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    // Each period's column takes its title and its widest number, with room for the cell's
    // margins; never narrower than the grid's own default.
    const int margins = 14;
    for (ROWCOL col = kFirstTimeCol; col <= cols; ++col) {
        int widest = static_cast<int>(dc.GetTextExtent(GetValueRowCol(0, col)).cx);
        for (ROWCOL row = 1; row <= rows; ++row)
            widest = std::max(widest, static_cast<int>(dc.GetTextExtent(GetValueRowCol(row, col)).cx));
        const int width = std::max(widest + margins, GetDefaultColWidth());
        // Columns that already have the right width are left alone, which avoids needless
        // repainting.
        if (GetColWidth(col) != width)
            SetColWidth(col, col, width, nullptr, GX_INVALIDATE);
    }
    // The old font must be selected back before the device context is destroyed at the end of the
    // method.
    if (pOld)
        dc.SelectObject(pOld);
}

// The order of the fields becomes the order of the rows under each member, and an empty list
// leaves the grid without rows.
void CFPTabgridView::SetShownMeasures(const std::vector<WORD>& fields)
{
    m_measures = fields;
    BuildRows();
    FitNumberColumns();
    Redraw();
}

void CFPTabgridView::OnSelchangeLocation()
{
    CFPGridFrameWnd* pFrame = PlanFrameOf(this);
    if (!pFrame)
        return;
    if (auto* pCombo = static_cast<CComboBox*>(pFrame->GetPlanBar().GetDlgItem(IDC_PLAN_LOCATION)))
        ShowLocation(pCombo->GetCurSel());
}

// --- Cells ---------------------------------------------------------------------------------------

ROWCOL CFPTabgridView::GetRowCount() { return static_cast<ROWCOL>(m_rows.size()); }

// Returns the number of the last column, not counting header column 0: with 12 periods it is 13,
// the measure in column 1 and the periods in 2 to 13.
ROWCOL CFPTabgridView::GetColCount() { return static_cast<ROWCOL>(m_columns.size()) + kFirstTimeCol - 1; }

// Turns a grid position into the key used by m_cells and m_exceptions. Row 1, column 2 is the
// first entry of m_rows and of m_columns. Headers, the measure column and positions outside the
// grid give a key without the six numbers, which matches nothing. The column is compared with
// kFirstTimeCol before the subtraction because ROWCOL is unsigned and would wrap.
std::string CFPTabgridView::KeyAt(ROWCOL nRow, ROWCOL nCol) const
{
    if (nRow == 0 || nRow > m_rows.size() || nCol < kFirstTimeCol || nCol - kFirstTimeCol >= m_columns.size() ||
        m_locations.empty())
        return {};
    const PlanRow& row = m_rows[nRow - 1];
    const PlanColumn& column = m_columns[nCol - kFirstTimeCol];
    const PlanLocation& location = m_locations[static_cast<size_t>(m_nLocation)];
    return Key(location.level, location.member, row.level, row.member, column.level, column.member);
}

// The measure is not part of the key, so the rows of one member share a fact cell per period;
// GetFieldAt tells which of its values a row shows.
CFactCell* CFPTabgridView::GetFactCellAt(ROWCOL nRow, ROWCOL nCol) const
{
    auto found = m_cells.find(KeyAt(nRow, nCol));
    return found == m_cells.end() ? nullptr : found->second;
}

WORD CFPTabgridView::GetFieldAt(ROWCOL nRow) const
{
    return nRow == 0 || nRow > m_rows.size() ? 0 : m_rows[nRow - 1].field;
}

// Searches the rows of the location shown and returns a grid row counted from 1. Row 0 is the
// header, so 0 can stand for not found.
ROWCOL CFPTabgridView::FindRow(HL_TYPE merchLevel, long merchMember, WORD field) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].level == merchLevel && m_rows[i].member == merchMember && m_rows[i].field == field)
            return static_cast<ROWCOL>(i + 1);
    return 0;
}

ROWCOL CFPTabgridView::FindCol(HL_TYPE timeLevel, long timeMember) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].level == timeLevel && m_columns[i].member == timeMember)
            return static_cast<ROWCOL>(i + kFirstTimeCol);
    return 0;
}

// Lists the working measures first, then the six versions of the stored measures, then the mix
// fields of the plan's rules. Mix fields already in the list are not repeated. Without a subcube
// or rule set the mix fields are simply absent.
std::vector<WORD> CFPTabgridView::GetOfferedMeasures() const
{
    std::vector<WORD> offered(std::begin(kWorkingMeasures), std::end(kWorkingMeasures));
    for (const WORD* pVersion : {PlanMeasures::Stored, PlanMeasures::TopDownMerch, PlanMeasures::TopDownLocation,
                                 PlanMeasures::BottomUpMerch, PlanMeasures::BottomUpLocation, PlanMeasures::History})
        offered.insert(offered.end(), pVersion, pVersion + PlanMeasures::kCount);
    const CPlanContainer* pPlan = GetPlan();
    const CCalcEngine* pEngine = pPlan && pPlan->GetSubcube() ? pPlan->GetSubcube()->GetCalcEngine() : nullptr;
    if (pEngine && pEngine->GetRuleEvaluator() && pEngine->GetRuleEvaluator()->GetRuleSet())
        for (WORD field : pEngine->GetRuleEvaluator()->GetRuleSet()->GetMixFields())
            if (std::find(offered.begin(), offered.end(), field) == offered.end())
                offered.push_back(field);
    return offered;
}

// Working measures and mix measures can be typed into; other versions are for reading.
// IsCellLocked adds the conditions that depend on the cell.
bool CFPTabgridView::IsEditableMeasure(WORD field) const
{
    if (std::find(std::begin(kWorkingMeasures), std::end(kWorkingMeasures), field) != std::end(kWorkingMeasures))
        return true;
    const CPlanContainer* pPlan = GetPlan();
    const CCalcEngine* pEngine = pPlan && pPlan->GetSubcube() ? pPlan->GetSubcube()->GetCalcEngine() : nullptr;
    const CSubCubeRuleSet* pRules =
        pEngine && pEngine->GetRuleEvaluator() ? pEngine->GetRuleEvaluator()->GetRuleSet() : nullptr;
    return pRules && pRules->IsMixRule(field);
}

CString CFPTabgridView::ShownTitle(WORD field) const
{
    // The titles are worked out once, at the first call with a plan, and then reused, since
    // painting asks for one on each row.
    if (m_titles.empty() && GetPlan()) {
        // A title two versions share (the stored and the history sales are both "Sales") is
        // told apart by its version.
        static const std::pair<const WORD*, const char*> versions[] = {
            {PlanMeasures::Stored, "Stored"},
            {PlanMeasures::TopDownMerch, "Top-Down Merchandise"},
            {PlanMeasures::TopDownLocation, "Top-Down Location"},
            {PlanMeasures::BottomUpMerch, "Bottom-Up Merchandise"},
            {PlanMeasures::BottomUpLocation, "Bottom-Up Location"},
            {PlanMeasures::History, "History"}};
        const std::vector<WORD> offered = GetOfferedMeasures();
        for (WORD each : offered)
            m_titles[each] = MeasureTitle(each);
        // The suffixes go into a copy while the comparison reads the plain titles. Were they added
        // in place, the first "Sales" would become "Sales (Stored)" and the second would no longer
        // find its twin and would stay plain.
        std::map<WORD, CString> told = m_titles;
        for (WORD each : offered) {
            const bool shared = std::any_of(offered.begin(), offered.end(), [&](WORD other) {
                return other != each && m_titles[other].CompareNoCase(m_titles[each]) == 0;
            });
            if (!shared)
                continue;
            // The suffix comes from the version list that holds the field, which gives "Sales
            // (Stored)" and "Sales (History)". A field in none of these lists keeps its plain
            // title even when it is shared.
            for (const auto& [pFields, version] : versions)
                if (std::find(pFields, pFields + PlanMeasures::kCount, each) != pFields + PlanMeasures::kCount)
                    told[each] += CString(" (") + version + ")";
        }
        m_titles = std::move(told);
    }
    const auto found = m_titles.find(field);
    return found != m_titles.end() ? found->second : MeasureTitle(field);
}

void CFPTabgridView::OnPlanMeasures()
{
    std::vector<std::pair<WORD, CString>> offered;
    for (WORD field : GetOfferedMeasures())
        offered.emplace_back(field, ShownTitle(field));
    CMeasuresDlg dialog(std::move(offered), m_measures, this);
    if (dialog.DoModal() != IDOK)
        return;
    SetShownMeasures(dialog.GetChosen());
}

BOOL CFPTabgridView::IsCellLocked(ROWCOL nRow, ROWCOL nCol) const
{
    const CFactCell* pCell = GetFactCellAt(nRow, nCol);
    // Past this test the row index is valid, since a cell was found for it, and the plan and its
    // definition exist, since the plan is not read-only. The lines below rely on both.
    if (!pCell || IsPlanReadOnly() || pCell->IsLocationJoinCell())
        return TRUE;
    const CPlanContainer* pPlan = GetPlan();
    const PlanRow& row = m_rows[nRow - 1];
    // The other versions of the measures are shown for reference only.
    if (!IsEditableMeasure(row.field))
        return TRUE;
    const CCalcEngine* pEngine = pPlan->GetSubcube()->GetCalcEngine();
    const CSubCubeRuleSet* pRules =
        pEngine && pEngine->GetRuleEvaluator() ? pEngine->GetRuleEvaluator()->GetRuleSet() : nullptr;
    // On the level where the plan's merchandise begins, a mix measure is locked although it can be
    // typed in on the levels below.
    return row.level == pPlan->GetWorkngPlanDef()->m_merchRange.m_fromLevel && pRules && pRules->IsMixRule(row.field);
}

BOOL CFPTabgridView::HasException(ROWCOL nRow, ROWCOL nCol) const
{
    return m_exceptions.count(KeyAt(nRow, nCol)) > 0;
}

// Prefers the field's long name, then its short name, then its number, so a field unknown to the
// map still gets a title.
CString CFPTabgridView::MeasureTitle(WORD field) const
{
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pServices ? pServices->GetMapField(field) : nullptr;
    if (pField && !pField->GetLongName().IsEmpty())
        return pField->GetLongName();
    if (pField && !pField->GetName().IsEmpty())
        return pField->GetName();
    CString text;
    text.Format("%u", field);
    return text;
}

CString CFPTabgridView::FormatValue(WORD field, double value) const
{
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pServices ? pServices->GetMapField(field) : nullptr;
    // A field formatted by the map keeps its decimals; an unformatted one shows whole numbers
    // whole and others to two places.
    int decimals = value == std::floor(value) ? 0 : 2;
    // The map's decimals are held between 0 and 6. This choice also applies to whole values, so
    // with two decimals 5 shows as 5.00.
    if (pField && pField->GetFormatType() != 0)
        decimals = std::clamp(pField->GetDecimals(), 0, 6);
    CString text;
    text.Format("%.*f", decimals, value);
    // Thousands grouped, as the map's number formats show them.
    const int point = text.Find('.') >= 0 ? text.Find('.') : text.GetLength();
    // For 1234567.5 the text is "1234567.50" with its point at 7; commas go in at 4 and then 1,
    // giving "1,234,567.50". Working from right to left keeps the remaining positions valid.
    // Starting the digits after a minus sign keeps -123 from becoming "-,123".
    const int digitsFrom = text[0] == '-' ? 1 : 0;
    for (int at = point - 3; at > digitsFrom; at -= 3)
        text.Insert(at, ',');
    return text;
}

// Supplies text and colours whenever the grid asks for a cell, taking numbers straight from the
// fact cell. After a change in the plan a redraw is therefore enough, with nothing to copy into
// the grid.
BOOL CFPTabgridView::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType)
{
    if (nType == -1)
        return CTabgridView::GetStyleRowCol(nRow, nCol, style, mt, nType);
    if (nRow == 0) {
        if (nCol == 0)
            style.SetValue("Merchandise");
        else if (nCol == 1)
            style.SetValue("Measure");
        else if (nCol - kFirstTimeCol < m_columns.size())
            style.SetValue(m_columns[nCol - kFirstTimeCol].text);
        return TRUE;
    }
    if (nRow > m_rows.size())
        return FALSE;
    const PlanRow& row = m_rows[nRow - 1];
    if (nCol == 0) {
        style.SetValue(row.first ? CString(' ', row.depth * 3) + row.text : CString()).SetHorizontalAlignment(DT_LEFT);
        return TRUE;
    }
    if (nCol == 1) {
        style.SetValue(ShownTitle(row.field)).SetHorizontalAlignment(DT_LEFT);
        return TRUE;
    }
    CFactCell* pCell = GetFactCellAt(nRow, nCol);
    style.SetHorizontalAlignment(DT_RIGHT);
    if (!pCell) {
        // A member may have no cell for a period; such a position is shown grey and cannot be
        // edited.
        style.SetReadOnly(TRUE).SetInterior(kLockedColor);
        return TRUE;
    }
    CDV value;
    double number = 0;
    // A null value leaves the cell blank, which keeps it apart from a stored zero.
    if (pCell->GetValue(row.field, &value) && !value.IsNull() && value.GetNum(&number))
        style.SetValue(FormatValue(row.field, number));
    if (IsCellLocked(nRow, nCol))
        style.SetReadOnly(TRUE).SetInterior(kLockedColor);
    // Comes after the locked colour and so wins over it: a locked cell with an exception shows the
    // exception colour but stays read-only. The tooltip carries the figures prepared by
    // ReadExceptions.
    if (HasException(nRow, nCol))
        style.SetInterior(kExceptionColor).SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, m_exceptions[KeyAt(nRow, nCol)]);
    return TRUE;
}

// Checks the text still in the edit control, before it is stored. Text that is not a number is
// dropped and the old value returns; for a cleared cell this happens without a message.
BOOL CFPTabgridView::OnValidateCell(ROWCOL nRow, ROWCOL nCol)
{
    CGXControl* pControl = GetControl(nRow, nCol);
    if (!pControl || !GetFactCellAt(nRow, nCol))
        return CTabgridView::OnValidateCell(nRow, nCol);
    CString typed;
    pControl->GetCurrentText(typed);
    double value = 0;
    if (!ParsePlanNumber(typed, value)) {
        SayNotANumber(typed);
        TransferCurrentCell(FALSE);
        return FALSE;
    }
    return TRUE;
}

BOOL CFPTabgridView::StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType)
{
    if (nType == -1 || nRow == 0 || nCol < kFirstTimeCol)
        return CTabgridView::StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
    CFactCell* pCell = GetFactCellAt(nRow, nCol);
    if (!pCell || IsCellLocked(nRow, nCol))
        return FALSE;
    // A change that carries no value, such as formatting alone, is reported as done, but nothing
    // is stored for it.
    if (!pStyle || !pStyle->GetIncludeValue())
        return TRUE;
    double value = 0;
    if (!ParsePlanNumber(pStyle->GetValue(), value)) {
        SayNotANumber(pStyle->GetValue());
        return FALSE;
    }
    // Typing goes the same way as pasting, as a list with a single edit, so both are subject to
    // the same rules of the engine.
    return ApplyEdits({{pCell, GetFieldAt(nRow), value}});
}

// The block is taken whole or not at all: edits are gathered first and applied after the last cell
// has passed, so a locked cell or bad number near the end leaves the plan unchanged.
BOOL CFPTabgridView::PasteTextFromBuffer(LPCTSTR psz, DWORD size, const CGXRange& range)
{
    const CString text(psz, static_cast<int>(size));
    std::vector<CellEdit> edits;
    ROWCOL row = range.top;
    int start = 0;
    // The loop also runs with start equal to the length, which handles a last line without a line
    // break. "1\t2\r\n" has 5 characters: the first pass reads two cells and sets start to 5, and
    // the second finds an empty line, which the test below drops instead of taking it for a row.
    while (start <= text.GetLength()) {
        int end = text.Find('\n', start);
        if (end < 0)
            end = text.GetLength();
        CString line = text.Mid(start, end - start);
        line.TrimRight("\r");
        start = end + 1;
        if (line.IsEmpty() && start > text.GetLength())
            break;
        // Each line starts again at the left column of the target. Only the top left corner of the
        // range is used, so the block may reach beyond the selection.
        ROWCOL col = range.left;
        int cellStart = 0;
        while (cellStart <= line.GetLength()) {
            int cellEnd = line.Find('\t', cellStart);
            if (cellEnd < 0)
                cellEnd = line.GetLength();
            const CString cellText = line.Mid(cellStart, cellEnd - cellStart);
            cellStart = cellEnd + 1;
            CFactCell* pCell = GetFactCellAt(row, col);
            double value = 0;
            // A position outside the grid has no fact cell, so a block that is too wide or too
            // long is refused here as well.
            if (!pCell || IsCellLocked(row, col)) {
                AfxMessageBox("The block cannot be pasted here: it covers cells that cannot be changed.",
                              MB_OK | MB_ICONEXCLAMATION);
                return FALSE;
            }
            // An empty field between two tabs is not a number either and refuses the whole block,
            // without a message because SayNotANumber passes over blanks.
            if (!ParsePlanNumber(cellText, value)) {
                SayNotANumber(cellText);
                return FALSE;
            }
            edits.push_back({pCell, GetFieldAt(row), value});
            ++col;
        }
        ++row;
    }
    return edits.empty() ? FALSE : ApplyEdits(edits);
}

// Sends the edits to the engine as one request, so they are accepted or refused together. FALSE
// means nothing was applied. Callers check for locked cells first; this method itself refuses
// read-only plans and join cells.
BOOL CFPTabgridView::ApplyEdits(const std::vector<CellEdit>& edits)
{
    CPlanContainer* pPlan = GetPlan();
    CSubcube* pSub = pPlan ? pPlan->GetSubcube() : nullptr;
    if (!pSub || IsPlanReadOnly() || edits.empty())
        return FALSE;
    CRequest request(pPlan);
    std::map<CFactCell*, int> items;
    for (const CellEdit& edit : edits) {
        if (!edit.pCell || edit.pCell->IsLocationJoinCell())
            return FALSE;
        // Each fact cell gets one change item, however many of its measures change. Two pasted
        // rows for the same member and period become one item with two new values.
        auto [it, made] = items.try_emplace(edit.pCell, 0);
        if (made)
            it->second = request.AppendChangeItem(edit.pCell);
        CDV value(DV_DOUBLE);
        value.SetNum(edit.value);
        request.SetNewValue(it->second, edit.field, &value);
    }
    const int accepted = pSub->HandleRequest(&request);
    // The request is a local object, so the engine must not keep a pointer to it once this method
    // returns; this is done for a refused request too.
    if (CCalcEngine* pEngine = pSub->GetCalcEngine())
        pEngine->SetRequest(nullptr);
    if (!accepted) {
        // Repainting brings back the stored values in place of the refused ones.
        Redraw();
        return FALSE;
    }
    pPlan->RequestApply(request);
    return TRUE;
}

// --- Dragging plan cells onto a store layout ------------------------------------------------------

BOOL CFPTabgridView::OnDndCacheGlobalData(COleDataSource* pSrcItem, const CGXRangeList& selList, ROWCOL& nDndRowExt,
                                          ROWCOL& nDndColExt)
{
    CGXGridCore::OnDndCacheGlobalData(pSrcItem, selList, nDndRowExt, nDndColExt);
    const CPlanContainer* pPlan = GetPlan();
    if (!pPlan)
        return FALSE;
    std::vector<PlanCellRecord> records;
    // Selecting several measures of a member selects the same fact cell several times; the set
    // lets it into the drag data once.
    std::set<const CFactCell*> taken;
    for (POSITION pos = selList.GetHeadPosition(); pos;) {
        CGXRange range = *selList.GetNext(pos);
        // Whole rows, columns or the whole table have no real bounds of their own, so they are
        // first stretched to the grid's number cells.
        range.ExpandRange(1, kFirstTimeCol, GetRowCount(), GetColCount());
        for (ROWCOL r = range.top; r <= range.bottom && range.IsValid(); ++r)
            for (ROWCOL c = std::max(range.left, kFirstTimeCol); c <= range.right; ++c)
                if (const CFactCell* pCell = GetFactCellAt(r, c))
                    if (!pCell->IsLocationJoinCell() && taken.insert(pCell).second)
                        records.push_back(PlanCellRecordOf(*pPlan, *pCell));
    }
    // A selection without ordinary plan cells, such as headers or joins alone, starts no drag.
    if (records.empty())
        return FALSE;
    CachePlanCellRecords(pSrcItem, records);
    return TRUE;
}

// --- The bar ---------------------------------------------------------------------------------------

CPlanContainer* CFPTabgridView::PlanToWrite()
{
    CPlanContainer* pPlan = GetPlan();
    if (!pPlan || IsPlanReadOnly())
        return nullptr;
    // Text still being edited is not in the plan yet; it is stored here so that saving, submitting
    // and the values shown agree. Commands that write the plan should get it through this method.
    TransferCurrentCell(TRUE);
    return pPlan;
}

void CFPTabgridView::OnPlanSave()
{
    if (CPlanContainer* pPlan = PlanToWrite()) {
        CWaitCursor wait;
        pPlan->Save(0, pPlan->GetLayerTimeLevel(), static_cast<int>(pPlan->GetLayerTimeMember()));
    }
    Redraw();
}

void CFPTabgridView::OnPlanSubmit()
{
    CPlanContainer* pPlan = PlanToWrite();
    if (!pPlan)
        return;
    {
        CWaitCursor wait;
        // A plan unchanged since it was opened is submitted all the same.
        pPlan->SetModifiedFlag(TRUE);
        pPlan->SubmitPlan(pPlan->GetLayerTimeLevel(), static_cast<int>(pPlan->GetLayerTimeMember()));
    }
    // The marks are read again because the submitted values may have changed which cells have
    // exceptions. The wait cursor's block has ended by then.
    ReadExceptions();
    Redraw();
}

void CFPTabgridView::OnPlanExceptions()
{
    ReadExceptions();
    Redraw();
    const CPlanContainer* pPlan = GetPlan();
    if (!pPlan || !pPlan->GetWorkngPlanDef())
        return;
    // The items are read a second time for the list, because m_exceptions holds finished tooltip
    // texts under text keys rather than the items themselves. If this read fails, no list is
    // shown.
    CExceptionArray items;
    CExceptionCursor cursor;
    if (!cursor.ReadThisPlanExceptions(items, pPlan->GetWorkngPlanDef()))
        return;
    if (items.GetSize() == 0) {
        AfxMessageBox("The worksheet has no exceptions.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString list = "Exceptions of the worksheet:\n";
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const CExceptionItem& item = items[i];
        CString line;
        line.Format("\nLocation %ld (level %d), merchandise %ld (level %d), period %ld: upper %.2f, lower %.2f",
                    item.m_lLocationId, item.m_locationLevel, item.m_lMerchId, item.m_merchLevel, item.m_lTimeId,
                    item.m_fUpperMeasure1, item.m_fLowerMeasure1);
        list += line;
    }
    AfxMessageBox(list, MB_OK | MB_ICONINFORMATION);
}

void CFPTabgridView::OnUpdatePlanSave(CCmdUI* pCmdUI)
{
    CPlanContainer* pPlan = GetPlan();
    // Saving needs a changed plan. Submitting does not, as OnPlanSubmit sets the modified flag
    // itself.
    pCmdUI->Enable(pPlan && !IsPlanReadOnly() && pPlan->IsModified());
}

void CFPTabgridView::OnUpdatePlanSubmit(CCmdUI* pCmdUI) { pCmdUI->Enable(GetPlan() && !IsPlanReadOnly()); }

// Finds the member to approve from the current cell, whichever of its measure rows that is in. The
// row must be on the level set by AUTO_MLP_LEVEL: the default 4 gives HL_MERCH1 + 3. Otherwise the
// result is -1, which OnPlanApprove takes as every member that passed, and the name is left as it
// was.
long CFPTabgridView::GetApprovalMember(CString* pName)
{
    ROWCOL row = 0, col = 0;
    const HL_TYPE level = static_cast<HL_TYPE>(HL_MERCH1 - 1 + CPreference::GetSetting("AUTO_MLP_LEVEL", 4));
    if (GetCurrentCell(row, col) && row > 0 && row <= m_rows.size() && m_rows[row - 1].level == level) {
        if (pName) {
            *pName = m_rows[row - 1].text;
            pName->Trim();
        }
        return m_rows[row - 1].member;
    }
    return -1;
}

void CFPTabgridView::OnPlanApprove()
{
    const CPlanContainer* pPlan = GetPlan();
    CTabgridServices* pServices = CTabgridServices::Get();
    // Approval is the layout's; an approval under way takes no second one (its boxes may let
    // the bar be pressed again).
    if (m_nApproving || !IsLinkedToLayout() || !pServices || !pPlan || !pPlan->GetWorkngPlanDef() ||
        !pPlan->GetWorkngPlanDef()->IsPlanMerLayout())
        return;
    CString name;
    const long member = GetApprovalMember(&name);
    CString question = "Approve the layout plan of every member that passed?";
    if (member != -1)
        question.Format("Approve the layout plan of %s?", static_cast<LPCTSTR>(name));
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    TransferCurrentCell(TRUE);
    // The message below may let the layout close and OnLayoutGone clear m_pLayout, so the pointer
    // is copied for the call that follows.
    CView* pLayout = m_pLayout;
    pServices->SetPartnerApprovalFlag(pLayout, &m_nApproving);
    // SendMessage returns when the layout has finished, so m_nApproving stays in use by the layout
    // for the whole call. The cast through LONG_PTR keeps the sign, so that -1 also arrives as -1
    // in 64-bit builds.
    const LRESULT approved = ::SendMessage(m_hLayout, kApprovePlan, static_cast<WPARAM>(static_cast<LONG_PTR>(member)), 0);
    // The layout keeps no pointer into a grid that may go before it.
    if (IsLinkedToLayout())
        pServices->SetPartnerApprovalFlag(pLayout, nullptr);
    // Reset here as well, so that a layout that closed midway cannot leave the Approve button
    // disabled.
    m_nApproving = 0;
    if (!approved)
        AfxMessageBox("Nothing was approved.", MB_OK | MB_ICONINFORMATION);
    // The layout's blocks changed: the space the worksheet shows follows them.
    RunJoinPass();
}

void CFPTabgridView::OnUpdatePlanApprove(CCmdUI* pCmdUI)
{
    const CPlanContainer* pPlan = GetPlan();
    pCmdUI->Enable(!m_nApproving && IsLinkedToLayout() && pPlan && pPlan->GetWorkngPlanDef() &&
                   pPlan->GetWorkngPlanDef()->IsPlanMerLayout());
}

// --- Merchandise layout tabs and the linked layout -------------------------------------------------

const CCubeCell* CFPTabgridView::LinkedStore() const
{
    const CPlanContainer* pPlan = GetPlan();
    const CSubcube* pSub = pPlan ? pPlan->GetSubcube() : nullptr;
    return pSub && pSub->GetBoundary() ? pSub->GetBoundary()->GetFromLocationCell() : nullptr;
}

// Brings the join cells in line with the linked store and the chosen tab. It does nothing for a
// plan that is not a merchandise layout; without a store the joins are left alone and the view is
// merely rebuilt.
void CFPTabgridView::RunJoinPass()
{
    CPlanContainer* pPlan = GetPlan();
    CSubcube* pSub = pPlan ? pPlan->GetSubcube() : nullptr;
    if (!pSub || !pPlan->GetWorkngPlanDef()->IsPlanMerLayout())
        return;
    if (const CCubeCell* pStore = LinkedStore())
        pSub->UpdateLocationJoins(DIM_MERCHANDISE, pStore, static_cast<MLP_TABS>(m_nTab));
    // The row and cell lists point into the fact plane, so they are rebuilt after the pass and not
    // just repainted.
    Refresh();
}

void CFPTabgridView::Refresh()
{
    BuildAxes();
    Redraw();
}

void CFPTabgridView::SelectTab(int tab)
{
    // Also refuses -1, the tab control's answer when no tab is selected.
    if (tab != MLP_TAB_LAYER && tab != MLP_TAB_UNASSIGNED)
        return;
    // Set before RunJoinPass, which passes it on as the tab to join for.
    m_nTab = tab;
    // Keeps the bar right when the tab is chosen from code. Setting the selection this way sends
    // no change notice, so OnSelchangeTabs is not entered again.
    if (CFPGridFrameWnd* pFrame = PlanFrameOf(this))
        if (auto* pTabs = static_cast<CTabCtrl*>(pFrame->GetPlanBar().GetDlgItem(IDC_PLAN_TABS)))
            pTabs->SetCurSel(tab);
    RunJoinPass();
}

void CFPTabgridView::OnSelchangeTabs(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CFPGridFrameWnd* pFrame = PlanFrameOf(this);
    auto* pTabs = pFrame ? static_cast<CTabCtrl*>(pFrame->GetPlanBar().GetDlgItem(IDC_PLAN_TABS)) : nullptr;
    if (pTabs)
        SelectTab(pTabs->GetCurSel());
}

LRESULT CFPTabgridView::OnLayerChanged(WPARAM, LPARAM)
{
    RunJoinPass();
    return 0;
}

LRESULT CFPTabgridView::OnLayoutGone(WPARAM, LPARAM)
{
    // The layout is already going, so both the pointer and the handle are dropped without calling
    // it. OnDestroy then has nothing to sign off from, and the frame forgets the view too, so no
    // one can fetch it from there.
    m_pLayout = nullptr;
    m_hLayout = nullptr;
    if (CFPGridFrameWnd* pFrame = PlanFrameOf(this))
        pFrame->SetLayoutView(nullptr);
    return 0;
}
