// The BPT manager's New and Copy: a new BPT filled in on the BPT Add dialog, and the copy of
// the selected BPT as a new version or for new coordinates, with its fixtures, optionally its
// products and affinity groups, and a master row of its own. Both open the BPT made.
#include "autofront/BPTRecordset.h"
#include "autofront/BPTView.h"

#include "PlancoreModule.h"
#include "layoutdlgs/SegmentDefinition.h"
#include "managers/IEAddBPTDialog.h"
#include "managers/PogListGrid.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "Request.h"

#include "AppOptions.h"
#include "DV.h"
#include "EntityBits.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"

#include "afxdb.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr UINT kCopyingBpt = 55114;
constexpr UINT kOtherMerchandise = 51897;
constexpr UINT kSourceFieldMissing = 51872;
constexpr UINT kOnlyOneActive = 55112;
constexpr UINT kOnlyOneActiveCaption = 55113;
// The two results of the copy method. OnCopyBPT and CopyBPTCell compare against kNewVersion and
// treat other values that are not cancelled as new coordinates.
constexpr int kNewCoordinates = 538;
constexpr int kNewVersion = 537;
// The same value as IDCANCEL.
constexpr int kCancelled = 2;
constexpr WORD kSourceLocationField = 139;  // map field id on product cells
constexpr WORD kOwnIdField = 1;

// Gives the map field id of an application field at section level, as the cells and change
// requests here expect it. The entity defaults to the location; the segment set, field 70, is
// looked up with entity 0.
WORD SectionField(int app, DWORD entity = ENTITY_LOCATION)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_SECTION, entity);
}

// The rows of a read-only query, each column as text.
std::vector<std::vector<CString>> QueryRows(CLorvantiDb* pDb, const CString& sql, short columns)
{
    // The number of columns must not exceed the SELECT list, as the fields are read by index from
    // 0. A null column arrives as empty text, which callers using atol or atoi turn into 0.
    std::vector<std::vector<CString>> rows;
    CLorvantiDb::SaveSQL(sql);
    CRecordset rs(pDb);
    rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        std::vector<CString> row(static_cast<size_t>(columns));
        for (short i = 0; i < columns; ++i)
            rs.GetFieldValue(i, row[static_cast<size_t>(i)]);
        // Moving the row leaves it empty, which does no harm because the next pass declares a new
        // one.
        rows.push_back(std::move(row));
    }
    rs.Close();
    return rows;
}

void Execute(CLorvantiDb* pDb, const CString& sql)
{
    CLorvantiDb::SaveSQL(sql);
    pDb->ExecuteSQL(sql);
}

// The product cells (level 10) under the cell, depth first.
void CollectProducts(const CCubeCell* pCell, std::vector<const CCubeCell*>& products)
{
    POSITION pos = nullptr;
    // The walk stops at a product and does not look below it. Relatives that are not cube cells
    // are passed over.
    for (CRelative* pChild = pCell->GetFirstChild(pos); pChild; pChild = pCell->GetNextChild(pos)) {
        const auto* pChildCell = dynamic_cast<const CCubeCell*>(pChild);
        if (!pChildCell)
            continue;
        if (pChildCell->GetHierarchyLevel() == HL_PRODUCT)
            products.push_back(pChildCell);
        else
            CollectProducts(pChildCell, products);
    }
}

// Sets values on a cell of the document through a change request.
void ChangeSection(CCubeDoc* pDoc, const CCubeCell* pCell, const std::vector<std::pair<WORD, CDV>>& values)
{
    // All values go into one request and are applied together. If the cell cannot be put into the
    // request, nothing changes and the caller is not told.
    CRequest request(pDoc);
    const int item = request.AppendChangeItem(pCell);
    if (item < 0)
        return;
    for (const auto& [field, value] : values) {
        // The element is const here while SetNewValue takes a pointer it may write through, so it
        // gets a copy.
        CDV copy = value;
        request.SetNewValue(item, field, &copy);
    }
    pDoc->RequestApply(request);
}

CDV LongValue(long number)
{
    CDV value(DV_LONG);
    value.SetNum(number);
    return value;
}

CDV TextValue(const CString& text)
{
    CDV value(DV_TEXT);
    value.SetString(text);
    return value;
}

}  // namespace

CString CBPTView::GetPogIdText(ROWCOL line)
{
    // Field 67 is the id text of the section, the same field in which CopyBPTCell stores the name
    // it builds for a copy.
    const CData* pRecord = m_records.At(line);
    return pRecord ? m_records.Text(pRecord, 67, ENTITY_LOCATION) : CString();
}

BOOL CBPTView::ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags)
{
    // The BPTs are this view's own records: Delete removes them with their affinity groups.
    if (nChar == 46 && (nMessage == WM_KEYDOWN || nMessage == 0)) {
        OnDelete();
        return TRUE;
    }
    return CPOGView::ProcessKeys(pSender, nMessage, nChar, nRepCnt, flags);
}

void CBPTView::OnNewBPT()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pDoc)
        return;
    // Of planogram type "T", so that the BPT is listed here.
    auto request = NewSectionRequest(pDoc, ENTITY_BPT, "T");

    INT_PTR result = IDCANCEL;
    long bptId = 0;
    {
        // The dialog works on the request through a raw pointer, so it lives in an inner block and
        // is destroyed before request.reset() below. The id is taken out while the dialog still
        // exists.
        CIEAddBPTDialog dialog(request.get(), IEADD_BPT, HL_SECTION, pDoc, 1, ENTITY_BPT, this, 0, 0);
        result = dialog.DoModal();
        // The new BPT, or the existing active one the user chose to open instead. A new one
        // is the document's now, its section and master rows written when the document saves.
        bptId = dialog.m_lBptId;
    }
    request.reset();
    // An id of zero or less means there is no BPT to open, even if the dialog was closed with OK.
    if (result != IDOK || bptId <= 0)
        return;
    pApp->LoadPlanogram(bptId, 0, TSWA_BPT_LAYOUT);
}

// Runs in a fixed order: load the source cell, read its coordinates, let CopyBPTCell make the copy
// in the document, give it a segment set, save it, write its master row, then reload the list and
// open the copy. The steps after CopyBPTCell need the id of the new cell.
void CBPTView::OnCopyBPT()
{
    const std::vector<ROWCOL> selection = GetSelection();
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    CCube* pCube = pDoc ? pDoc->GetCube(HL_SECTION) : nullptr;
    // The same condition under which ButtonStates enables Copy, namely one selected row with a
    // record, together with the document's section cube and a connection.
    if (selection.size() != 1 || !m_records.At(selection.front()) || !pCube || !m_pDb)
        return;
    const long sourceId = GetRowPogId(selection.front());
    CommandWaitWindow wait(ResourceText(kCopyingBpt));
    CString key;
    key.Format("%ld", sourceId);
    const CCubeCell* pSource = pCube->LoadMasterCell(ENTITY_LOCATION, key, static_cast<KEYSEARCH>(0));
    pDoc->SetCurrentPogKey(key);
    if (!pSource)
        return;

    // These start as the source's coordinates, are passed by reference to CopyBPTCell and come
    // back as the chosen ones. If the query finds no row they go in as 0 and empty.
    int locationId = 0, locationLevel = 0, merchId = 0, merchLevel = 0, fixtureTypeId = 0, orientationId = 0;
    CString locationName, merchName, fixtureTypeName, orientationName;
    try {
        const auto rows = QueryRows(
            m_pDb,
            "SELECT location_id, location_level, location_name, B.merch_id, B.merch_level, merch_name,"
            " A.fixture_type_id, A.auto_orient_id, D.fixture_type_name, C.auto_orient_name FROM tsydata.lv7loc A,"
            " tsydata.bpt_mast B, tsydata.auto_orient_lkup C, tsydata.fixture_type_lkup D WHERE A.lv7loc_id ="
            " B.lv7loc_id AND A.auto_orient_id = C.auto_orient_id AND A.fixture_type_id = D.fixture_type_id AND"
            " A.lv7loc_id = " + CSqlLiteral::Number(sourceId),
            10);
        if (!rows.empty()) {
            // The indexes follow the SELECT list, so a column inserted there shifts everything
            // after it, and the count of 10 has to change with it.
            const auto& r = rows.front();
            locationId = std::atoi(r[0]);
            locationLevel = std::atoi(r[1]);
            locationName = r[2];
            merchId = std::atoi(r[3]);
            merchLevel = std::atoi(r[4]);
            merchName = r[5];
            fixtureTypeId = std::atoi(r[6]);
            orientationId = std::atoi(r[7]);
            fixtureTypeName = r[8];
            orientationName = r[9];
        }
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        return;
    }

    int method = 0;
    CCubeCell* pCopy = CopyBPTCell(pSource, locationId, locationLevel, locationName, merchId, merchLevel, merchName,
                                   orientationId, orientationName, fixtureTypeId, fixtureTypeName, method);
    const long copyId = CellNumber(pCopy, SectionField(1));
    if (copyId <= 0)
        return;
    // The copy gets a segment set of its own: sharing the source's, an edit of one BPT's
    // segments would change the other's. A source loaded without the field has it read from
    // its row, since the copy takes only the values its source holds.
    CDV segments;
    long segmentSet = 0;
    // The field may be missing, null or not a number; in each of these cases the row in the
    // database is asked instead.
    if (!pCopy->GetValue(SectionField(70, 0), &segments) || segments.IsNull() || !segments.GetNum(&segmentSet)) {
        try {
            const std::vector<CString> stored = QueryFirstColumn(
                m_pDb, "SELECT seg_set_id FROM tsydata.lv7loc WHERE lv7loc_id = " + CSqlLiteral::Number(sourceId));
            segmentSet = stored.empty() ? 0 : std::atol(stored.front());
        } catch (CDBException* e) {
            e->Delete();
        }
    }
    // A set id of 0 means there is nothing to duplicate. The new id is put on the copy before
    // SaveCellWithChildren, so that it is part of what gets saved.
    if (segmentSet > 0) {
        if (const long copied = CSegmentDefinition().Copy(segmentSet); copied > 0)
            ChangeSection(pDoc, pCopy, {{SectionField(70, 0), LongValue(copied)}});
    }
    const CString copyName = pCopy->GetStringValue(SectionField(67));
    wait.Close();
    // The section is saved first and its master row written afterwards, because that row refers to
    // it by lv7loc_id.
    SaveCellWithChildren(pCopy);

    try {
        // A new version takes over the source's master row, including profile and validation
        // status. For new coordinates the row is built from the values chosen in the dialog, and
        // profile_id is not among its columns.
        if (method == kNewVersion) {
            CopyBPTMaster(sourceId, copyId, copyName);
        } else {
            // Active and not validated; no conflict check for new coordinates.
            Execute(m_pDb, "INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_level, merch_id, location_level,"
                           " location_id, active_status, valid_status, merch_name, location_name) VALUES (" +
                               CSqlLiteral::Number(copyId) + ", " + CSqlLiteral::Number(static_cast<long>(merchLevel)) +
                               ", " + CSqlLiteral::Number(static_cast<long>(merchId)) + ", " +
                               CSqlLiteral::Number(static_cast<long>(locationLevel)) + ", " +
                               CSqlLiteral::Number(static_cast<long>(locationId)) + ", 1, 0, " +
                               CSqlLiteral::Text(merchName) + ", " + CSqlLiteral::Text(locationName) + ")");
        }
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    // The list is read after the master row is written, so that it can show the copy with its BPT
    // values.
    LoadRecords();
    pApp->LoadPlanogram(copyId, 0, TSWA_BPT_LAYOUT);
}

// Creates the copy in the document and fills in the fields that must differ from the source. The
// master row and the saving are left to OnCopyBPT; affinity groups, however, are written to the
// database from here. The reference parameters carry the source's coordinates in and the chosen
// ones out.
CCubeCell* CBPTView::CopyBPTCell(const CCubeCell* pSource, int& locationId, int& locationLevel, CString& locationName,
                                 int& merchId, int& merchLevel, CString& merchName, int& orientationId,
                                 CString& orientationName, int& fixtureTypeId, CString& fixtureTypeName, int& method)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pDoc || !pSource)
        return nullptr;
    CRequest request(pDoc);
    // Kept because AppendAddItem may overwrite merchId with the user's choice, and the comparison
    // below needs the original.
    const int sourceMerchId = merchId;
    int copyProducts = 0;
    int copyAffinityGroups = 0;
    method = 0;
    const int item =
        request.AppendAddItem(pSource, locationId, locationLevel, locationName, merchId, merchLevel, merchName,
                              orientationId, orientationName, fixtureTypeId, fixtureTypeName, copyProducts,
                              copyAffinityGroups, method);
    if (item < 0 || method == kCancelled)
        return nullptr;
    // Products are copied just for the same merchandise. Affinity groups are switched off along
    // with them, since their memberships are assigned to copied products.
    if (copyProducts && merchId != sourceMerchId) {
        AfxMessageBox(ResourceText(kOtherMerchandise), MB_OK);
        copyProducts = 0;
        copyAffinityGroups = 0;
    }
    CAppOptions::SetMultipleAdd(0);
    // The cell is taken from the request before it is applied. The cast is needed because
    // GetNewCell gives a const pointer while this method returns one that can be changed.
    auto* pNew = const_cast<CCubeCell*>(request.GetNewCell(item));
    int applied = 0;
    {
        CWaitCursor waitCursor;
        applied = pDoc->RequestApply(request);
    }
    // Covers a refused request as well as a missing cell, and leaves before any child object or
    // database row is added.
    if (!applied || !pNew)
        return nullptr;
    // The last level copied depends on the choice: down to the products, or just to the
    // subfixtures. It must happen before CopyAffinityGroups, which collects the products found
    // under the copy.
    if (pSource->GetPrimaryEntity() == ENTITY_LOCATION)
        CMainFrame::AddChildObjects(pSource, pNew, copyProducts ? HL_PRODUCT : HL_SUBFIXTURE, nullptr);
    if (copyAffinityGroups)
        CopyAffinityGroups(pSource, pNew);

    const long newId = CellNumber(pNew, SectionField(1));
    // Type "T" is what LoadRecords filters on; with another value in field 903 the copy would not
    // be listed in this view.
    std::vector<std::pair<WORD, CDV>> values = {{SectionField(7), LongValue(-1)}, {SectionField(903), TextValue("T")}};
    CString name;
    if (method == kNewVersion) {
        // The source's ID text as stored (the master cell need not carry it).
        CString sourceName = pSource->GetStringValue(67);
        try {
            const std::vector<CString> stored = QueryFirstColumn(
                m_pDb, "SELECT lv7loc_userid FROM tsydata.lv7loc WHERE lv7loc_id = " +
                           CSqlLiteral::Number(pSource->GetLongValue(1)));
            if (!stored.empty())
                sourceName = stored.front();
        } catch (CDBException* e) {
            e->Delete();
        }
        // Replaces the part before the first underscore with the new id. With the new id 1534,
        // "1200_A1" becomes "1534_A1"; a text without an underscore is appended whole, so "A1"
        // becomes "1534A1".
        const int underscore = sourceName.Find('_');
        name.Format("%ld", newId);
        name += underscore >= 0 ? sourceName.Mid(underscore) : sourceName;
    } else {
        // The name is id, merchandise, location, fixture type and orientation. The casts pass
        // plain string pointers, as Format takes a variable argument list.
        name.Format("%d_%d_%d_%s_%s", static_cast<int>(newId), merchId, locationId,
                    static_cast<LPCTSTR>(fixtureTypeName), static_cast<LPCTSTR>(orientationName));
        // Cuts from the right, so the id at the front survives: "1534_12_7_Gondola_Left" has 22
        // characters and ends up as "1534_12_7_Gondola_Le".
        name = name.Left(20);
    }
    // The chosen coordinates, or the source's for a new version.
    values.emplace_back(SectionField(101), LongValue(fixtureTypeId));
    values.emplace_back(SectionField(102), LongValue(orientationId));
    values.emplace_back(SectionField(67), TextValue(name));
    CDV assortment;
    // The copy gets the assortment whose name is held in auto_asst_compare, not the source's.
    // Sorting by version in descending order puts the newest first: of versions 1, 2 and 3 the id
    // of 3 is taken. No match gives null.
    try {
        const std::vector<CString> ids = QueryFirstColumn(
            m_pDb, "SELECT assortment_id FROM tsydata.lv9spx_mast WHERE assort_name = (SELECT assort_name FROM"
                   " tsydata.auto_asst_compare) ORDER BY version_id DESC");
        if (!ids.empty() && !ids.front().IsEmpty())
            assortment = LongValue(std::atol(ids.front()));
        else
            assortment.SetNull();
    } catch (CDBException* e) {
        e->Delete();
        // When the query fails, the copy falls back to the source's assortment and goes ahead.
        pSource->GetValue(SectionField(961), &assortment);
    }
    values.emplace_back(SectionField(961), assortment);
    // One request carries all the collected values, so the section is changed in a single step.
    ChangeSection(pDoc, pNew, values);
    return pNew;
}

// Reads the source's row, asks about the active BPT, adds the copy's row through the same
// recordset and, if the user agreed, switches the old one off. The question comes before AddNew
// because its answer is written as the new row's active_status.
void CBPTView::CopyBPTMaster(long sourceId, long copyId, const CString& copyName)
{
    // The name is not stored in the master row; the cast just marks the parameter as unused.
    static_cast<void>(copyName);
    CBPTRecordset rs(m_pDb);
    // MFC puts this text after WHERE itself, so it must not contain the keyword. It has to be set
    // before Open.
    rs.m_strFilter.Format("lv7loc_id = %ld", sourceId);
    rs.Open();
    // The source's values, held while the set adds the copy's row.
    const CString merchLevel = rs.m_merch_level, merchId = rs.m_merch_id;
    const CString locationLevel = rs.m_location_level, locationId = rs.m_location_id;
    const CString merchName = rs.m_merch_name, locationName = rs.m_location_name;
    const long profile = rs.m_profile_id, valid = rs.m_valid_status;
    const auto coordinates = QueryRows(
        m_pDb,
        "SELECT B.merch_id, B.location_id, L.fixture_type_id, L.auto_orient_id, B.location_level FROM"
        " tsydata.bpt_mast B, tsydata.lv7loc L WHERE B.lv7loc_id = L.lv7loc_id AND B.lv7loc_id = " +
            CSqlLiteral::Number(sourceId),
        5);
    long active = -1;
    if (!coordinates.empty()) {
        const auto& c = coordinates.front();
        // The arguments follow the order of the SELECT list above: merchandise, location, fixture
        // type, orientation, location level. The BPT found may be the source itself, as a new
        // version shares its coordinates.
        active = GetActiveBPTId(0, std::atol(c[0]), std::atol(c[1]), std::atol(c[2]), std::atol(c[3]), std::atol(c[4]));
    }
    // Without a competing BPT the copy becomes active unasked. Otherwise Yes gives 1 and No gives
    // 0, which leaves the present one active.
    long status = 1;
    if (active != -1) {
        const CString caption = ResourceText(kOnlyOneActiveCaption);
        status = ::MessageBox(m_hWnd, ResourceText(kOnlyOneActive), caption, MB_YESNO) == IDYES ? 1 : 0;
    }
    // AddNew starts an empty record and sets the field members to null, so every column is
    // assigned between here and Update, which does the insert.
    rs.AddNew();
    rs.m_Lv7loc_id.Format("%ld", copyId);
    rs.m_merch_level = merchLevel;
    rs.m_merch_id = merchId;
    rs.m_location_level = locationLevel;
    rs.m_location_id = locationId;
    rs.m_profile_id = profile;
    rs.m_active_status = status;
    rs.m_valid_status = valid;
    rs.m_merch_name = merchName;
    rs.m_location_name = locationName;
    rs.Update();
    // Example: source 1200 is active and the copy is 1534. On Yes, 1534 is added with status 1 and
    // 1200 is then set to 0; on No, 1534 is added with status 0 and 1200 is not touched.
    if (active != -1 && status == 1)
        Execute(m_pDb, "UPDATE tsydata.bpt_mast SET active_status = 0 WHERE lv7loc_id = " + CSqlLiteral::Number(active));
    rs.Close();
}

// Copies the groups first, then works out which new group stands for which old one, and last
// assigns the copied products. Two maps connect the steps: old group to new group, and source
// product to old group.
void CBPTView::CopyAffinityGroups(const CCubeCell* pSource, const CCubeCell* pCopy)
{
    if (!pSource || !pCopy || !m_pDb)
        return;
    std::vector<const CCubeCell*> products;
    CollectProducts(pCopy, products);
    // Without products under the copy there could be no memberships, so the groups are not created
    // either.
    if (products.empty())
        return;
    const CString source = CSqlLiteral::Number(CellNumber(pSource, kOwnIdField));
    const CString copy = CSqlLiteral::Number(CellNumber(pCopy, kOwnIdField));
    std::map<long, long> groupMap;
    std::map<long, long> productGroupMap;
    try {
        const auto groups = QueryRows(m_pDb,
                                      "SELECT aff_name, aff_color, use_prod_sequence FROM tsydata.affinity_group"
                                      " WHERE location_id = " + source + " and location_level = 7 and plan_type_id = 0",
                                      3);
        // The inserts do not supply aff_grp_id and do not learn it, which is why the query after
        // them has to look up the new ids.
        for (const auto& g : groups)
            Execute(m_pDb, "insert into tsydata.affinity_group (location_id, location_level, plan_type_id, aff_name,"
                           " aff_color, use_prod_sequence) Values(" + copy + ", 7, 0, " + CSqlLiteral::Text(g[0]) +
                               ", " + CSqlLiteral::Number(std::atol(g[1])) + ", " +
                               CSqlLiteral::Number(std::atol(g[2])) + ")");
        if (groups.empty())
            return;
        // Old and new groups are paired by aff_name, so this relies on the names being distinct
        // within the source. A group 8 and its copy 20 give groupMap[8] = 20.
        for (const auto& row : QueryRows(m_pDb,
                                         "Select A.aff_grp_id as src_aff_grp_id, B.aff_grp_id From tsydata.affinity_group"
                                         " A, tsydata.affinity_group B Where A.location_id = " + source +
                                             " and A.location_level = 7 and A.plan_type_id = 0 And B.location_id = " +
                                             copy + " and B.location_level = 7 and B.plan_type_id = 0 And A.aff_name ="
                                                    " B.aff_name",
                                         2))
            groupMap[std::atol(row[0])] = std::atol(row[1]);
        if (groupMap.empty())
            return;
        // Maps the source's products, by lv10loc_id, to their groups; the map holds one group per
        // product.
        for (const auto& row : QueryRows(m_pDb,
                                         "Select E.lv10loc_id, E.aff_grp_id From tsydata.affinity_group G,"
                                         " tsydata.affinity_element E Where G.location_id = " + source +
                                             " and G.location_level = 7 and G.plan_type_id = 0 And G.aff_grp_id ="
                                             " E.aff_grp_id",
                                         2))
            productGroupMap[std::atol(row[0])] = std::atol(row[1]);
        if (productGroupMap.empty())
            return;
        for (const CCubeCell* pProduct : products) {
            // Without the source location field a copied product cannot be traced to its original.
            // The loop then ends with one message instead of repeating it for each product; the
            // groups already inserted remain.
            if (!pProduct->HasField(kSourceLocationField)) {
                AfxMessageBox(ResourceText(kSourceFieldMissing), MB_OK);
                break;
            }
            const long productId = CellNumber(pProduct, kOwnIdField);
            // Suppose copied product 901 holds 501 in field 139, and 501 belongs to group 8.
            // productGroupMap leads from 501 to 8, groupMap from 8 to 20, and the row (901, 20) is
            // inserted.
            const auto member = productGroupMap.find(CellNumber(pProduct, kSourceLocationField));
            // A product whose original is in no group is an ordinary case and is passed over
            // without a message.
            if (member == productGroupMap.end())
                continue;
            const auto group = groupMap.find(member->second);
            if (group == groupMap.end())
                continue;
            Execute(m_pDb, "insert into tsydata.affinity_element (lv10loc_id, aff_grp_id) Values(" +
                               CSqlLiteral::Number(productId) + ", " + CSqlLiteral::Number(group->second) + ")");
        }
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
    }
}
