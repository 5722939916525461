/*
 * Runs a maintenance job over a set of planograms: it puts incoming products in the place of
 * outgoing ones, adds products or removes them. DoMaintenance reads the job and its lists and
 * hands them to the method for the job's type; 1 comes back for a run that reached its end, 0 for
 * one that stopped. Replace and add change cells in a document of the run's own through a CRequest
 * and then save it, while remove works on the tables by SQL alone. Position statuses are reset
 * before the changes, so that afterwards they show what this run did. Planograms that a replace
 * left without conflict or resizing can then be approved.
 */
#include "lifecycle/PlanogramMaintenance.h"

#include "lifecycle/MaintenanceFit.h"
#include "lifecycle/MaintenanceJobs.h"

#include "managers/PogApproval.h"
#include "shell/DescendantRows.h"
#include "shell/GlobalDoc.h"
#include "shell/OdbcValues.h"
#include "shell/MainFrame.h"

#include "run/NotificationLog.h"

#include "Cube.h"
#include "EntityBits.h"
#include "CubeCell.h"
#include "Request.h"

#include "AppOptions.h"
#include "DV.h"
#include "LorvantiDb.h"
#include "Preference.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"

#include "PLocalFrame.h"
#include "PNesting.h"
#include "PObject.h"

#include "afxdb.h"

#include <cmath>
#include <memory>
#include <map>
#include <set>

namespace {

using maintenance::kFitTolerance;

// Gap between products put above a planogram, and their height above its top.
constexpr double kMaintenanceClearance = 0.02;

// Position statuses (application field 458).
enum { kPosUnchanged = 1, kPosAdded = 2, kPosUnplaced = 5, kPosKept = 6, kPosSwapped = 7, kPosResized = 8 };

// Messages of the engine's database errors.
enum { kMaintenanceDbError = 4065, kReplaceDbError = 4066, kAddDbError = 4067, kRemoveDbError = 4068 };

// Application fields of a position, its product and its fixture.
enum : WORD {
    // These numbers all lie below 1000, the limit by which PmCellField tells an application field
    // from a map field. Requests take map fields, so a number from here goes through PositionField
    // before it is written.
    kPosX = 14, kPosY = 15, kPosZ = 16,
    kUnitWidth = 17, kUnitHeight = 18, kUnitDepth = 19,
    kSlope = 20, kOrientation = 21, kRotation = 22,
    kPhysicalType = 25,
    kMastKey = 77,
    kPegLink = 167,
    kPlaced = 439,
    kFacingsDeep = 402, kFacingsWide = 403, kFacingsHigh = 404,
    kCapsDeep = 406, kCapsWide = 407, kCapsHigh = 408,
    kNestDirection = 413, kNestStep = 414,
    kHoleDown1 = 427, kHoleDown2 = 428, kHoleDown3 = 429,
    kHoleAcross1 = 430, kHoleAcross2 = 431, kHoleAcross3 = 432,
    kHoleUsed1 = 433, kHoleUsed2 = 434, kHoleUsed3 = 435,
    kCapMethod = 450, kFillCapsDeep = 453,
    kMerchKey = 454,
    kPosStatus = 458,
    kPmSubAssortment = 961,
    kGapsOn = 305, kGapWidth = 309, kGapMode = 312,
};

// The level and entity are fixed to a product's location, so this suits positions only; a
// fixture's fields are converted by PmCellField from the cell itself.
WORD PositionField(WORD appField) { return CFieldIdConv::AppField2MapField(appField, HL_PRODUCT, ENTITY_LOCATION); }

// Serves both as a cube key and as text spliced into SQL, where it needs no quotes because a long
// yields only digits and perhaps a sign.
CString PmKeyText(long key)
{
    CString text;
    text.Format("%ld", key);
    return text;
}

// Expects a map field, not an application field; callers convert with PositionField first.
void SetPmNumber(CRequest& request, int item, WORD field, double number)
{
    CDV value;
    value.SetType(DV_DOUBLE);
    value.SetNum(number);
    request.SetNewValue(item, field, &value);
}

// The counterpart of SetPmNumber for keys, counts and status codes, which go out as DV_LONG.
void SetPmWhole(CRequest& request, int item, WORD field, long number)
{
    CDV value;
    value.SetType(DV_LONG);
    value.SetNum(number);
    request.SetNewValue(item, field, &value);
}

// Clears a field, which is not the same as writing 0 to it.
void SetNullValue(CRequest& request, int item, WORD field)
{
    CDV value;
    value.SetNull();
    request.SetNewValue(item, field, &value);
}

// Both keys are written together so that a position never pairs one product's merchandise record
// with another product's master record.
void SetProductKeys(CRequest& request, int item, long merchKey, long mastKey)
{
    SetPmWhole(request, item, PositionField(kMastKey), mastKey);
    SetPmWhole(request, item, PositionField(kMerchKey), merchKey);
}

// The map field of an application field on the cell's own level and entity; a map field
// stays as it is.
WORD PmCellField(const CCubeCell* pCell, WORD field)
{
    // Lets callers hand in a number that PositionField has converted already, as the peg hole
    // reads do.
    if (field >= 1000)
        return field;
    // A conversion that yields 0 found no map field; the number is then used as it came in.
    const WORD mapField = CFieldIdConv::AppField2MapField(field, pCell->GetHierarchyLevel(), pCell->GetPrimaryEntity());
    return mapField ? mapField : field;
}

// A cell's number by application field; 0 when it has none.
double PmCellNumber(const CCubeCell* pCell, WORD field) { return pCell ? pCell->GetDoubleValue(PmCellField(pCell, field)) : 0.0; }
// A null cell gives 0, so the fields of a parent that is missing or is no cube cell can be read
// without a test at each call.
int PmCellWhole(const CCubeCell* pCell, WORD field) { return pCell ? pCell->GetIntValue(PmCellField(pCell, field)) : 0; }

// The box of a cell in its parent's frame: its physical object's, else its stored place and size.
MBoundingBox PmCellBox(const CCubeCell* pCell)
{
    // Unlike the number helpers, this needs a cell that is not null. A physical object takes
    // precedence over the stored fields.
    if (const PObject* pObject = pCell->GetPObject())
        return GetLocalBoundingBox(*pObject);
    MBoundingBox box;
    const MVector3D corner(PmCellNumber(pCell, kPosX), PmCellNumber(pCell, kPosY), PmCellNumber(pCell, kPosZ));
    // Two opposite corners span the box: a stored x of 10 and a width of 4 make it reach from 10
    // to 14.
    box.Stretch(corner);
    box.Stretch(corner + MVector3D(PmCellNumber(pCell, kUnitWidth), PmCellNumber(pCell, kUnitHeight), PmCellNumber(pCell, kUnitDepth), 0));
    return box;
}

// The link of the run's position moves to the run's own cell of the product: the data model's
// relink looks for the key in the application's document, which the run does not use.
void RelinkPosition(CCubeCell* pPosition, CCubeCell* pProduct, DWORD entity)
{
    // The old link is read first, because after the update the position would already answer with
    // the new product.
    CCubeCell* pOld = pPosition->GetSingleLink(entity);
    // With no product to link to, the old link stays. This matters for merchandise cells, which
    // the cube does not have in every setup.
    if (!pProduct || pProduct == pOld)
        return;
    pPosition->UpdateLinkTo(pProduct, 0, 0);
    // The old product lets go of the position only once the new link is seen to hold; if the
    // update did not take, the position is still tied to its old product.
    if (pOld && pPosition->GetSingleLink(entity) == pProduct)
        pOld->ClearLink(pPosition);
}

// Used in both directions: to the incoming product before the fit, and back to the outgoing one
// when the fit fails. A null cell leaves the link of its entity alone.
void RelinkProduct(CCubeCell* pPosition, CCubeCell* pMerch, CCubeCell* pMast)
{
    RelinkPosition(pPosition, pMerch, ENTITY_PRODUCT_MERCH);
    RelinkPosition(pPosition, pMast, ENTITY_MASTER);
}

// The positions of a planogram in child order: its own products, the products of each other
// child, and every child of that child's sub-fixtures.
std::vector<const CCubeCell*> PlanogramPositions(const CCubeCell* pSection)
{
    // For a planogram with product A and a fixture that holds product B, a sub-fixture with
    // product C, and product D, the result is A, B, C, D.
    std::vector<const CCubeCell*> positions;
    // Copies the children into a list and passes over relatives that are not cube cells.
    auto childrenOf = [](const CCubeCell* pCell) {
        std::vector<const CCubeCell*> children;
        POSITION pos = nullptr;
        for (CRelative* pChild = pCell->GetFirstChild(pos); pChild; pChild = pCell->GetNextChild(pos))
            if (auto* pCellChild = dynamic_cast<const CCubeCell*>(pChild))
                children.push_back(pCellChild);
        return children;
    };
    for (const CCubeCell* pChild : childrenOf(pSection)) {
        // A product that hangs directly on the planogram has no fixture level to go through, so
        // its own children are not looked at.
        if (pChild->GetHierarchyLevel() == HL_PRODUCT) {
            positions.push_back(pChild);
            continue;
        }
        for (const CCubeCell* pGrandchild : childrenOf(pChild)) {
            if (pGrandchild->GetHierarchyLevel() == HL_PRODUCT)
                positions.push_back(pGrandchild);
            else if (pGrandchild->GetHierarchyLevel() == HL_SUBFIXTURE)
                for (const CCubeCell* pProduct : childrenOf(pGrandchild))
                    positions.push_back(pProduct);
        }
    }
    return positions;
}

// The incoming product's merchandise record, read once a run.
bool ReadIncoming(CLorvantiDb* pDb, long merchId, std::map<long, IncomingMerch>& cache, IncomingMerch& record)
{
    // The cache belongs to the caller and lives as long as its run, so a product used on many
    // planograms costs one query.
    if (auto found = cache.find(merchId); found != cache.end()) {
        record = found->second;
        return true;
    }
    const CString sql = "SELECT width, height, depth, min_facings_wide, min_facings_high, min_facings_deep,"
                        " max_facings_wide, max_facings_high, max_facings_deep, peg0_y, peg1_y, peg2_y, peg0_x, peg1_x,"
                        " peg2_x\n  FROM tsydata.lv10merch\n WHERE lv10merch_id = " + PmKeyText(merchId) + "\n";
    CLorvantiDb::SaveSQL(sql);
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    // An unknown id leaves the record untouched and is not cached; both callers end the run on
    // false.
    if (rows.IsEOF())
        return false;
    record.width = ColumnDouble(rows, 0);
    record.height = ColumnDouble(rows, 1);
    record.depth = ColumnDouble(rows, 2);
    // The offsets follow the column order of the SELECT: 3 to 5 are the minimum facings, 6 to 8
    // the maximum, 9 to 11 the holes' y and 12 to 14 their x. Facings run wide, high, deep, the
    // order in which CheckForConflict compares them, so a change to the SELECT must keep all of
    // these in step.
    for (short i = 0; i < 3; ++i) {
        record.minFacings[i] = ColumnLong(rows, static_cast<short>(3 + i));
        record.maxFacings[i] = ColumnLong(rows, static_cast<short>(6 + i));
        record.holeDown[i] = ColumnDouble(rows, static_cast<short>(9 + i));
        record.holeAcross[i] = ColumnDouble(rows, static_cast<short>(12 + i));
    }
    cache[merchId] = record;
    return true;
}

// An add item of the incoming product at the placement point, for the planner to place.
void AppendProductAbove(CRequest& request, const CCubeCell* pInMast, const IncomingMerch& incoming,
                        const stProductInfo& pair, double x, double y, double z)
{
    // The index returned here ties the values below to this one item. The callers make the
    // planogram the request's root container beforehand. The size written is that of a single
    // unit, and no facings are set.
    const int add = request.AppendAddItem(HL_PRODUCT, ENTITY_LOCATION, pInMast, 0);
    SetProductKeys(request, add, pair.lInMerchId, pair.lInMastId);
    SetPmNumber(request, add, PositionField(kPosX), x);
    SetPmNumber(request, add, PositionField(kPosY), y);
    SetPmNumber(request, add, PositionField(kPosZ), z);
    SetPmNumber(request, add, PositionField(kUnitWidth), incoming.width);
    SetPmNumber(request, add, PositionField(kUnitHeight), incoming.height);
    SetPmNumber(request, add, PositionField(kUnitDepth), incoming.depth);
    SetPmWhole(request, add, PositionField(kPosStatus), kPosAdded);
}

// What a replace reads and writes of the fixtures and positions, besides their keys: the
// place, size and turns of each (the boxes and physical objects), the fixture's type, gaps and
// peg link, and the position's product, facings, caps, nesting, holes, status and
// sub-assortment.
const std::vector<int>& ReplaceFields()
{
    // Built once and shared by every load. A field that the replace starts to read has to be added
    // here as well, because LoadRunPlanogram asks for this list instead of the children's default
    // fields.
    static const std::vector<int> fields = {
        kPosX, kPosY, kPosZ, kUnitWidth, kUnitHeight, kUnitDepth, kSlope, kOrientation, kRotation, kPhysicalType,
        kMastKey, kPegLink, kGapsOn, kGapWidth, kGapMode, kPlaced, kFacingsDeep, kFacingsWide, kFacingsHigh, kCapsDeep,
        kCapsWide, kCapsHigh, kNestDirection, kNestStep, kHoleDown1, kHoleDown2, kHoleDown3, kHoleAcross1, kHoleAcross2,
        kHoleAcross3, kHoleUsed1, kHoleUsed2, kHoleUsed3, kCapMethod, kFillCapsDeep, kMerchKey, kPosStatus,
        kPmSubAssortment};
    return fields;
}

// The planogram with its children in the run's document, the current one; null when it does
// not exist. With the replace's fields, those of its fixtures and positions too.
const CCubeCell* LoadRunPlanogram(CCubeDoc& doc, CCube& sections, long planogramId, bool replaceFields)
{
    const CString key = PmKeyText(planogramId);
    const CCubeCell* pSection = sections.LoadMasterCell(ENTITY_LOCATION, key, KEYSEARCH_PRIMARY);
    if (!pSection)
        return nullptr;
    // Comes before the children are loaded, so that the load already runs with this planogram as
    // the document's current one.
    doc.SetCurrentPogKey(key);
    if (replaceFields) {
        // Every level's children with the replace's fields: reading the children's default
        // fields first would read the same rows twice.
        LoadDescendantFields(&doc, pSection, HL_PRODUCT, ReplaceFields());
        // This branch goes past LoadImmediateChildren, so the cell has to be told that its direct
        // children are there. The cast is needed because the cube hands out the cell as const.
        const_cast<CCubeCell*>(pSection)->SetChildrenLoaded(CHILDREN_DIRECT_LOADED);
    } else {
        doc.LoadImmediateChildren(pSection, HT_LOCATION, true);
    }
    return pSection;
}

// The physical setting and the run's own document, put back and closed on every way out. The
// run's loads share one progress window (none in silent mode, as in a batch run), so that
// each planogram's loads do not open and close a window of their own and Stop is there for
// the whole run.
class CMaintenanceDocument {
public:
    // The setting is saved in the initializer list, before the body switches it off; the other way
    // round the destructor would restore the 0.
    CMaintenanceDocument() : m_physical(CAppOptions::PhysicalOn())
    {
        CAppOptions::SetPhysical(0);
        CCube::ShowLoadingWindow();
        m_pDoc = std::make_unique<CGlobalDoc>();
        // A document that cannot start is dropped and Get returns null. The constructor still
        // completes, so the destructor runs and puts back the setting and the loading window.
        if (!m_pDoc->OnNewDocument())
            m_pDoc.reset();
    }
    ~CMaintenanceDocument()
    {
        // The contents go first, then the document, and both while the physical setting is still
        // off; the setting comes back last.
        if (m_pDoc)
            m_pDoc->DeleteContents();
        m_pDoc.reset();
        CCube::HideLoadingWindow();
        CAppOptions::SetPhysical(m_physical);
    }
    // A copy would hide the window and restore the setting a second time, so copying is ruled out.
    CMaintenanceDocument(const CMaintenanceDocument&) = delete;
    CMaintenanceDocument& operator=(const CMaintenanceDocument&) = delete;
    // Null when the document could not be started, which callers must test before use. Ownership
    // stays here.
    CGlobalDoc* Get() const { return m_pDoc.get(); }

private:
    // Holds the application's setting from before the run, not the one in force during it.
    BOOL m_physical;
    std::unique_ptr<CGlobalDoc> m_pDoc;
};

// The request holds changes: they are applied, and the document, when it changed, saved.
bool ApplyAndSave(CCubeDoc& doc, CRequest& request)
{
    // A planogram without a matching product leaves the request empty and goes straight on. False
    // means that applying or saving failed, and the caller ends the run.
    if (request.GetCount() > 0 && !doc.RequestApply(request))
        return false;
    // An unmodified document counts as saved.
    return !doc.IsModified() || doc.Save(0);
}

}  // namespace

// Called from catch handlers, so it lets no exception out: one thrown here would replace the
// handling of the error that is being reported.
void LogMaintenanceNotification(CLorvantiDb* pDb, int nRequestId, int nMessageType, int nMessageId)
{
    CString text;
    // Type 2 with message 0 takes text 4050 and is logged with code 0; type 1 with message 4066
    // takes text 4066 and is logged with kRunNowCode.
    text.LoadString(nMessageType == 2 && nMessageId == 0 ? 4050 : nMessageId);
    try {
        LogRequestNotification(pDb, nRequestId, nMessageType, text, nMessageId != 0 ? maintenance::kRunNowCode : 0);
    } catch (CException* e) {
        // An MFC exception caught by pointer belongs to the handler, which has to delete it.
        e->Delete();
    } catch (...) {
        // The log server failed: the run's outcome stands as it is.
    }
}

// ExecuteSQL reports a failed statement by throwing a CDBException, so callers test no result and
// leave the error to the catch of the job method.
void CPlanogramMaintenance::Execute(const CString& sql)
{
    CLorvantiDb::SaveSQL(sql);
    m_pDb->ExecuteSQL(sql);
}

// Touches placed positions only; unplaced ones keep the status they have. The subselect confines
// the update to the planograms of this job.
void CPlanogramMaintenance::ResetPositionStatus(long lJobId)
{
    CString sql;
    sql.Format("UPDATE tsydata.lv10loc SET status = %d\n WHERE placed = 1 AND lv7loc_id IN (SELECT lv7loc_id FROM "
               "tsydata.pm_job_item WHERE pm_job_id = %ld)\n",
               kPosUnchanged, lJobId);
    Execute(sql);
}

// The job's type selects the method. A job id without a row gives 0 and no notification, whereas a
// database error gives 0 and is logged.
int CPlanogramMaintenance::DoMaintenance(long lJobId)
{
    int type = 0, autoApprove = 0, result = 0;
    try {
        const CString jobSql = "SELECT pm_job_name, pm_type_id, auto_approve\n  FROM tsydata.pm_job\n WHERE pm_job_id = " +
                               PmKeyText(lJobId) + "\n";
        CLorvantiDb::SaveSQL(jobSql);
        {
            // The block closes the recordset before further statements run on the same connection.
            CRecordset job(m_pDb);
            job.Open(CRecordset::forwardOnly, jobSql, CRecordset::readOnly);
            if (job.IsEOF())
                return 0;
            // Column 0 is the job's name, which is selected but not needed here, so the type
            // starts at 1.
            type = ColumnLong(job, 1);
            autoApprove = ColumnLong(job, 2);
        }
        // Remove finds its planograms and products within its own SQL, so the two lists below are
        // not read for it.
        if (type == maintenance::kRemoveJob)
            return DoRemove(lJobId);
        std::vector<stPlanogramInfo> planograms;
        std::vector<stProductInfo> products;
        // The join supplies the height, from which the row above the planogram is worked out, and
        // leaves out items whose planogram has no row any more.
        const CString pogSql = "SELECT pji.lv7loc_id, lv7.height\n  FROM tsydata.pm_job_item pji, tsydata.lv7loc lv7\n WHERE "
                               "pji.pm_job_id = " + PmKeyText(lJobId) + "\n   AND pji.lv7loc_id = lv7.lv7loc_id\n";
        CLorvantiDb::SaveSQL(pogSql);
        {
            CRecordset rows(m_pDb);
            rows.Open(CRecordset::forwardOnly, pogSql, CRecordset::readOnly);
            for (; !rows.IsEOF(); rows.MoveNext())
                planograms.push_back({ColumnLong(rows, 0), ColumnDouble(rows, 1)});
        }
        // The width belongs to the incoming product, as the join is on its id; it spaces the
        // products put above a planogram. A pair whose incoming merchandise record is missing
        // drops out of the list.
        const CString productSql =
            "SELECT p.out_lv10merch_id, p.out_lv10mast_id, p.in_lv10merch_id, p.in_lv10mast_id, m.width\n  FROM "
            "tsydata.pm_product p, tsydata.lv10merch m\n WHERE p.pm_job_id = " + PmKeyText(lJobId) +
            "\n   AND p.in_lv10merch_id = m.lv10merch_id\n";
        CLorvantiDb::SaveSQL(productSql);
        {
            CRecordset rows(m_pDb);
            rows.Open(CRecordset::forwardOnly, productSql, CRecordset::readOnly);
            for (; !rows.IsEOF(); rows.MoveNext())
                products.push_back({ColumnLong(rows, 0), ColumnLong(rows, 1), ColumnLong(rows, 2),
                                    ColumnLong(rows, 3), ColumnDouble(rows, 4)});
        }
        // Any type that is neither remove nor replace is run as an add.
        result = type == maintenance::kReplaceJob ? DoReplace(lJobId, planograms, products)
                                                  : DoAdd(lJobId, planograms, products);
        // Approvals follow only a run that went through to its end.
        if (result == 1 && autoApprove != 0 && type == maintenance::kReplaceJob)
            ApproveCleanPlanograms(lJobId);
    } catch (CDBException* e) {
        // This handler is for the queries above and for the approvals; the job methods catch and
        // log their own database errors.
        e->Delete();
        LogMaintenanceNotification(m_pDb, static_cast<int>(lJobId), 1, kMaintenanceDbError);
        return 0;
    }
    return result;
}

// Picks the items that ReplaceOn marked as maintained, those with neither a kept position nor a
// resized one, and approves the planograms assigned to them.
void CPlanogramMaintenance::ApproveCleanPlanograms(long lJobId)
{
    // The assignment has to match on planogram and job alike, so that assignments of the same
    // planogram under other jobs are not approved along with it.
    const CString sql = "SELECT pa.pog_master_id\n  FROM tsydata.pm_job_item pji, tsydata.pm_assignment pa\n WHERE "
                        "pji.pm_job_id = " + PmKeyText(lJobId) +
                        "\n   AND pji.lv7loc_id = pa.lv7loc_id AND pji.pm_job_id = pa.pm_job_id\n   AND pji.pm_status_id = " +
                        PmKeyText(maintenance::kMaintained) + "\n";
    CLorvantiDb::SaveSQL(sql);
    std::vector<long> keys;
    {
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext())
            keys.push_back(ColumnLong(rows, 0));
    }
    // Without this an empty list would turn the queries below into IN (), which is not valid SQL.
    if (keys.empty())
        return;
    // Keys 3 and 7 become "3,7".
    CString list;
    for (long key : keys)
        list += (list.IsEmpty() ? "" : ",") + PmKeyText(key);
    // The rows approved before stay out of the cascade; the ones the bulk approval approves
    // are cascaded one by one, as a single approval is.
    const CString approvedSql = "SELECT pog_master_id FROM tsydata.pogmaster WHERE approval_status = 1 AND pog_master_id IN (" +
                                list + ")\n";
    // Queries afresh at each call, because the answers before and after the bulk approval are what
    // is compared.
    auto approvedNow = [&] {
        std::set<long> approved;
        CLorvantiDb::SaveSQL(approvedSql);
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, approvedSql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext())
            approved.insert(ColumnLong(rows, 0));
        return approved;
    };
    // With keys 3, 7 and 9, where 3 was approved earlier and the bulk approval accepts 7, the
    // second query returns 3 and 7 and only 7 is cascaded.
    const std::set<long> before = approvedNow();
    ValidatePogsForApproval(m_pDb, list, 0);
    for (long key : approvedNow())
        if (!before.count(key))
            CMainFrame::CascadeApprove(key, true);
}

// Provides the frame for ReplaceOn: the run's document, the status reset and the error report. The
// document lives inside the try block, so it is closed and the settings are back before the
// handler logs.
int CPlanogramMaintenance::DoReplace(long lJobId, std::vector<stPlanogramInfo>& planograms,
                                     std::vector<stProductInfo>& products)
{
    try {
        CMaintenanceDocument doc;
        if (!doc.Get())
            return 0;
        // Has to come before the first planogram is loaded, so that the run neither overwrites its
        // own new statuses nor starts from old ones.
        ResetPositionStatus(lJobId);
        return ReplaceOn(*doc.Get(), lJobId, planograms, products);
    } catch (CDBException* e) {
        e->Delete();
        LogMaintenanceNotification(m_pDb, static_cast<int>(lJobId), 1, kReplaceDbError);
        return 0;
    }
}

// Handles one planogram at a time: load, decide on each matching position, save, write the item's
// status. A return of 0 stops at the planogram in hand; the ones before it have been saved and
// given their status by then.
int CPlanogramMaintenance::ReplaceOn(CCubeDoc& doc, long lJobId, std::vector<stPlanogramInfo>& planograms,
                                     std::vector<stProductInfo>& products)
{
    // The default of 0 means that only a product of exactly the same size is swapped without a new
    // fit.
    const float tolerance = CPreference::GetSetting("PM_DIMENSION_TOLERANCE", 0.0f);
    CCube* pSections = doc.GetCube(HL_SECTION);
    CCube* pProducts = doc.GetCube(HL_PRODUCT);
    if (!pSections || !pProducts)
        return 0;
    // One request serves the whole run and is emptied for each planogram.
    CRequest request(&doc);
    std::map<long, IncomingMerch> incomingRecords;
    for (const stPlanogramInfo& planogram : planograms) {
        // The row above starts at the left edge again for each planogram. With a height of 72 it
        // stands at 72.02.
        double px = 0;
        const double py = planogram.dHeight + kMaintenanceClearance, pz = 0;
        const CString key = PmKeyText(planogram.lPogId);
        // The fit reads facings, caps, nesting and holes, which no plane shows by default.
        const CCubeCell* pSection = LoadRunPlanogram(doc, *pSections, planogram.lPogId, true);
        if (!pSection)
            return 0;
        // Listed before any change is made, so the products that this run puts above are not
        // themselves taken for positions to replace.
        const std::vector<const CCubeCell*> positions = PlanogramPositions(pSection);
        request.ClearItems();
        request.SetRootContainer(pSection);
        // Collected over all positions of the planogram; together they decide the status of its
        // job item.
        bool kept = false, resized = false;
        // Advances the placement point after each product so that they stand side by side: widths
        // of 5 and 3 put the first at 0, the second at 5.02 and a third at 8.04.
        auto putAbove = [&](const CCubeCell* pInMast, const IncomingMerch& incoming, const stProductInfo& pair) {
            AppendProductAbove(request, pInMast, incoming, pair, px, py, pz);
            px += pair.dInWidth + kMaintenanceClearance;
        };
        for (const CCubeCell* pPosition : positions) {
            // Relinking changes the cell, while the list holds it as const.
            auto* pLive = const_cast<CCubeCell*>(pPosition);
            for (const stProductInfo& pair : products) {
                // A position that matches no pair gets no change item and stays as it is.
                if (pPosition->GetLongValue(PositionField(kMerchKey)) != pair.lOutMerchId)
                    continue;
                IncomingMerch incoming;
                // A product that cannot be loaded ends the whole run, before the changes gathered
                // for this planogram are applied.
                const CCubeCell* pInMast = pProducts->LoadMasterCell(ENTITY_MASTER, PmKeyText(pair.lInMastId), KEYSEARCH_PRIMARY);
                if (!pInMast || !ReadIncoming(m_pDb, pair.lInMerchId, incomingRecords, incoming))
                    return 0;
                // The cube keeps merchandise records as cells of their own only where they are
                // a table of their own (SEPARATE_MERCH_TABLE).
                const CCubeCell* pInMerch = pProducts->FindMasterCell(ENTITY_PRODUCT_MERCH, PmKeyText(pair.lInMerchId), KEYSEARCH_PRIMARY);
                const double qw = incoming.width, qh = incoming.height, qd = incoming.depth;
                // Taken before the position is relinked or changed, so it is the block of the
                // outgoing product.
                const MBoundingBox p = PmCellBox(pPosition);
                // The position's own unit: its block over its facings.
                const double ow = BoxWidth(p) / std::max(1, PmCellWhole(pPosition, kFacingsWide)),
                             oh = BoxHeight(p) / std::max(1, PmCellWhole(pPosition, kFacingsHigh)),
                             od = BoxDepth(p) / std::max(1, PmCellWhole(pPosition, kFacingsDeep));
                // A block 12 wide with 3 facings has units 4 wide. With a tolerance of 0.1 an
                // incoming width of 4.05 still counts as the same and 4.2 does not; all three
                // sizes have to agree. The max with 1 above keeps a facing count of 0 from
                // dividing by zero.
                const bool same = std::fabs(ow - qw) <= tolerance && std::fabs(oh - qh) <= tolerance &&
                                  std::fabs(od - qd) <= tolerance;
                // Asked before the sizes are considered: even a product of equal size is refused
                // when its facing limits or peg holes do not suit the position.
                if (CheckForConflict(pPosition, incoming)) {
                    putAbove(pInMast, incoming, pair);
                    SetPmWhole(request, request.AppendChangeItem(pPosition), PositionField(kPosStatus), kPosKept);
                    kept = true;
                    continue;
                }
                if (same) {
                    // An equal unit needs no new facings or place, so only keys, status and
                    // sub-assortment change. Neither flag is set, and a planogram with swaps alone
                    // ends as maintained.
                    const int change = request.AppendChangeItem(pPosition);
                    SetProductKeys(request, change, pair.lInMerchId, pair.lInMastId);
                    SetPmWhole(request, change, PositionField(kPosStatus), kPosSwapped);
                    // Cleared when the position takes the incoming product, here and after a
                    // resize, but not when it keeps the outgoing one.
                    SetNullValue(request, change, PositionField(kPmSubAssortment));
                    continue;
                }
                const MVector3D corner = p.GetMin();
                // May be null; the parent's numbers then read as 0, and its width is set to 0
                // below.
                const CCubeCell* pParent = dynamic_cast<const CCubeCell*>(pPosition->GetParent());
                // Filled completely before the relinking and the change item below, so that the
                // fit works from the old state.
                maintenance::OldBlock old;
                old.width = BoxWidth(p);
                old.height = BoxHeight(p);
                old.depth = BoxDepth(p);
                old.capMethod = PmCellWhole(pPosition, kCapMethod);
                old.nestDirection = PmCellWhole(pPosition, kNestDirection);
                // Both directions are kept: the fit also gets the one with the position's turns
                // applied, while the caps further down depend on the stored one.
                old.effectiveNest = GetEffectiveNestDirection(pPosition, static_cast<NestDirection>(old.nestDirection));
                old.nestStep = PmCellNumber(pPosition, kNestStep);
                old.fillCapsDeep = PmCellWhole(pPosition, kFillCapsDeep) != 0;
                old.capsHigh = PmCellWhole(pPosition, kCapsHigh);
                old.capsDeep = PmCellWhole(pPosition, kCapsDeep);
                old.parentType = PmCellWhole(pParent, kPhysicalType);
                old.gapsOn = PmCellWhole(pParent, kGapsOn) != 0;
                old.gapMode = PmCellWhole(pParent, kGapMode);
                old.gapWidth = PmCellNumber(pParent, kGapWidth);
                old.parentWidth = pParent ? BoxWidth(PmCellBox(pParent)) : 0;
                const WORD used[3] = {kHoleUsed1, kHoleUsed2, kHoleUsed3};
                const WORD down[3] = {kHoleDown1, kHoleDown2, kHoleDown3};
                const WORD across[3] = {kHoleAcross1, kHoleAcross2, kHoleAcross3};
                // The index is shared by the three field tables and the arrays of the old block,
                // so all of them must list the holes in the same order.
                for (int hole = 0; hole < 3; ++hole) {
                    old.holeUsed[hole] = PmCellWhole(pPosition, used[hole]) != 0;
                    old.holeDown[hole] = PmCellNumber(pPosition, PositionField(down[hole]));
                    old.holeAcross[hole] = PmCellNumber(pPosition, PositionField(across[hole]));
                }
                // Same order as facingFields below, since a failed fit writes the old values back
                // by index.
                const int oldFacings[6] = {PmCellWhole(pPosition, kFacingsWide), PmCellWhole(pPosition, kFacingsHigh),
                                           PmCellWhole(pPosition, kFacingsDeep), PmCellWhole(pPosition, kCapsWide),
                                           PmCellWhole(pPosition, kCapsHigh), PmCellWhole(pPosition, kCapsDeep)};
                const WORD facingFields[6] = {kFacingsWide, kFacingsHigh, kFacingsDeep, kCapsWide, kCapsHigh, kCapsDeep};
                // The outgoing product's cells, for a position that keeps it.
                CCubeCell* pOutMerch = pLive->GetSingleLink(ENTITY_PRODUCT_MERCH);
                CCubeCell* pOutMast = pLive->GetSingleLink(ENTITY_MASTER);
                // The position is tied to the incoming product before its change item is made.
                // Where the cube has no merchandise cell of its own, pInMerch is null and that
                // link stays.
                RelinkProduct(pLive, const_cast<CCubeCell*>(pInMerch), const_cast<CCubeCell*>(pInMast));
                const int r = request.AppendChangeItem(pPosition);
                // The item first describes a single unit without caps, and the reference object
                // below is taken from it in that state. The real facings replace these values once
                // the fit is known.
                SetPmWhole(request, r, PositionField(kFacingsWide), 1);
                SetPmWhole(request, r, PositionField(kFacingsHigh), 1);
                SetPmWhole(request, r, PositionField(kFacingsDeep), 1);
                SetPmWhole(request, r, PositionField(kCapsWide), 0);
                SetPmWhole(request, r, PositionField(kCapsHigh), 0);
                SetPmWhole(request, r, PositionField(kCapsDeep), 0);
                SetProductKeys(request, r, pair.lInMerchId, pair.lInMastId);
                const CCubeCell* pNew = request.GetNewCell(r);
                // Falls back on the position's present object when the new cell has none. Both may
                // be missing, in which case AdjustCoordinate changes nothing.
                const PObject* pReference = pNew && pNew->GetPObject() ? pNew->GetPObject() : pPosition->GetPObject();
                const maintenance::IncomingFacings fit = maintenance::FitIncomingUnit(old, qw, qh, qd);
                // The item already holds the single unit and the incoming keys, so everything has
                // to be written back: facings, caps, keys and links. Otherwise the position would
                // be saved with one facing of a product that it does not take.
                if (!fit.fits) {
                    for (int i = 0; i < 6; ++i)
                        SetPmWhole(request, r, PositionField(facingFields[i]), oldFacings[i]);
                    SetProductKeys(request, r, pair.lOutMerchId, pair.lOutMastId);
                    SetPmWhole(request, r, PositionField(kPosStatus), kPosKept);
                    RelinkProduct(pLive, pOutMerch, pOutMast);
                    putAbove(pInMast, incoming, pair);
                    kept = true;
                    // The position has its final state, so no further pair is tried on it.
                    break;
                }
                SetPmWhole(request, r, PositionField(kFacingsWide), fit.wide);
                SetPmWhole(request, r, PositionField(kFacingsHigh), fit.high);
                SetPmWhole(request, r, PositionField(kFacingsDeep), fit.deep);
                // In all other cases the caps stay at the 0 written for the single unit.
                if (old.nestDirection == 0 && old.capMethod != 0) {
                    SetPmWhole(request, r, PositionField(kCapsWide), fit.capsWide);
                    SetPmWhole(request, r, PositionField(kCapsHigh), fit.capsHigh);
                    SetPmWhole(request, r, PositionField(kCapsDeep), fit.capsDeep);
                }
                // The stored block follows the new facings.
                SetPmNumber(request, r, PositionField(kUnitWidth), fit.blockWidth);
                SetPmNumber(request, r, PositionField(kUnitHeight), fit.blockHeight);
                SetPmNumber(request, r, PositionField(kUnitDepth), fit.blockDepth);
                // A hanging product gets x and y from the fit, which knows the holes; its z is not
                // written and stays as it was.
                if (fit.hanging) {
                    SetPmNumber(request, r, PositionField(kPosX), fit.x);
                    SetPmNumber(request, r, PositionField(kPosY), fit.y);
                } else {
                    // Elsewhere the new block keeps the near corner of the old one. The stored
                    // place is the object's origin, not its corner, so each coordinate is shifted
                    // by the distance between the two.
                    float x = static_cast<float>(corner.x), y = static_cast<float>(corner.y), z = static_cast<float>(corner.z);
                    AdjustCoordinate(x, kPosX, pReference);
                    AdjustCoordinate(y, kPosY, pReference);
                    AdjustCoordinate(z, kPosZ, pReference);
                    SetPmNumber(request, r, PositionField(kPosX), x);
                    SetPmNumber(request, r, PositionField(kPosY), y);
                    SetPmNumber(request, r, PositionField(kPosZ), z);
                }
                // One change item holds all of the position's new values: each item more would
                // copy the position twice and apply to it once more.
                SetPmWhole(request, r, PositionField(kPosStatus), kPosResized);
                SetNullValue(request, r, PositionField(kPmSubAssortment));
                // Makes the planogram one to review, unless a kept position turns it into a
                // conflict.
                resized = true;
            }
        }
        // All changes of the planogram are applied in one go, after every position has been
        // decided.
        if (!ApplyAndSave(doc, request))
            return 0;
        // Conflicts outrank resizing: a planogram with one kept and three resized positions is
        // marked as a conflict. The status is written after the save, so an item is not marked
        // before its positions are stored.
        const int status = kept ? maintenance::kConflicts : (resized ? maintenance::kToReview : maintenance::kMaintained);
        Execute("UPDATE tsydata.pm_job_item SET pm_status_id = " + PmKeyText(status) + "\n WHERE pm_job_id = " +
                PmKeyText(lJobId) + "\n   AND lv7loc_id = " + key + "\n");
        // The saved planogram leaves the run's document: each save then walks one planogram's
        // cells, not those of every planogram before it.
        request.ClearItems();
        // The request is emptied first because its items were made from this planogram's cells.
        // The section and the positions list must not be used past this point.
        doc.RetireSaved(pSection);
    }
    return 1;
}

// The same frame as DoReplace, with its own message. It also receives the errors that AddOn passes
// on after undoing its transaction.
int CPlanogramMaintenance::DoAdd(long lJobId, std::vector<stPlanogramInfo>& planograms, std::vector<stProductInfo>& products)
{
    try {
        CMaintenanceDocument doc;
        if (!doc.Get())
            return 0;
        ResetPositionStatus(lJobId);
        return AddOn(*doc.Get(), lJobId, planograms, products);
    } catch (CDBException* e) {
        e->Delete();
        LogMaintenanceNotification(m_pDb, static_cast<int>(lJobId), 1, kAddDbError);
        return 0;
    }
}

// Puts every product of the job above every planogram in the document first and saves once at the
// end. Until then a failure leaves the database without any new position.
int CPlanogramMaintenance::AddOn(CCubeDoc& doc, long lJobId, std::vector<stPlanogramInfo>& planograms,
                                 std::vector<stProductInfo>& products)
{
    CCube* pSections = doc.GetCube(HL_SECTION);
    CCube* pProducts = doc.GetCube(HL_PRODUCT);
    if (!pSections || !pProducts)
        return 0;
    std::map<long, IncomingMerch> incomingRecords;
    for (const stPlanogramInfo& planogram : planograms) {
        double px = 0;
        const double py = planogram.dHeight + kMaintenanceClearance, pz = 0;
        // The positions already there are neither read nor changed, so the ordinary load of the
        // children is enough.
        const CCubeCell* pSection = LoadRunPlanogram(doc, *pSections, planogram.lPogId, false);
        if (!pSection)
            return 0;
        for (const stProductInfo& pair : products) {
            IncomingMerch incoming;
            const CCubeCell* pInMast = pProducts->LoadMasterCell(ENTITY_MASTER, PmKeyText(pair.lInMastId), KEYSEARCH_PRIMARY);
            if (!pInMast || !ReadIncoming(m_pDb, pair.lInMerchId, incomingRecords, incoming))
                return 0;
            // Each product has a request of its own, applied to the document at once; nothing
            // reaches the tables before the save below.
            CRequest request(&doc);
            request.SetRootContainer(pSection);
            AppendProductAbove(request, pInMast, incoming, pair, px, py, pz);
            if (!doc.RequestApply(request))
                return 0;
            px += pair.dInWidth + kMaintenanceClearance;
        }
    }
    // The positions written and the job's new status are one change: a status that cannot be
    // written takes the positions back, so that the job can be run again without doubling them.
    if (!m_pDb->BeginTrans())
        AfxThrowDBException(SQL_ERROR, m_pDb, SQL_NULL_HSTMT);
    try {
        // With no planograms or no products the document is unmodified; the save is skipped and
        // the job still ends normally.
        if (doc.IsModified() && !doc.Save(0)) {
            // A save that fails without an exception is undone here and reported by the 0 alone.
            m_pDb->Rollback();
            return 0;
        }
        // All items of the job are set in one statement, as the added products above each
        // planogram still have to be placed by hand.
        Execute("UPDATE tsydata.pm_job_item SET pm_status_id = " + PmKeyText(maintenance::kToReview) +
                " WHERE pm_job_id = " + PmKeyText(lJobId) + "\n");
        if (!m_pDb->CommitTrans())
            AfxThrowDBException(SQL_ERROR, m_pDb, SQL_NULL_HSTMT);
    } catch (CDBException*) {
        // The error may have come from the commit itself, so whether a transaction is still open
        // is asked first.
        if (m_pDb->IsInTransaction())
            m_pDb->Rollback();
        // Passed on undeleted, since DoAdd logs and deletes it.
        throw;
    }
    return 1;
}

// Works in two stages: it first reads which pegs would be left empty, then changes positions, pegs
// and job status in one transaction, so that a failure in between undoes all three.
int CPlanogramMaintenance::DoRemove(long lJobId)
{
    // The condition for the positions to remove, shared by the update and the delete below:
    // outgoing products of this job on planograms of this job.
    const CString positions = " WHERE lv10loc_id IN (SELECT lv10loc_id \n  FROM tsydata.lv10loc lv10, tsydata.pm_job_item pmji, "
                              "tsydata.pm_product pmp\n WHERE lv10.lv10merch_id = pmp.out_lv10merch_id AND lv10.lv7loc_id = "
                              "pmji.lv7loc_id\n   AND pmji.pm_job_id = pmp.pm_job_id AND pmji.pm_job_id = " +
                              PmKeyText(lJobId) + ")\n";
    // By default the positions are deleted; with the preference on, they remain as unplaced rows.
    const bool unplace = CPreference::GetSetting("UNPLACE_PRODUCT_UPON_DELETE", 0) != 0;
    // Tells the handler whether there is something to roll back, as errors can also come from the
    // reads before the transaction.
    bool inTransaction = false;
    try {
        ResetPositionStatus(lJobId);
        // Gives the first column as a comma-separated list, or an empty text when there are no
        // rows, which must not be put into an IN clause.
        auto keysOf = [&](const CString& sql) {
            CString list;
            CLorvantiDb::SaveSQL(sql);
            CRecordset rows(m_pDb);
            rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
            for (; !rows.IsEOF(); rows.MoveNext())
                list += (list.IsEmpty() ? "" : ",") + PmKeyText(ColumnLong(rows, 0));
            return list;
        };
        // The pegs that hold a removed product and nothing that stays: a peg that another
        // product still hangs on keeps standing, and so does a linked peg that holds one.
        const CString removed = "SELECT lv10.lv10loc_id\n  FROM tsydata.lv10loc lv10, tsydata.pm_job_item pmji, "
                                "tsydata.pm_product pmp\n WHERE lv10.lv10merch_id = pmp.out_lv10merch_id AND "
                                "lv10.lv7loc_id = pmji.lv7loc_id\n   AND pmji.pm_job_id = pmp.pm_job_id AND pmji.pm_job_id = " +
                                PmKeyText(lJobId);
        // Builds a condition for the peg column it is given: no position outside the removed ones
        // hangs on that peg. With two products on a peg and only one of them removed, the peg
        // fails the test and stays.
        auto leftEmpty = [&](const char* peg) {
            return CString("   AND NOT EXISTS (SELECT * FROM tsydata.lv10loc o10 WHERE o10.lv9loc_id = ") + peg +
                   "\n                      AND o10.lv10loc_id NOT IN (" + removed + "))\n";
        };
        // Has to be read before the positions change: deleting them, or clearing their fixture,
        // destroys the link by which the pegs are found.
        CString pegs = keysOf("SELECT DISTINCT l10.lv9loc_id FROM tsydata.lv10loc l10\n  JOIN tsydata.lv9loc l9 ON l9.lv9loc_id = "
                              "l10.lv9loc_id\n  JOIN tsydata.lv9mast m9 ON m9.lv9mast_id = l9.lv9mast_id AND m9.phys_type IN "
                              "(4,6)\n WHERE lv10loc_id IN (" + removed + ")\n" + leftEmpty("l10.lv9loc_id"));
        if (!pegs.IsEmpty()) {
            // Pegs that point to one of the pegs found above. A peg linked to itself is left out
            // here because it would be in the list already.
            const CString linked = keysOf("SELECT lv9loc_id FROM tsydata.lv9loc\n WHERE peg_link_id <> lv9loc_id\n   AND "
                                          "peg_link_id IN (" + pegs + ")\n" + leftEmpty("tsydata.lv9loc.lv9loc_id"));
            if (!linked.IsEmpty())
                pegs += "," + linked;
        }
        if (!m_pDb->BeginTrans())
            AfxThrowDBException(SQL_ERROR, m_pDb, SQL_NULL_HSTMT);
        inTransaction = true;
        CString change;
        // The row survives without its fixture links, so the product stays with the planogram but
        // stands on nothing.
        if (unplace)
            change.Format("UPDATE tsydata.lv10loc SET placed = 0, lv8loc_id = NULL, lv9loc_id = NULL, status = %d\n", kPosUnplaced);
        else
            change = "DELETE FROM tsydata.lv10loc\n";
        // Positions go before the pegs, so that no position refers to a peg that has just been
        // deleted.
        Execute(change + positions);
        if (!pegs.IsEmpty())
            Execute("DELETE FROM tsydata.lv9loc\n WHERE lv9loc_id IN (" + pegs + ")\n");
        Execute("UPDATE tsydata.pm_job_item SET pm_status_id = " + PmKeyText(maintenance::kToReview) +
                " WHERE pm_job_id = " + PmKeyText(lJobId) + "\n");
        m_pDb->CommitTrans();
        inTransaction = false;
    } catch (CDBException* e) {
        e->Delete();
        if (inTransaction)
            m_pDb->Rollback();
        LogMaintenanceNotification(m_pDb, static_cast<int>(lJobId), 1, kRemoveDbError);
        return 0;
    }
    return 1;
}

// Returns 1 when the incoming product may not take over the position's facings or its peg holes, 0
// when it may. Sizes are not judged here; that is left to the fit.
int CPlanogramMaintenance::CheckForConflict(const CCubeCell* pOld, const IncomingMerch& incoming) const
{
    const int facings[3] = {PmCellWhole(pOld, kFacingsWide), PmCellWhole(pOld, kFacingsHigh), PmCellWhole(pOld, kFacingsDeep)};
    for (int axis = 0; axis < 3; ++axis) {
        // Both limits are inclusive and a maximum of 0 means none: limits of 2 and 4 accept 2 to 4
        // facings and refuse 1 and 5, while limits of 2 and 0 accept 5.
        if (facings[axis] < incoming.minFacings[axis])
            return 1;
        if (incoming.maxFacings[axis] != 0 && incoming.maxFacings[axis] < facings[axis])
            return 1;
    }
    const CCubeCell* pParent = dynamic_cast<const CCubeCell*>(pOld->GetParent());
    // Peg holes matter only where the parent is a hanging fixture; elsewhere the facings alone
    // decide.
    if (!maintenance::IsHangingFixture(PmCellWhole(pParent, kPhysicalType)))
        return 0;
    const WORD down[3] = {kHoleDown1, kHoleDown2, kHoleDown3};
    const WORD across[3] = {kHoleAcross1, kHoleAcross2, kHoleAcross3};
    auto oldDown = [&](int hole) { return PmCellNumber(pOld, PositionField(down[hole])); };
    auto oldAcross = [&](int hole) { return PmCellNumber(pOld, PositionField(across[hole])); };
    auto differs = [](double a, double b) { return std::fabs(a - b) > kFitTolerance; };
    auto near = [](double a, double b) { return std::fabs(a - b) < kFitTolerance; };
    // The first and third hole are compared by their plain numbers, and only if the position uses
    // them. The second follows separately because a 0 has a meaning of its own there.
    for (int hole : {0, 2}) {
        const WORD used = hole == 0 ? kHoleUsed1 : kHoleUsed3;
        if (PmCellWhole(pOld, used) &&
            (differs(oldDown(hole), incoming.holeDown[hole]) || differs(oldAcross(hole), incoming.holeAcross[hole])))
            return 1;
    }
    if (PmCellWhole(pOld, kHoleUsed2)) {
        // A hole offset of 0 stands for one inch down and half the product across.
        const double ov = oldDown(1), nv = incoming.holeDown[1];
        // The default may stand in on either side: an old offset of 0 matches a new one equal to
        // kDefaultHoleOffset, and the reverse.
        const bool downMatches = near(ov, nv) || (ov == 0 && near(nv, maintenance::kDefaultHoleOffset)) ||
                                 (nv == 0 && near(ov, maintenance::kDefaultHoleOffset));
        const double oh = oldAcross(1), nh = incoming.holeAcross[1];
        // Half of one unit, not of the block: 12 wide with 2 facings gives 3.
        const double oldHalf = BoxWidth(PmCellBox(pOld)) / std::max(1, PmCellWhole(pOld, kFacingsWide)) / 2;
        const double newHalf = incoming.width / 2;
        // Two centred holes match even when their numbers differ: with units 6 and 8 wide, offsets
        // of 3 and 4 both lie in the middle. An offset of 0 matches the other side's middle in the
        // same way.
        const bool acrossMatches = near(oh, nh) || (nh == 0 && near(oh, oldHalf)) || (oh == 0 && near(nh, newHalf)) ||
                                   (near(oh, oldHalf) && near(nh, newHalf));
        if (!downMatches || !acrossMatches)
            return 1;
    }
    return 0;
}

// Turns a coordinate of a box's near corner into the place of the object's origin. The field is an
// application field, not a map field, and one other than x, y or z leaves the coordinate
// unchanged.
void CPlanogramMaintenance::AdjustCoordinate(float& coordinate, WORD field, const PObject* pObject) const
{
    if (!pObject)
        return;
    // The zero point sent through the local matrix gives the origin in the parent's frame. With
    // the origin at x 10 and the box starting at 8 the shift is 2, so a corner at 5 becomes a
    // place at 7.
    const MVector3D origin = MVector3D(0, 0, 0) * GetLocalMatrix(*pObject);
    const MVector3D corner = GetLocalBoundingBox(*pObject).GetMin();
    const MVector3D shift = origin - corner;
    switch (field) {
    case kPosX: coordinate += static_cast<float>(shift.x); break;
    case kPosY: coordinate += static_cast<float>(shift.y); break;
    case kPosZ: coordinate += static_cast<float>(shift.z); break;
    default: break;
    }
}

// The nesting call takes the turns in the order rotation, orientation, slope, that is z, y, x. All
// three are floats, so a mix-up would compile without complaint.
NestDirection CPlanogramMaintenance::GetEffectiveNestDirection(const CCubeCell* pPosition, NestDirection direction) const
{
    // The turns about x, y and z are the slope, orientation and rotation.
    return static_cast<NestDirection>(PNesting::GetTransformedNestingDirection(
        direction, static_cast<float>(PmCellNumber(pPosition, kRotation)), static_cast<float>(PmCellNumber(pPosition, kOrientation)),
        static_cast<float>(PmCellNumber(pPosition, kSlope))));
}
