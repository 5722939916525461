// The BPT assortment layout plan: the level-10 products of a BPT assortment in the merchandise
// of the BPT record of a planogram location, each read with its placement on that location
// (the cell cursor's BPT join while the application's BPT values are set).
#include "dbviews/AssortmentGridViews.h"

#include "dbviews/DatabaseDoc.h"
#include "shell/RivletApp.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FilterExp.h"
#include "ViewCfg.h"

#include "FieldIdConv.h"
#include "Preference.h"

#include "GridCfg.h"
#include "SavedFilter.h"

#include "LorvantiDb.h"

#include "afxdb.h"
#include "afxwin.h"

#include <cstdlib>

namespace {
const DWORD kMasterAssortmentEntity = 0x10000;
const WORD kBptPlacementField = 2001;

// The application's BPT values while the view's document selects; cleared however it ends.
class CBptJoinScope {
public:
    // Lives on the stack around a selection, so the destructor clears the values on a normal
    // return and when an exception passes through. It holds the view by reference and must not
    // outlive it.
    CBptJoinScope(CBptAssortmentGridView& view) : m_view(view) { m_view.SetSubAssortmentValues(); }
    ~CBptJoinScope() { m_view.ResetSubAssortmentValues(); }
    CBptJoinScope(const CBptJoinScope&) = delete;
    CBptJoinScope& operator=(const CBptJoinScope&) = delete;

private:
    CBptAssortmentGridView& m_view;
};

// The merchandise member of the planogram location's BPT record (application field 110 of
// tsydata.bpt_mast); FALSE without a record or a member.
BOOL ReadBptMerchandise(long planogramId, int& member)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    // Without the application object or its connection the answer is FALSE and member keeps the
    // caller's value.
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        return FALSE;
    CString sql;
    sql.Format("select merch_id from tsydata.bpt_mast where lv7loc_id = %ld", planogramId);
    BOOL found = FALSE;
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rs(pDb);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        // Only the first row is looked at; further rows for the same location are ignored.
        if (!rs.IsEOF()) {
            CString text;
            rs.GetFieldValue(short(0), text);
            text.Trim();
            // A blank merch_id counts as no member. The test is needed because atoi turns blank
            // text into 0, which the caller could not tell from a real member 0.
            found = !text.IsEmpty();
            member = std::atoi(text);
        }
        rs.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        // The exception may come after found was set, for example from Close, so it is set back
        // here.
        found = FALSE;
    }
    return found;
}

}  // namespace

// Hands the two ids to a view that the framework creates without arguments. They must be filled in
// before the view is constructed or ReInitialize is called, as both copy them from here.
BptAssortDef CBptAssortmentGridView::m_lBptAssortmentIdStatic;

IMPLEMENT_DYNCREATE(CBptAssortmentGridView, CAssortmentGridBase)

BEGIN_MESSAGE_MAP(CBptAssortmentGridView, CAssortmentGridBase)
END_MESSAGE_MAP()

CBptAssortmentGridView::CBptAssortmentGridView()
{
    m_lBptAssortmentId = m_lBptAssortmentIdStatic.AssortmentID;
    m_lPlanogramLocationId = m_lBptAssortmentIdStatic.PlanogramLocationID;
    m_bShowTotals = TRUE;
    m_bRecordsInRows = TRUE;
}

CBptAssortmentGridView::~CBptAssortmentGridView() { ResetSubAssortmentValues(); }

DWORD CBptAssortmentGridView::GetFilterEntityMask() const
{
    // Both masks hold 0x10000, the entity under which SetFilter looks up the clearance and
    // assortment fields; the setting only adds the bit 0x800000.
    return CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0) ? 0x810003 : 0x10003;
}

BOOL CBptAssortmentGridView::AskApproved()
{
    // Any result but Yes counts as a refusal, including the 0 that AfxMessageBox returns when it
    // cannot show the box.
    return AfxMessageBox(CString("This planogram has been approved for some stores.  ") +
                             "Are you sure you want to modify this planogram?",
                         MB_YESNO) == IDYES;
}

BOOL CBptAssortmentGridView::AskAssigned()
{
    return AfxMessageBox(CString("Store Assignments have been made for this planogram.  ") +
                             "Are you sure you want to modify this planogram?",
                         MB_YESNO) == IDYES;
}

// These values belong to the application, not to this view, so they should be set only for the
// length of a selection; SelectSorted does this through CBptJoinScope.
void CBptAssortmentGridView::SetSubAssortmentValues()
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp())) {
        pApp->m_bBptAssortContext = 1;
        pApp->m_lBptPogLocId = m_lPlanogramLocationId;
    }
}

void CBptAssortmentGridView::ResetSubAssortmentValues()
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp())) {
        pApp->m_bBptAssortContext = 0;
        pApp->m_lBptPogLocId = 0;
    }
}

void CBptAssortmentGridView::AddHiddenFieldsForJoin()
{
    // The document selects the layout's fields with the placement key (SelectSorted).
}

// Narrows the filter to clearance 0, this assortment and the BPT's merchandise member while the
// document takes it, then takes the three conditions out again so the caller's filter is left as
// it came. It must run before SelectSorted, which relies on m_bNoBptRecord.
void CBptAssortmentGridView::SetFilter(CFilterExp& filter)
{
    if (!GetDocument())
        return;
    const int level = CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
    int merchandise = 0;
    // Without the BPT record, or for a merchandise level the products have no field of, no
    // product is the BPT's: the grid stays empty.
    m_bNoBptRecord = level < 1 || level > 10 || !ReadBptMerchandise(m_lPlanogramLocationId, merchandise);
    const WORD clearance = CFieldIdConv::AppField2MapField(992, HL_PRODUCT, kMasterAssortmentEntity);
    const WORD assortment = CFieldIdConv::AppField2MapField(938, HL_PRODUCT, kMasterAssortmentEntity);
    // The application field follows the level: level 5 gives 207, and the permitted levels 1 to 10
    // give 203 to 212.
    const WORD merchMember = CFieldIdConv::AppField2MapField(202 + level, HL_PRODUCT, ENTITY_MASTER);
    CString zero, assortmentText, merchText;
    zero.Format(" = %d ", 0);
    assortmentText.Format(" = %ld ", m_lBptAssortmentId);
    merchText.Format(" = %d ", merchandise);
    // A field id of 0 means the lookup found no field. Leaving just that condition out would list
    // products of other assortments or merchandise, so it is handled like a missing record.
    if (m_bNoBptRecord || !clearance || !assortment || !merchMember) {
        m_bNoBptRecord = TRUE;
        GetDocument()->SetFilter(filter);
        return;
    }
    filter.AddFieldExpression(clearance, HL_PRODUCT, zero, "");
    filter.AddFieldExpression(assortment, HL_PRODUCT, assortmentText, "");
    filter.AddFieldExpression(merchMember, HL_PRODUCT, merchText, "");
    GetDocument()->SetFilter(filter);
    // Each removal repeats the field, level and text of its addition, so the three strings must
    // not change in between.
    filter.RemoveFieldExpression(assortment, HL_PRODUCT, assortmentText, "");
    filter.RemoveFieldExpression(merchMember, HL_PRODUCT, merchText, "");
    filter.RemoveFieldExpression(clearance, HL_PRODUCT, zero, "");
}

int CBptAssortmentGridView::SelectSorted(CViewCfg& cfg)
{
    if (!GetDocument())
        return 0;
    if (m_bNoBptRecord) {
        // Closing without opening again leaves no rows of an earlier selection behind.
        GetDocument()->Close();
        return 0;
    }
    cfg.AddField(kBptPlacementField);
    // The whole assortment of the merchandise: no row limit.
    GetDocument()->SetMaxRows(0);
    // Declared before the return statement, so the application's values stay set until the base
    // selection has finished and are cleared after it.
    CBptJoinScope join(*this);
    return CDbGridView::SelectSorted(cfg);
}

const CCubeCell* CBptAssortmentGridView::GetCubeCell(DWORD n) { return DocumentRecord(n); }

// Reads the planogram at the first need and keeps it. Location id 0 is not read, and while
// m_pPlanogram is still null each call tries again.
void CBptAssortmentGridView::GetPlanogramNameList()
{
    if (!m_pPlanogram && m_lPlanogramLocationId != 0)
        m_pPlanogram = ReadPlanogram(m_lPlanogramLocationId);
}

// Every placed record gets the same planogram, because the view covers one location. The view
// keeps ownership, and the pointer is no longer valid once ReInitialize has reset m_pPlanogram.
CPlanogram* CBptAssortmentGridView::PlanogramOfRecord(const CCubeCell& record)
{
    if (!IsPlacedRecord(record))
        return nullptr;
    GetPlanogramNameList();
    return m_pPlanogram.get();
}

void CBptAssortmentGridView::SetTitle()
{
    if (GetDocument())
        GetDocument()->SetTitle("");
    CFrameWnd* pFrame = GetParentFrame();
    if (!pFrame)
        return;
    // The two strings are loaded only while the title is empty; later calls reuse the joined text.
    if (m_strTitle.IsEmpty()) {
        CString caption, viewer;
        caption.LoadString(51708);
        viewer.LoadString(55106);
        m_strTitle = caption + viewer;
    }
    SetWindowText(m_strTitle);
    pFrame->SetWindowText(m_strTitle);
}

void CBptAssortmentGridView::OnInitialUpdate()
{
    CAssortmentGridBase::OnInitialUpdate();
    SetTitle();
}

void CBptAssortmentGridView::ReloadRecords()
{
    CWaitCursor wait;
    Reselect();
}

void CBptAssortmentGridView::OnViewRefresh()
{
    // The current cell goes to the first one before the records change, since the new selection
    // may have fewer rows than the old position needs. An empty grid has no such cell.
    if (GetRowCount() > 0 && GetColCount() > 0)
        SetCurrentCell(1, 1);
    ReloadRecords();
    LoadData();
    Redraw();
}

// Points an existing view at the ids now in the static definition. The planogram has to be dropped
// before the reload, because GetPlanogramNameList would otherwise keep the one of the previous
// location.
void CBptAssortmentGridView::ReInitialize()
{
    m_lBptAssortmentId = m_lBptAssortmentIdStatic.AssortmentID;
    m_lPlanogramLocationId = m_lBptAssortmentIdStatic.PlanogramLocationID;
    m_pPlanogram.reset();
    ReloadForDefinition();
}

void CBptAssortmentGridView::ReadDefinitionRecords() { SetCurrentLevel(); }

void CBptAssortmentGridView::ApplyBookMark(CBookmark* pBookmark)
{
    CAssortmentGridBase::ApplyBookMark(pBookmark);
    // The records are selected again after the base has applied the bookmark; this also moves the
    // current cell to row 1, column 1 when the grid has cells.
    OnViewRefresh();
}
