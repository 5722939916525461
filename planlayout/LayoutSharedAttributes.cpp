// Shared assortment attributes: the values an assortment holds for its products, copied into
// change items of the matching products of the layout. From "product version" 5.2 the
// assortment is a plan shown in an open sub-assortment grid, before it is the sub-assortment's
// SKU rows. The values go only into the caller's request: a refused request leaves the
// products as they were.
#include "Layout.h"

#include "CopySharedDlg.h"
#include "PlanningLink.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "EntityBits.h"
#include "FilterExp.h"
#include "ModelServices.h"
#include "Plane.h"
#include "ProductList.h"
#include "Request.h"
#include "SharedFieldPairs.h"
#include "ViewCfg.h"

#include "FieldIdConv.h"
#include "MapDWord.h"
#include "MapField.h"
#include "MapSharedAttribute.h"
#include "SchemaMapping.h"

#include "DV.h"
#include "LorvantiDb.h"
#include "Preference.h"

#include "afxdb.h"

#include <memory>
#include <set>

namespace {

const WORD kSharedProductKey = 2006;   // the layout product's product id
const WORD kSharedStatus = 22096;      // 1 matched, 2 copied singly, 4 not in the assortment
const WORD kSharedPlanKey = 1001;      // the assortment plan row's product id
const WORD kSharedSkuKey = 28044;      // the sub-assortment SKU's product key
const WORD kSharedSkuProduct = 28001;  // the sub-assortment SKU's product id
const WORD kSharedSkuRow = 28901;
const WORD kSharedSubAssortment = 28004;
const WORD kSharedIncluded = 28005;
const DWORD kSharedSkuEntities = 0x30000;

// Without the setting the version reads as 0, which selects the SKU row path.
bool SharedVersion52() { return CPreference::GetSetting("product version", 0.0f) >= 5.2f; }

WORD SharedFlagField()
{
    const WORD field = CFieldIdConv::AppField2MapField(439, HL_PRODUCT, ENTITY_LOCATION);
    // A mapping result of 0 falls back to the application number itself, so callers get a usable
    // field number in either case.
    return field ? field : 439;
}

// Reads a numeric field as a whole number, dropping any fraction: 7.9 gives 7. The value starts at
// 0, so a field that yields nothing counts as 0.
long SharedNumber(const CCubeCell& cell, WORD field)
{
    double value = 0;
    cell.GetDoubleValue(field, &value);
    return static_cast<long>(value);
}

void SetStatus(CRequest& request, int item, long status)
{
    CDV value(DV_LONG, FMT_GENERAL);
    value.SetNum(status);
    request.SetNewValue(item, kSharedStatus, &value);
}

// Each pair's source value into the item's target field; the status instead where the target
// is the status field. Whether a pair targeted it.
bool CopyPairs(const CCubeCell& source, const CObList& pairs, CRequest& request, int item, long status)
{
    bool statusPaired = false;
    for (POSITION p = pairs.GetHeadPosition(); p;) {
        const auto* pPair = static_cast<const CMapSharedAttribute*>(pairs.GetNext(p));
        const WORD target = pPair->GetTargetField();
        // The status field never takes the source's value, even when a pair names it as target;
        // the caller's status goes in instead.
        if (target == kSharedStatus) {
            SetStatus(request, item, status);
            statusPaired = true;
            continue;
        }
        CDV value;
        // A source field that cannot be read adds nothing to the request, so the target keeps its
        // present value.
        if (source.GetValue(pPair->GetSourceField(), &value))
            request.SetNewValue(item, target, &value);
    }
    return statusPaired;
}

// The sub-assortment's SKU rows (level 10), optionally of one product id, sorted by product id.
bool OpenSkuList(CProductList& list, long subAssortment, long productId)
{
    CFilterExp filter;
    CString text;
    // A product id of 0 means no product condition, which the bulk copy uses to read the whole
    // sub-assortment.
    if (productId) {
        text.Format(" = %ld", productId);
        filter.AddFieldExpression(kSharedSkuProduct, HL_PRODUCT, text, "");
    }
    text.Format(" = %ld", subAssortment);
    filter.AddFieldExpression(kSharedSubAssortment, HL_PRODUCT, text, "");
    text.Format(" = %d", 1);
    filter.AddFieldExpression(kSharedIncluded, HL_PRODUCT, text, "");
    list.SetLevel(HL_PRODUCT);
    list.SetFilterExp(filter);
    CViewCfg cfg;
    cfg.AddField(kSharedSkuRow);
    cfg.AddField(kSharedSkuProduct);
    list.SetConfig(cfg, 0, 0);
    list.SortBy(kSharedSkuProduct, 1);
    // The list is only opened here. The caller moves to the first row with GoTop, and the row cell
    // it gets belongs to the open list.
    return list.Open() != 0;
}

// The number of the sub-assortment's SKU rows; -1 after a database error, which is shown.
long CountSkuRows(CLorvantiDb* pDb, long subAssortment)
{
    CCellCursor cursor(pDb, HL_PRODUCT, 0);
    cursor.SetCountOnly(1);
    CViewCfg cfg;
    cfg.AddField(kSharedSubAssortment);
    cfg.AddField(kSharedIncluded);
    cursor.SetSQLFieldsUsingConfig(&cfg, HL_PRODUCT, kSharedSkuEntities);
    CString text;
    text.Format(" = %ld", subAssortment);
    // These are the conditions OpenSkuList sets when it has no product id, so the count can serve
    // as the total for the progress of that list.
    cursor.AddWhere(kSharedSubAssortment, text, 1, 0, 0, 0);
    cursor.AddWhere(kSharedIncluded, CString(" = 1"), 1, 0, 0, 0);
    try {
        // An open that returns false gives -1 without a message; the message box belongs to the
        // exception path.
        if (!cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0))
            return -1;
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        // An MFC exception caught by pointer is released with its own Delete, after its text has
        // been shown.
        e->Delete();
        cursor.SaveSQL();
        if (cursor.IsOpen())
            cursor.Close();
        return -1;
    }
    const long count = cursor.GetCount();
    cursor.Close();
    return count;
}

// One bulk call's state: the progress window, the product map and the products updated.
class CSharedCopy {
public:
    CSharedCopy() : m_pDlg(new CopySharedDlg) {}
    ~CSharedCopy()
    {
        // The map owns the lists that BuildProductMap allocated, but not the product cells in
        // them, so only the lists are deleted.
        for (POSITION pos = m_products.GetStartPosition(); pos;) {
            DWORD key = 0;
            CObject* pList = nullptr;
            m_products.GetNextAssoc(pos, key, pList);
            delete pList;
        }
        m_products.RemoveAll();
        // Once the window exists, destroying it also deletes the dialog object, and a delete here
        // would free it twice. A dialog that never got a window has to be deleted directly.
        if (m_pDlg->GetSafeHwnd())
            m_pDlg->DestroyWindow();
        else
            delete m_pDlg;
    }
    // A copy would free the same lists and the same dialog a second time.
    CSharedCopy(const CSharedCopy&) = delete;
    CSharedCopy& operator=(const CSharedCopy&) = delete;

    void Show(const char* text) { m_pDlg->SetText(text); }
    void ShowProgress(long done, long total)
    {
        CString text;
        // 1 of 4 rows shows 25 %. A total of 0 shows 100 % and avoids the division.
        text.Format("Copying Assortment Data...\n%3.0f %% Completed.",
                    total > 0 ? static_cast<double>(done) / static_cast<double>(total) * 100.0 : 100.0);
        Show(text);
    }
    // Copies the source's values into every product of the key (status 1).
    void CopyKey(long key, const CCubeCell& source, const CObList& pairs, CRequest& request)
    {
        CObject* pObject = nullptr;
        // A source row whose key has no product in the layout is passed over.
        if (!m_products.Lookup(static_cast<DWORD>(key), pObject) || !pObject)
            return;
        const auto* pList = static_cast<CObList*>(pObject);
        // One product id can stand at several places in the layout; each place gets its own change
        // item with the same values.
        for (POSITION pos = pList->GetHeadPosition(); pos;) {
            const auto* pProduct = static_cast<const CCubeCell*>(pList->GetNext(pos));
            const int item = request.AppendChangeItem(pProduct);
            // CopyPairs has already written the status if a pair targets it, so it is added here
            // only when none did.
            if (!CopyPairs(source, pairs, request, item, 1))
                SetStatus(request, item, 1);
            // Remembered by cell, not by key, and also when no pair copied a value: a match alone
            // keeps the product from getting status 4.
            m_updated.insert(pProduct);
        }
    }
    // Status 4 for every product of the map that received nothing.
    void MarkUnmatched(CRequest& request)
    {
        for (POSITION pos = m_products.GetStartPosition(); pos;) {
            DWORD key = 0;
            CObject* pObject = nullptr;
            m_products.GetNextAssoc(pos, key, pObject);
            const auto* pList = static_cast<CObList*>(pObject);
            for (POSITION at = pList->GetHeadPosition(); at;) {
                const auto* pProduct = static_cast<const CCubeCell*>(pList->GetNext(at));
                if (m_updated.count(pProduct))
                    continue;
                SetStatus(request, request.AppendChangeItem(pProduct), 4);
            }
        }
    }

    CMapDWordToOb m_products;

private:
    CopySharedDlg* m_pDlg;  // deletes itself when its window goes
    std::set<const CCubeCell*> m_updated;
};

}  // namespace

CObList& CLayout::SharedFieldPairs(int merchLevel)
{
    // Pairs are built once for each merchandise level and kept by the view. The slot is filled
    // before the schema mapping is asked for, so the reference returned is valid, with an empty
    // list, even without a mapping.
    std::unique_ptr<CObList>& pPairs = m_SharedPairs[merchLevel];
    if (pPairs)
        return *pPairs;
    pPairs = std::make_unique<CObList>();
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    if (!pMap)
        return *pPairs;
    CObList sources, targets;
    if (SharedVersion52()) {
        // The plan's own fields are sources at every level. The merchandise tree's fields join
        // them only for a level other than 0, so the bulk copy, which passes 0, uses plan fields
        // alone.
        pMap->GetPlaneFields(static_cast<HL_TYPE>(1), ENTITY_PLAN, sources);
        if (merchLevel)
            pMap->GetPlaneFields(static_cast<HL_TYPE>(merchLevel), ENTITY_MERCH_TREE | ENTITY_TREE_NODE, sources);
    } else {
        pMap->GetPlaneFields(HL_PRODUCT, kSharedSkuEntities, sources);
    }
    pMap->GetPlaneFields(HL_PRODUCT, ENTITY_LOCATION, targets);
    AppendSharedFieldPairs(*pMap, sources, targets, *pPairs);
    return *pPairs;
}

void GetSharedFieldPairs(CObList& pairs, CLayout* pView, int merchLevel)
{
    if (!pView)
        return;
    const CObList& own = pView->SharedFieldPairs(merchLevel);
    for (POSITION pos = own.GetHeadPosition(); pos;)
        pairs.AddTail(own.GetNext(pos));
}

// Walks the tree below the cell and groups its flagged products by product id. The cell itself is
// not tested, only its descendants.
void CLayout::BuildProductMap(CCubeCell* pCell, CMapDWordToOb& map)
{
    if (!pCell)
        return;
    const WORD flag = SharedFlagField();
    POSITION pos = nullptr;
    for (CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos)) {
        auto* pChild = dynamic_cast<CCubeCell*>(p);
        if (!pChild)
            continue;
        if (pChild->GetHierarchyLevel() == HL_PRODUCT && SharedNumber(*pChild, flag) != 0) {
            const auto key = static_cast<DWORD>(SharedNumber(*pChild, kSharedProductKey));
            CObject* pList = nullptr;
            if (!map.Lookup(key, pList) || !pList) {
                // A key's list is created with its first product, and the map's owner has to
                // delete it; CSharedCopy does so in its destructor.
                pList = new CObList(10);
                map.SetAt(key, pList);
            }
            static_cast<CObList*>(pList)->AddTail(pChild);
        }
        // The walk goes on below every child cell, whether or not it was a product or was flagged.
        BuildProductMap(pChild, map);
    }
}

// Bulk copy: maps the layout's products by id, runs through the assortment's rows and copies each
// row into the products of its key. The local copy object closes the progress window and frees the
// map on every return.
void CLayout::MatchAndCopySharedAttributes(long assortmentId, CCubeCell* pCell, CRequest& request, CCubeCell* pPlanCell)
{
    CSharedCopy copy;
    copy.Show("Preparing Attribute List ...");
    const CObList& pairs = SharedFieldPairs(0);
    copy.Show("Building Products List ...");
    BuildProductMap(pCell, copy.m_products);
    if (copy.m_products.IsEmpty())
        return;
    copy.Show("Loading Assortment Data ...");
    if (SharedVersion52()) {
        CPlanningLink* pLink = CPlanningLink::Get();
        if (!pPlanCell || !pLink)
            return;
        long merchLevel = SharedNumber(*pPlanCell, 15104);
        // Levels 11 to 20 are brought down to 1 to 10 for the plane lookup, so 13 becomes 3; other
        // values pass unchanged.
        if (merchLevel >= 11 && merchLevel <= 20)
            merchLevel -= 10;
        CPlane* pPlane = pLink->FindSubAssortmentPlane(assortmentId, merchLevel, SharedNumber(*pPlanCell, 15166),
                                                       SharedNumber(*pPlanCell, 15199), SharedNumber(*pPlanCell, 15106),
                                                       SharedNumber(*pPlanCell, 15107));
        // Leaving here, as at the other early returns, skips MarkUnmatched: products are not
        // reported as missing from an assortment that was never read.
        if (!pPlane)
            return;
        const long total = static_cast<long>(pPlane->GetCount());
        long counted = 0;
        std::set<long> seen;
        for (POSITION pos = pPlane->GetHeadPosition(); pos;) {
            const auto* pRow = static_cast<const CCubeCell*>(pPlane->GetNext(pos));
            const long key = SharedNumber(*pRow, kSharedPlanKey);
            // The first row of a product id supplies the values; later rows with the same id are
            // skipped, so a product gets one change item from this loop.
            if (!seen.insert(key).second)
                continue;
            copy.CopyKey(key, *pRow, pairs, request);
            copy.ShowProgress(++counted, total);
        }
    } else {
        CLorvantiDb* pDb = CModelServices::FromApp() ? CModelServices::FromApp()->GetLorvantiDb() : nullptr;
        if (!pDb)
            return;
        // Counted before the list is opened, to have a total for the progress; a failed count ends
        // the copy with nothing added to the request.
        const long total = CountSkuRows(pDb, assortmentId);
        if (total < 0)
            return;
        CProductList list(pDb);
        // With no rows to read the loop is skipped and every mapped product gets status 4 below.
        if (OpenSkuList(list, assortmentId, 0) && list.GoTop()) {
            long read = 0;
            do {
                const CCubeCell* pRow = list.GetCurrentCell();
                if (pRow)
                    copy.CopyKey(SharedNumber(*pRow, kSharedSkuKey), *pRow, pairs, request);
                copy.ShowProgress(++read, total);
            } while (list.GoNext());
        }
        list.Close();
    }
    copy.MarkUnmatched(request);
}

// Copies into one product's existing change item, which the caller has already appended, and shows
// no progress window.
void CLayout::MatchAndCopySharedAttributes(long productId, long subAssortmentId, CCubeCell* pProduct, CRequest& request,
                                           int item)
{
    if (!pProduct)
        return;
    const bool version52 = SharedVersion52();
    long merchLevel = 0;
    if (version52) {
        merchLevel = SharedNumber(*pProduct, 15104);
        // The opposite shift to the bulk copy: 3 becomes 13, while 11 to 20 stay. The result is
        // never 0 for levels 1 to 20, so the merchandise tree's fields are among the sources.
        if (merchLevel < 11 || merchLevel > 20)
            merchLevel += 10;
    }
    const CObList& pairs = SharedFieldPairs(static_cast<int>(merchLevel));
    if (pairs.IsEmpty())
        return;
    CLorvantiDb* pDb = CModelServices::FromApp() ? CModelServices::FromApp()->GetLorvantiDb() : nullptr;
    std::unique_ptr<CProductList> pList;
    // From version 5.2 the values are read from the cell passed in, and neither database nor list
    // is needed. Before that the source is the first SKU row of the product id.
    const CCubeCell* pSource = pProduct;
    if (!version52) {
        if (!pDb)
            return;
        pList = std::make_unique<CProductList>(pDb);
        pSource = OpenSkuList(*pList, subAssortmentId, productId) && pList->GoTop() ? pList->GetCurrentCell() : nullptr;
        // Without a matching row the item is left as the caller made it, with no status added.
        if (!pSource)
            return;
    }
    // The source may be the list's current cell, so the list is closed only after the copy. Status
    // 2 is written only if a pair targets the status field; the bulk copy adds its status in
    // either case.
    CopyPairs(*pSource, pairs, request, item, 2);
    if (pList)
        pList->Close();
}
