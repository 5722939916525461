// The sub-assortment grid's rows in plan mode: the plan rows of the definition, the tree nodes
// they name, the master products (by product id, or by placeholder key above the SKU level),
// the placed product rows of the planogram location, and the rows built from them; then the
// display plane, filtered by the level's filter evaluated on the rows in memory and sorted.
#include "dbviews/AssortmentGridViews.h"

#include "dbviews/DatabaseDoc.h"
#include "shell/RivletApp.h"
#include "shell/RowSaving.h"
#include "shell/DbWinApp.h"

#include "AssortmentCell.h"
#include "CellCursor.h"
#include "CellStates.h"
#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "ExprEvalError.h"
#include "FilterExp.h"
#include "FldList.h"
#include "ModelServices.h"
#include "ProductList.h"
#include "Request.h"
#include "SharedFieldPairs.h"
#include "SqlEvaluator.h"
#include "ViewCfg.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "MapSharedAttribute.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include "GridCfg.h"
#include "SortDef.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "IdGen.h"
#include "LorvantiDb.h"
#include "TSAccess.h"

#include "afxdb.h"

#include "afxwin.h"

#include <set>

namespace {

const WORD kSaPlacementKey = 2001;     // the product row's key (its product-location record)
const WORD kSaPlacedProduct = 2006;    // the product row's product id
const WORD kSaMasterProduct = 1001;    // the master product's id
const WORD kSaPlaceholderKey = 1030;   // the master product's placeholder key ("M5-123")
const WORD kSaMatchFlag = 22096;       // the layout product's match with the sub-assortment
const WORD kSaRowSubAssortment = 22095;
const WORD kSaRowPlanogram = 2015;
const WORD kSaRowCurrent = 2029;
const WORD kSaProductGroupKey = 32001;  // the product row's group (its merchandise key)
const WORD kSaSkuProductGroup = 28045;  // the sub-assortment SKU's product group
const WORD kSaPogNameField = 2705;
const DWORD kSaMasterEntity = ENTITY_MASTER;
const char* const kSaApplyCommand = "Apply Assortment";
const char* const kSaCopyCommand = "Copy Assortment Attributes";

// True only for a nonzero field id whose value is present, not null and convertible to a number.
// Callers preset the variable to 0, and some go by that 0 instead of the result.
bool SaReadNumber(const CCubeCell& cell, WORD field, long& value)
{
    CDV v(DV_LONG, FMT_GENERAL);
    return field && cell.GetValue(field, &v) && !v.IsNull() && v.GetNum(&value);
}

// A field id of 0, a missing value and a null all come back as empty text, so a caller cannot tell
// them apart.
CString SaReadText(const CCubeCell& cell, WORD field)
{
    CDV v;
    CString text;
    if (field && cell.GetValue(field, &v) && !v.IsNull())
        v.GetString(text);
    return text;
}

// A number into a new row's application field of level 10 (or map field, 1000 and more).
void SaSetNumber(CData& row, int app, DWORD entity, long number)
{
    const WORD field = CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_PRODUCT, entity);
    // A field without a mapping is passed over silently; the row is then built without that value.
    if (!field)
        return;
    CDV value(DV_LONG, FMT_GENERAL);
    value.SetNum(number);
    CDV previous;
    row.SetValue(field, &value, &previous, 0);
}

void SaSetText(CData& row, WORD field, const CString& text)
{
    if (!field)
        return;
    CDV value(DV_TEXT);
    value.SetString(text);
    CDV previous;
    row.SetValue(field, &value, &previous, 0);
}

// Like SaDatabase below, gives null when the running application is not a CDbWinApp; the callers
// check for it.
CCubeDoc* SaGlobalDocument()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    return pApp ? pApp->GetGlobalDocument() : nullptr;
}

CLorvantiDb* SaDatabase()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    return pApp ? pApp->GetLorvantiDb() : nullptr;
}

// The layout product flag field (application field 439 of the product-location rows).
WORD SaFlagField()
{
    const WORD field = CFieldIdConv::AppField2MapField(439, HL_PRODUCT, ENTITY_LOCATION);
    // The application field number itself serves as the field id when the mapping has none.
    return field ? field : 439;
}

// Every level-10 descendant of the cell, depth first.
void SaCollectLevel10(const CCubeCell* pCell, std::vector<const CCubeCell*>& out)
{
    if (!pCell)
        return;
    POSITION pos = nullptr;
    for (const CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos)) {
        const auto* pChild = dynamic_cast<const CCubeCell*>(p);
        if (!pChild)
            continue;
        if (pChild->GetHierarchyLevel() == HL_PRODUCT)
            out.push_back(pChild);
        // Goes on below level-10 cells as well, so products nested in other products are
        // collected, each parent before its descendants.
        SaCollectLevel10(pChild, out);
    }
}

// The planogram location's cell in the open layout; null when the layout does not hold it.
const CCubeCell* SaLayoutLocation(long planogramId)
{
    CCubeDoc* pDoc = SaGlobalDocument();
    if (!pDoc || planogramId == 0)
        return nullptr;
    CString key;
    key.Format("%ld", planogramId);
    return pDoc->GetCell(HL_SECTION, ENTITY_LOCATION, key, 0);
}

// Opens (or opens again) a product list of a level under a filter, with one configured field
// and an optional ascending sort.
bool SaOpenList(CProductList*& pList, HL_TYPE level, CFilterExp& filter, WORD configField, WORD sortField,
                WORD secondField = 0)
{
    // The list object is made on the first call and stays in the caller's pointer; later calls
    // close it and set it up afresh. Without a database the pointer stays null and the result is
    // false.
    if (!pList) {
        CLorvantiDb* pDb = SaDatabase();
        if (!pDb)
            return false;
        pList = new CProductList(pDb);
    }
    pList->Close();
    pList->SetLevel(level);
    pList->SetFilterExp(filter);
    CViewCfg cfg;
    // The second field is added before the configured one, so it comes first in the configuration.
    // Ids of 0 are passed over.
    for (WORD field : {secondField, configField})
        if (field)
            cfg.AddField(field);
    pList->SetConfig(cfg, 0, 0);
    if (sortField)
        pList->SortBy(sortField, 1);
    return pList->Open() != 0;
}

}  // namespace

int CSubAssortmentGridView::TreeLevel() const
{
    const long merch = m_SubAssortDef.MerchLevel;
    // Accepts both forms of the level: 3 becomes 13, 13 stays 13, and 10 becomes 20, the SKU level
    // at which there is no tree to read.
    return merch >= 11 && merch <= 20 ? static_cast<int>(merch) : static_cast<int>(merch + 10);
}

bool CSubAssortmentGridView::LoadPlanCells()
{
    // The rows link the cells about to go.
    ClearRows();
    m_PlanCellMap.clear();
    CFilterExp filter;
    // A condition whose field id is 0 is left out of the filter. The others each go on a field of
    // their own, which together pin down one sub-assortment, location, merchandise level and time.
    auto add = [&](WORD field, const char* format, long value) {
        if (!field)
            return;
        CString text;
        text.Format(format, value);
        filter.AddFieldExpression(field, m_nPlanLevel, text, "");
    };
    add(m_wSubAssortFieldId, " = %ld", m_SubAssortDef.SubAssortmentID);
    add(m_wLocationFieldId, " = %ld", m_SubAssortDef.LocationID);
    add(m_wLocationLevelFieldId, " = %d", m_SubAssortDef.LocationLevel);
    add(m_wMerchLevelFieldId, " = %d", m_SubAssortDef.MerchLevel);
    add(m_wTimeFieldId, " = %ld", m_SubAssortDef.TimeID);
    add(m_wTimeLevelFieldId, " = %d", m_SubAssortDef.TimeLevel);
    if (!m_bVersion61) {
        // The row's own condition is 0 or empty.
        WORD condition = CFieldIdConv::AppField2MapField(993, static_cast<HL_TYPE>(1), ENTITY_PLAN);
        // Used when the mapping knows no field 993 at this level.
        if (!condition)
            condition = 15109;
        CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
        CModelServices* pServices = CModelServices::FromApp();
        const CMapField* pField = pMap && pServices ? pServices->GetMapField(condition) : nullptr;
        CMapTable* pTable = nullptr;
        // The expression is attached to the field, which covers the " = 0" half. The IS NULL half
        // has to name table and column itself, so the condition is added only when the schema
        // supplies both.
        if (pField && pMap->GetTable(pField->GetTable(), pTable) && pTable)
            filter.AddFieldExpression(condition, static_cast<HL_TYPE>(1),
                                      " = 0 OR " + pTable->GetStoredName() + "." + pField->GetField() + " IS NULL", "");
    }
    const WORD shown = m_bVersion61 ? m_wSubAssortFieldId : WORD(15101);
    // A list that does not open counts as a plan without rows: m_PlanCellMap was emptied above,
    // and LoadTreeMasterCells then empties the tree nodes too and succeeds.
    if (!SaOpenList(m_pPlanList, m_nPlanLevel, filter, shown, m_bVersion61 ? WORD(0) : WORD(15101)))
        return TreeLevel() < 20 ? LoadTreeMasterCells() : true;
    if (m_pPlanList->GoTop()) {
        do {
            const CCubeCell* pRow = m_pPlanList->GetCellOfEntity(ENTITY_PLAN);
            if (!pRow)
                pRow = m_pPlanList->GetCurrentCell();
            long merch = 0;
            // In this do-while loop, continue still runs GoNext, so a row without a merchandise id
            // is passed over and the loop moves on.
            if (!pRow || !SaReadNumber(*pRow, m_wMerchIdFieldId, merch) || merch == 0)
                continue;
            // The map owns a copy, independent of the list that the next load closes. The
            // merchandise id is the key, so a second row with the same id replaces the first.
            m_PlanCellMap[merch].reset(pRow->MakeCopy(0, 1));
        } while (m_pPlanList->GoNext());
    }
    return TreeLevel() < 20 ? LoadTreeMasterCells() : true;
}

bool CSubAssortmentGridView::LoadTreeMasterCells()
{
    m_TreeCellMap.clear();
    // No plan rows: no tree nodes are needed, and both are empty.
    if (m_PlanCellMap.empty())
        return true;
    CString ids = "IN (";
    int treeLevel = 0;
    bool first = true;
    for (const auto& [merch, pRow] : m_PlanCellMap) {
        if (merch == 0)
            continue;
        // The tree level comes from the first plan row, in either form: 4 gives 14 and 14 stays
        // 14. A row without a readable level leaves 0 + 10 = 10, which the range test below
        // replaces with TreeLevel().
        if (first) {
            long level = 0;
            SaReadNumber(*pRow, m_wMerchLevelFieldId, level);
            treeLevel = level >= 11 && level <= 20 ? static_cast<int>(level) : static_cast<int>(level + 10);
        }
        CString id;
        id.Format("%ld", merch);
        // Ids 5 and 9 give "IN (5,9)"; the map's keys are distinct, so no id is listed twice.
        ids += (first ? "" : ",") + id;
        first = false;
    }
    ids += ")";
    if (treeLevel < 11 || treeLevel > 20)
        treeLevel = TreeLevel();
    const HL_TYPE level = static_cast<HL_TYPE>(treeLevel);
    // The first tree level is keyed by its member field 200, the levels above it by the tree id
    // 202. The chosen field serves as filter, configured column and map key alike, so these must
    // change together.
    const WORD key = treeLevel == 11 ? CFieldIdConv::AppField2MapField(200, level, ENTITY_TREE_NODE)
                                     : CFieldIdConv::AppField2MapField(202, level, ENTITY_MERCH_TREE);
    if (key) {
        CFilterExp filter;
        filter.AddFieldExpression(key, level, ids, "");
        // Above the first level the node's member (its name) is shown with it.
        const WORD member = treeLevel == 11 ? WORD(0) : CFieldIdConv::AppField2MapField(200, level, ENTITY_TREE_NODE);
        if (SaOpenList(m_pTreeList, level, filter, key, 0, member) && m_pTreeList->GoTop()) {
            do {
                const CCubeCell* pRow = m_pTreeList->GetCurrentCell();
                long id = 0;
                if (pRow && SaReadNumber(*pRow, key, id))
                    m_TreeCellMap[id].reset(pRow->MakeCopy(0, 1));
            } while (m_pTreeList->GoNext());
        }
    }
    // The nodes were selected by the plan rows' ids, so equal sizes mean that every plan row has
    // its node. An unmapped key field or a list that does not open leaves no nodes, and this
    // message appears as well. The false result makes LoadAll leave out the master products.
    if (m_TreeCellMap.size() != m_PlanCellMap.size()) {
        AfxMessageBox(CString("Cannot open plan because referenced merchandise is missing from ctree table.\n") +
                          "See System Administrator for help.",
                      MB_OK | MB_ICONEXCLAMATION, 0xCEF6001B);
        return false;
    }
    return true;
}

void CSubAssortmentGridView::LoadMasterCells()
{
    // The pointers returned belong to m_PlanCellMap and stay valid through the insert and the
    // second read, as neither changes that map.
    std::vector<const CCubeCell*> missing = ReadMasterCells();
    m_lUnmatchedPlanRows = static_cast<long>(missing.size());
    if (missing.empty())
        return;
    // One pass: the rows written, the master products are read once more; what is still
    // missing then is reported, never written again.
    const bool written = TreeLevel() == 20 ? InsertMerchData(missing) : InsertMasterData(missing);
    // The count from the first read stands when nothing was written. The insert methods show their
    // own message when the user lacks the right or no product can be completed.
    if (!written)
        return;
    missing = ReadMasterCells();
    m_lUnmatchedPlanRows = static_cast<long>(missing.size());
    if (!missing.empty())
        ReportUnmatched(static_cast<long>(missing.size()), false);
}

std::vector<const CCubeCell*> CSubAssortmentGridView::ReadMasterCells()
{
    // The grid's rows link the master cells, so they must go before the map that owns those cells
    // is emptied.
    ClearRows();
    m_MasterCellMap.clear();
    m_lastMasterConditions.clear();
    const int treeLevel = TreeLevel();
    const bool skuLevel = treeLevel == 20;
    std::map<CString, const CCubeCell*> planByKey;
    std::vector<CString> keys;
    // Builds the key by which a master product is recognised. At the SKU level, merchandise 4711
    // gives "4711", the product id; with merchandise level 5, id 123 gives "M5-123", the
    // placeholder key. InsertMasterData writes the same format, and the two must stay alike or an
    // inserted product would still count as missing.
    for (const auto& [merch, pRow] : m_PlanCellMap) {
        CString key;
        if (skuLevel)
            key.Format("%ld", merch);
        else
            key.Format("M%d-%ld", static_cast<int>(m_SubAssortDef.MerchLevel), merch);
        planByKey[key] = pRow.get();
        keys.push_back(key);
    }
    // With no plan rows the list holds a single "0". An empty "IN ()" would not be valid SQL, and
    // leaving the condition out would read the whole master.
    if (keys.empty())
        keys.push_back("0");
    // For database type 0 at most 1000 keys a list; the lists on one field are OR-ed.
    const bool chunked = CLorvantiDb::m_DatabaseType == 0;
    const WORD field = skuLevel ? kSaMasterProduct : kSaPlaceholderKey;
    CFilterExp filter;
    CString list = "IN (";
    // Ends the current list and starts the next. The last comma becomes a blank, so "IN (1,2," is
    // stored as "IN (1,2 )"; the text is also kept in m_lastMasterConditions.
    auto close = [&]() {
        if (list.Right(1) == ",")
            list = list.Left(list.GetLength() - 1) + " ";
        list += ")";
        filter.AddFieldExpression(field, HL_PRODUCT, list, "");
        m_lastMasterConditions.push_back(list);
        list = "IN (";
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        list += skuLevel ? keys[i] + "," : "'" + keys[i] + "',";
        // With 2500 keys the lists close after 1000 and 2000, and the call after the loop takes
        // the last 500. With exactly 1000 the last test is false, so the list is closed once,
        // after the loop, and no empty one follows.
        if (chunked && (i + 1) % 1000 == 0 && i + 1 < keys.size())
            close();
    }
    close();
    std::vector<const CCubeCell*> missing;
    // An unopened list reports nothing missing, so a failed read does not lead LoadMasterCells to
    // insert products that may well exist.
    if (!SaOpenList(m_pMasterList, HL_PRODUCT, filter, kSaMasterProduct, kSaMasterProduct))
        return missing;
    std::set<CString> found;
    const WORD masterKind = CFieldIdConv::AppField2MapField(926, HL_PRODUCT, kSaMasterEntity);
    const WORD merchKind = CFieldIdConv::AppField2MapField(926, HL_PRODUCT, ENTITY_PRODUCT_MERCH);
    if (m_pMasterList->GoTop()) {
        do {
            const CCubeCell* pRow = m_pMasterList->GetCellOfEntity(kSaMasterEntity);
            if (!pRow)
                pRow = m_pMasterList->GetCurrentCell();
            long id = 0;
            if (!pRow || !SaReadNumber(*pRow, kSaMasterProduct, id))
                continue;
            long a = 0, b = 0;
            // A master without a kind, or with 0, counts as 1 at the SKU level and as 6 above it,
            // the value InsertMasterData gives its placeholders.
            if (!SaReadNumber(*pRow, masterKind, a) || a == 0)
                a = skuLevel ? 1 : 6;
            // A product whose merchandise kind differs from its master's is not the plan's.
            if (merchKind && SaReadNumber(*pRow, merchKind, b) && b != a)
                continue;
            m_MasterCellMap[id].reset(pRow->MakeCopy(0, 1));
            // The found keys take the same form as those of planByKey, so the comparison below
            // works on equal texts at either level.
            if (skuLevel) {
                CString key;
                key.Format("%ld", id);
                found.insert(key);
            } else {
                found.insert(SaReadText(*pRow, kSaPlaceholderKey));
            }
        } while (m_pMasterList->GoNext());
    }
    for (const auto& [key, pRow] : planByKey)
        if (!found.count(key))
            missing.push_back(pRow);
    return missing;
}

void CSubAssortmentGridView::ReportUnmatched(long count, bool refused)
{
    CString text;
    if (refused)
        text.Format("%ld products of the plan are not in the product master, and you may not add products to it.\n"
                    "The grid does not show them.",
                    count);
    else
        text.Format("%ld products of the plan are not in the product master.\nThe grid does not show them.", count);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

bool CSubAssortmentGridView::MayAddMasterRecords()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    // A result of 0 counts as permission here. An application that is not a CRivletApp gets none,
    // so nothing is written.
    return pApp && pApp->GetModuleRights(HL_PRODUCT, CTSAccess::RIGHT_EDIT) == 0;
}

void CSubAssortmentGridView::GetMasterMerchLkup(const std::vector<const CCubeCell*>& planRows)
{
    m_MerchLkupMap.clear();
    CLorvantiDb* pDb = SaDatabase();
    CString ids;
    for (const CCubeCell* pRow : planRows) {
        long merch = 0;
        // Each id is followed by a comma, so ids 5 and 9 give "5,9,", and the statement below cuts
        // the last comma off. Rows without an id add nothing; if no id is left, no query is run
        // and the map stays empty.
        if (SaReadNumber(*pRow, m_wMerchIdFieldId, merch) && merch != 0) {
            CString id;
            id.Format("%ld,", merch);
            ids += id;
        }
    }
    if (!pDb || ids.IsEmpty())
        return;
    // Numbers the program formatted, no user text.
    const CString sql = "select lv10mast_id, merch_lkup from tsydata.lv10mast where lv10mast_id IN (" +
                        ids.Left(ids.GetLength() - 1) + " )";
    CRecordset rs(pDb);
    try {
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString id, kind;
            rs.GetFieldValue(static_cast<short>(0), id);
            rs.GetFieldValue(static_cast<short>(1), kind);
            // An entry tells two things: that the product exists in the master at all, which
            // InsertMerchData tests, and its kind. A kind that is no number is stored as 0, and
            // InsertMerchData writes 1 in its place.
            m_MerchLkupMap[std::atol(id)] = std::atol(kind);
        }
        rs.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        if (rs.IsOpen())
            rs.Close();
    }
}

bool CSubAssortmentGridView::InsertMerchData(const std::vector<const CCubeCell*>& planRows)
{
    CLorvantiDb* pDb = SaDatabase();
    if (planRows.empty() || !pDb)
        return false;
    GetMasterMerchLkup(planRows);
    // Only a product of the master can get its merchandise row; the others stay missing.
    std::vector<long> products;
    for (const CCubeCell* pRow : planRows) {
        long merch = 0;
        if (SaReadNumber(*pRow, m_wMerchIdFieldId, merch) && m_MerchLkupMap.count(merch))
            products.push_back(merch);
    }
    if (products.empty()) {
        ReportUnmatched(static_cast<long>(planRows.size()), false);
        return false;
    }
    // The right is asked for after the products are known, so a user without it gets the refusal
    // message only when there would have been something to add.
    if (!MayAddMasterRecords()) {
        ReportUnmatched(static_cast<long>(planRows.size()), true);
        return false;
    }
    // Declared before the rows made from it, so it is destroyed after them.
    CDataDef def(pDb, HL_PRODUCT, ENTITY_PRODUCT_MERCH);
    std::vector<std::unique_ptr<CData>> rows;
    for (long product : products) {
        rows.emplace_back(def.NewData());
        CData& row = *rows.back();
        row.AddDefaultMapfileValues();
        const long kind = m_MerchLkupMap[product];
        SaSetNumber(row, 455, ENTITY_PRODUCT_MERCH, product);
        SaSetNumber(row, 926, ENTITY_PRODUCT_MERCH, kind ? kind : 1);
    }
    CIdGen ids(pDb);
    // The merchandise row's own id is set through the function handed to the save, while the
    // product id and the kind were set in the loop above.
    return SaveAddedRowsInTransaction(pDb, rows, [&](CData& row) {
        SaSetNumber(row, 454, ENTITY_PRODUCT_MERCH, std::atol(ids.GetNextId(10, 13)));
    });
}

long CSubAssortmentGridView::GetLv10CatId(const CCubeCell* pTreeNode, CDataDef& def,
                                          std::vector<std::unique_ptr<CData>>& rows)
{
    CLorvantiDb* pDb = SaDatabase();
    if (!pTreeNode || !pDb)
        return 0;
    const int merchLevel = static_cast<int>(m_SubAssortDef.MerchLevel);
    const auto level = static_cast<HL_TYPE>(merchLevel + 10);
    // The node's path: the level-1 member (203), the ancestors' tree ids (204 on), the node's
    // own (202); the category row names them in its fields 440 on, the deeper ones empty.
    struct Step {
        WORD category;
        long node;
    };
    std::vector<Step> path;
    // With merchLevel 3, step 1 reads field 203, step 2 reads 204 and step 3, the node itself,
    // reads 202; steps 4 to 9 keep node 0. Their category fields are 440 to 448. At merchLevel 1
    // the single step reads 203, because that test comes first.
    for (int i = 1; i <= 9; ++i) {
        const WORD category = CFieldIdConv::AppField2MapField(static_cast<WORD>(439 + i), HL_PRODUCT, ENTITY_MARKETING);
        if (!category)
            continue;
        long node = 0;
        if (i <= merchLevel) {
            const int app = i == 1 ? 203 : (i == merchLevel ? 202 : 202 + i);
            const WORD tree = CFieldIdConv::AppField2MapField(static_cast<WORD>(app), level, ENTITY_MERCH_TREE);
            if (!tree)
                continue;
            SaReadNumber(*pTreeNode, tree, node);
        }
        path.push_back({category, node});
    }
    CCellCursor cursor(pDb, HL_SECTION, 0);
    cursor.SetSQLFields(&def, 0, 0, 0);
    // Every step becomes a condition, the empty ones too. Without IS NULL on the deeper fields,
    // the search could also find a category that lies further down the same path.
    for (const Step& step : path) {
        CString condition;
        if (step.node)
            condition.Format("= %ld", step.node);
        else
            condition = "IS NULL";
        cursor.AddWhere(step.category, condition, 1, 0, 0, 0);
    }
    const WORD idField = CFieldIdConv::AppField2MapField(958, HL_PRODUCT, ENTITY_MARKETING);
    try {
        cursor.Open(CLorvantiDb::m_CursorType);
        cursor.SaveSQL();
        // A category with exactly this path exists already: its id is returned and rows is left
        // untouched.
        if (!cursor.IsEOF()) {
            std::unique_ptr<CData> found(def.NewData());
            cursor.FillData(found.get());
            cursor.Close();
            CDV id;
            long value = 0;
            found->GetValue(idField, &id);
            id.GetNum(&value);
            return value;
        }
        cursor.Close();
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        cursor.SaveSQL();
        e->Delete();
        if (cursor.IsOpen())
            cursor.Close();
        return 0;
    }
    // A new category row of the path, saved with the placeholder products.
    rows.emplace_back(def.NewData());
    CData& row = *rows.back();
    row.AddDefaultMapfileValues();
    for (const Step& step : path) {
        // Steps without a node get no value here, in keeping with the IS NULL by which the search
        // above looks for them.
        if (!step.node)
            continue;
        CDV value(DV_LONG, FMT_GENERAL);
        value.SetNum(step.node);
        CDV previous;
        row.SetValue(step.category, &value, &previous, 0);
    }
    // The id is drawn now and returned before the row is saved, because the placeholder product
    // has to carry it. Row and product are saved together by InsertMasterData.
    const long id = std::atol(CIdGen(pDb).GetNextId(10, 4));
    SaSetNumber(row, 958, ENTITY_MARKETING, id);
    return id;
}

bool CSubAssortmentGridView::InsertMasterData(const std::vector<const CCubeCell*>& planRows)
{
    CLorvantiDb* pDb = SaDatabase();
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    if (planRows.empty() || !pDb || !pMap)
        return false;
    if (!MayAddMasterRecords()) {
        ReportUnmatched(static_cast<long>(planRows.size()), true);
        return false;
    }
    const int merchLevel = static_cast<int>(m_SubAssortDef.MerchLevel);
    const auto level = static_cast<HL_TYPE>(merchLevel + 10);
    const DWORD treeEntity = merchLevel == 1 ? ENTITY_TREE_NODE : ENTITY_MERCH_TREE;
    // The pairs depend on the merchandise level and the schema. They are worked out on the first
    // insert and kept for later ones; RemoveHead passes each object from the plain list to the
    // owning vector.
    if (m_SharedAttributes.empty()) {
        CObList sources, targets, pairs;
        pMap->GetPlaneFields(level, ENTITY_MERCH_TREE | ENTITY_TREE_NODE, sources);
        pMap->GetPlaneFields(HL_PRODUCT, ENTITY_MASTER, targets);
        AppendSharedFieldPairs(*pMap, sources, targets, pairs);
        while (!pairs.IsEmpty())
            m_SharedAttributes.emplace_back(pairs.RemoveHead());
    }
    // The definitions stand before the row vectors, so they are destroyed after the rows made from
    // them.
    CDataDef productDef(pDb, HL_PRODUCT, ENTITY_MASTER);
    CDataDef merchDef(pDb, HL_PRODUCT, ENTITY_PRODUCT_MERCH);
    // New category rows keep their definition until they are saved below.
    CDataDef categoryDef(pDb, HL_PRODUCT, ENTITY_MARKETING);
    std::vector<std::unique_ptr<CData>> categories, rows;
    CIdGen ids(pDb);
    try {
        for (const CCubeCell* pPlanRow : planRows) {
            long merch = 0;
            SaReadNumber(*pPlanRow, m_wMerchIdFieldId, merch);
            // A placeholder takes its name, path and attributes from the tree node. A plan row
            // without one is skipped and turns up as missing again in the next read.
            auto node = m_TreeCellMap.find(merch);
            if (merch == 0 || node == m_TreeCellMap.end())
                continue;
            const CCubeCell& tree = *node->second;
            rows.emplace_back(productDef.NewData());
            CData& product = *rows.back();
            product.AddDefaultMapfileValues();
            // Drawn at once, not at the save, because the product row (field 3) and its
            // merchandise row (field 455) must carry the same id.
            const long productId = std::atol(ids.GetNextId(10, 1));
            SaSetNumber(product, 3, ENTITY_MASTER, productId);
            CString key;
            key.Format("M%d-%ld", merchLevel, merch);
            SaSetText(product, kSaPlaceholderKey, key);
            SaSetText(product, CFieldIdConv::AppField2MapField(438, HL_PRODUCT, ENTITY_MASTER), "");
            SaSetText(product, CFieldIdConv::AppField2MapField(903, HL_PRODUCT, ENTITY_MASTER), "V");
            SaSetNumber(product, 980, ENTITY_MASTER, GetLv10CatId(&tree, categoryDef, categories));
            // Master and merchandise row both get 6 in field 926. ReadMasterCells passes over a
            // product whose two kinds differ, so the values must be changed together.
            SaSetNumber(product, 926, ENTITY_MASTER, 6);
            const int k = merchLevel;
            long value = 0;
            // The field ids move by 100 with each level: at level 3 this reads 9323 and the next
            // test 9324.
            if (SaReadNumber(tree, static_cast<WORD>(9023 + 100 * k), value))
                SaSetNumber(product, 912, ENTITY_MASTER, value);
            if (SaReadNumber(tree, static_cast<WORD>(9024 + 100 * k), value))
                SaSetNumber(product, 910, ENTITY_MASTER, value);
            // The node's ancestors and the node itself, as the product's merchandise.
            for (int i = 1; i < k; ++i)
                if (SaReadNumber(tree, CFieldIdConv::AppField2MapField(static_cast<WORD>(202 + i), level, treeEntity), value))
                    SaSetNumber(product, 202 + i, ENTITY_MASTER, value);
            SaSetNumber(product, 202 + k, ENTITY_MASTER, merch);
            SaSetText(product, CFieldIdConv::AppField2MapField(29, HL_PRODUCT, ENTITY_MASTER),
                      SaReadText(tree, CFieldIdConv::AppField2MapField(201, level, ENTITY_TREE_NODE)));
            // Runs after the fixed fields, so a shared pair that targets one of them replaces its
            // value. Null values of the node are left out and overwrite nothing.
            for (const auto& pObject : m_SharedAttributes) {
                const auto* pPair = static_cast<const CMapSharedAttribute*>(pObject.get());
                CDV shared, previous;
                if (tree.GetValue(pPair->GetSourceField(), &shared) && !shared.IsNull())
                    product.SetValue(pPair->GetTargetField(), &shared, &previous, 0);
            }
            rows.emplace_back(merchDef.NewData());
            CData& merchRow = *rows.back();
            merchRow.AddDefaultMapfileValues();
            SaSetNumber(merchRow, 454, ENTITY_PRODUCT_MERCH, std::atol(ids.GetNextId(10, 13)));
            SaSetNumber(merchRow, 455, ENTITY_PRODUCT_MERCH, productId);
            SaSetNumber(merchRow, 926, ENTITY_PRODUCT_MERCH, 6);
        }
    } catch (CDBException* e) {
        // Nothing has been saved at this point, as the save is the last step. The rows gathered so
        // far are freed with their vectors.
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        return false;
    }
    // None of the plan rows had a tree node, so there is nothing to save and a second read would
    // find nothing new.
    if (rows.empty())
        return false;
    // The categories first: the products name them.
    for (auto& pRow : rows)
        categories.push_back(std::move(pRow));
    // The vector now holds the new categories, then each product followed by its merchandise row,
    // all for one transaction.
    return SaveAddedRowsInTransaction(pDb, categories);
}

void CSubAssortmentGridView::LoadProductCells()
{
    // The rows linking the product rows let them go first.
    UnlinkListRows();
    m_ExtraCopies.clear();
    ClearRows();
    m_ProductGroupMap.clear();
    m_ProductCellMap.clear();
    m_OwnedProductCells.clear();
    m_bLayoutCells = FALSE;
    // Plan mode: the products of the master products; list mode: every row of the location.
    auto wanted = [&](const CCubeCell& row) {
        long product = 0;
        return !m_bPlanMode ||
               (SaReadNumber(row, kSaPlacedProduct, product) && m_MasterCellMap.count(product) != 0);
    };
    // The copy is owned by m_OwnedProductCells; m_ProductCellMap and m_ProductGroupMap hold bare
    // pointers to it. That is why the maps are emptied before the owner at the top of this method.
    // Rows without a placement key are dropped.
    auto keep = [&](const CCubeCell& row) {
        long key = 0;
        if (!SaReadNumber(row, kSaPlacementKey, key))
            return;
        // A copy: the layout's cell may go with its window while the grid stays open.
        m_OwnedProductCells.emplace_back(row.MakeCopy(0, 1));
        CCubeCell* pCopy = m_OwnedProductCells.back().get();
        m_ProductCellMap[key] = pCopy;
        long group = 0;
        // The groups serve only list mode, where BuildListRows matches placed rows to SKUs by
        // them. One group can collect several placed rows.
        if (!m_bPlanMode && SaReadNumber(row, kSaProductGroupKey, group))
            m_ProductGroupMap[group].push_back(pCopy);
    };
    // A layout that holds the location takes precedence over the database. The method returns at
    // the end of this block even when no product qualified, so the query below runs only when the
    // location is not open.
    if (const CCubeCell* pLocation = SaLayoutLocation(m_SubAssortDef.PlanogramLocationID)) {
        m_bLayoutCells = TRUE;
        std::vector<const CCubeCell*> products;
        SaCollectLevel10(pLocation, products);
        const WORD flag = SaFlagField();
        for (const CCubeCell* pProduct : products) {
            // Products without the layout product flag, or with 0 in it, are left out in both
            // modes.
            long set = 0, assortment = 0;
            if (!SaReadNumber(*pProduct, flag, set) || set == 0)
                continue;
            // List mode: the layout's rows of this sub-assortment.
            if (!m_bPlanMode && (!SaReadNumber(*pProduct, kSaRowSubAssortment, assortment) ||
                                 assortment != m_SubAssortDef.SubAssortmentID))
                continue;
            if (wanted(*pProduct))
                keep(*pProduct);
        }
        return;
    }
    CFilterExp filter;
    CString text;
    text.Format(" = %ld", m_SubAssortDef.SubAssortmentID);
    filter.AddFieldExpression(kSaRowSubAssortment, HL_PRODUCT, text, "");
    text.Format(" = %ld", m_SubAssortDef.PlanogramLocationID);
    filter.AddFieldExpression(kSaRowPlanogram, HL_PRODUCT, text, "");
    filter.AddFieldExpression(kSaRowCurrent, HL_PRODUCT, " = 1", "");
    if (!SaOpenList(m_pProductList, HL_PRODUCT, filter, kSaPlacementKey, kSaPlacementKey) || !m_pProductList->GoTop()) {
        return;
    }
    do {
        // The product-location row's cell, which the rows link as their placed row.
        const CCubeCell* pRow = m_pProductList->GetCellOfEntity(ENTITY_LOCATION);
        // There is no fallback to the current cell here: a record without its product-location
        // cell is skipped, because the grid row needs that very cell for its link.
        if (pRow && wanted(*pRow))
            keep(*pRow);
    } while (m_pProductList->GoNext());
}

void CSubAssortmentGridView::ClearRows()
{
    // The planes hold bare pointers to the rows, so they are emptied before the rows are freed.
    m_ViewPlane.RemoveAll();
    m_AssortmentPlane.RemoveAll();
    // The cells a row links to forget it before it goes (they outlive it).
    for (auto& pRow : m_AssortmentRows) {
        POSITION pos = nullptr;
        for (CCubeCell* pLinked = pRow->GetFirstSingleLink(pos); pLinked; pLinked = pRow->GetNextSingleLink(pos))
            pLinked->ClearLink(pRow.get());
        // Then its own links and rows (a row made here is no copy, so it would keep them).
        pRow->ClearLinks();
        pRow->DeleteData();
    }
    m_AssortmentRows.clear();
}

void CSubAssortmentGridView::UnlinkListRows()
{
    // In plan mode the links start from the rows in m_AssortmentRows, and ClearRows undoes them.
    // In list mode the master cells and their copies are the rows themselves and have to be
    // unlinked one by one.
    if (m_bPlanMode)
        return;
    auto unlink = [](CCubeCell& row) {
        CCubeCell* pPlaced = row.GetSingleLink(ENTITY_LOCATION);
        // The test against the row itself allows for GetSingleLink handing back the cell it was
        // asked on; a cell must not be unlinked from itself.
        if (pPlaced && pPlaced != &row)
            row.ClearLink(pPlaced);
    };
    for (auto& pCopy : m_ExtraCopies)
        unlink(*pCopy);
    for (auto& [key, pMaster] : m_MasterCellMap)
        unlink(*pMaster);
}

void CSubAssortmentGridView::CopyDocumentRows()
{
    UnlinkListRows();
    m_ExtraCopies.clear();
    ClearRows();
    // No rows selected leaves none of the previous ones shown.
    m_MasterCellMap.clear();
    CDatabaseDoc* pDoc = GetDocument();
    const long count = pDoc ? pDoc->GetCount() : 0;
    if (count <= 0 || !pDoc->GoTop())
        return;
    // Keys count down while the document is read forwards: three records get 2, 1 and 0.
    // BuildListRows walks the map from its highest key and so restores the document's order. These
    // keys are positions, not product ids as in plan mode.
    long key = count - 1;
    do {
        if (const CCubeCell* pRow = pDoc->GetCurrentCell())
            m_MasterCellMap[key--].reset(pRow->MakeCopy(0, 1));
    } while (key >= 0 && pDoc->GoNext());
}

void CSubAssortmentGridView::BuildListRows()
{
    UnlinkListRows();
    m_ExtraCopies.clear();
    ClearRows();
    // The document's order: the first row has the highest key.
    for (auto it = m_MasterCellMap.rbegin(); it != m_MasterCellMap.rend(); ++it) {
        CCubeCell& master = *it->second;
        m_AssortmentPlane.AddCell(&master);
        long group = 0;
        // The master was added to the plane before this test, so a SKU without a group or without
        // placed rows still appears as one row, with no placed row linked.
        if (!SaReadNumber(master, kSaSkuProductGroup, group))
            continue;
        auto rows = m_ProductGroupMap.find(group);
        if (rows == m_ProductGroupMap.end() || rows->second.empty())
            continue;
        // One row a placed copy: copies of the master product for the second and later.
        for (size_t i = 1; i < rows->second.size(); ++i) {
            m_ExtraCopies.emplace_back(master.MakeCopy(0, 1));
            CCubeCell* pCopy = m_ExtraCopies.back().get();
            pCopy->UpdateLinkTo(rows->second[i], 0, 1);
            m_AssortmentPlane.AddCell(pCopy);
        }
        master.UpdateLinkTo(rows->second[0], 0, 1);
    }
}

void CSubAssortmentGridView::BuildProductMap()
{
    if (!m_bPlanMode) {
        BuildListRows();
        return;
    }
    ClearRows();
    const int treeLevel = TreeLevel();
    CString prefix;
    prefix.Format("M%d-", static_cast<int>(m_SubAssortDef.MerchLevel));
    std::map<long, CCubeCell*> byProduct;
    // A new row with the master product's data and links, and its plan row and tree node.
    auto makeRow = [&](CCubeCell& master) -> CCubeCell* {
        auto* pRow = new CSubAssPdCell;
        m_AssortmentRows.emplace_back(pRow);
        pRow->CopyData(master);
        pRow->SetCellState(CELL_COPY);
        pRow->UpdateLinkTo(&master, 0, 0);
        for (DWORD entity : {ENTITY_MASTER, ENTITY_MARKETING})
            if (CCubeCell* pLinked = master.GetSingleLink(entity); pLinked && pLinked != &master)
                pRow->UpdateLinkTo(pLinked, 0, 0);
        long merch = 0;
        if (treeLevel == 20) {
            SaReadNumber(master, kSaMasterProduct, merch);
        } else {
            // The prefix "M5-" is cut from "M5-123" to give 123. A key that does not start with
            // this level's prefix leaves merch at 0, and the row then gets neither plan row nor
            // tree node.
            const CString key = SaReadText(master, kSaPlaceholderKey);
            if (key.Find(prefix) == 0)
                merch = std::atol(key.Mid(prefix.GetLength()));
        }
        if (auto it = m_PlanCellMap.find(merch); merch && it != m_PlanCellMap.end())
            pRow->UpdateLinkTo(it->second.get(), 0, 0);
        if (auto it = m_TreeCellMap.find(merch); treeLevel < 20 && merch && it != m_TreeCellMap.end())
            pRow->UpdateLinkTo(it->second.get(), 0, 0);
        m_AssortmentPlane.AddCell(pRow);
        return pRow;
    };
    // Every master product gets a row, placed or not. The first placed row is linked to this one,
    // and the loop below makes further rows for more placements.
    for (auto& [product, pMaster] : m_MasterCellMap)
        byProduct[product] = makeRow(*pMaster);
    for (auto& [key, pProductRow] : m_ProductCellMap) {
        long product = 0;
        if (!SaReadNumber(*pProductRow, kSaPlacedProduct, product))
            continue;
        auto it = byProduct.find(product);
        if (it == byProduct.end())
            continue;
        CCubeCell* pRow = it->second;
        // A master product placed again gets a further row sharing its plan row and tree node.
        if (pRow->GetSingleLink(ENTITY_LOCATION))
            pRow = makeRow(*m_MasterCellMap[product]);
        pRow->UpdateLinkTo(pProductRow, 0, 1);
    }
    if (m_SubAssortDef.ApplyToLayout != 1)
        return;
    // The sub-assortment written once onto the open layout's products of the location; the
    // flag stays until that write happened (the planogram may be opened later).
    const CCubeCell* pLocation = SaLayoutLocation(m_SubAssortDef.PlanogramLocationID);
    CCubeDoc* pDoc = SaGlobalDocument();
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    // The flag is left at 1 on this way out, so the write is tried again the next time the rows
    // are built.
    if (!pLocation || !pDoc || !pMap)
        return;
    CObList pairs;
    CObList sources, targets;
    pMap->GetPlaneFields(m_nPlanLevel, ENTITY_PLAN, sources);
    if (treeLevel < 20)
        pMap->GetPlaneFields(static_cast<HL_TYPE>(treeLevel), ENTITY_MERCH_TREE | ENTITY_TREE_NODE, sources);
    pMap->GetPlaneFields(HL_PRODUCT, ENTITY_LOCATION, targets);
    AppendSharedFieldPairs(*pMap, sources, targets, pairs);
    std::vector<const CCubeCell*> products;
    SaCollectLevel10(pLocation, products);
    // The grid links copies of the placed rows, but a request has to name the layout's own cells.
    // The placement key leads from the one to the other.
    std::map<long, const CCubeCell*> layoutByKey;
    for (const CCubeCell* pProduct : products) {
        long key = 0;
        if (SaReadNumber(*pProduct, kSaPlacementKey, key))
            layoutByKey[key] = pProduct;
    }
    CRequest request(pDoc);
    request.SetRootContainer(pLocation);
    std::set<const CCubeCell*> changed;
    for (POSITION pos = m_AssortmentPlane.GetHeadPosition(); pos;) {
        const CCubeCell* pRow = static_cast<CCubeCell*>(m_AssortmentPlane.GetNext(pos));
        const CCubeCell* pCopy = pRow->GetSingleLink(ENTITY_LOCATION);
        long key = 0;
        if (!pCopy || !SaReadNumber(*pCopy, kSaPlacementKey, key) || !layoutByKey.count(key))
            continue;
        const CCubeCell* pTarget = layoutByKey[key];
        // A layout product takes one change item; a later grid row that leads to the same product
        // is passed over.
        if (!changed.insert(pTarget).second)
            continue;
        const int item = request.AppendChangeItem(pTarget);
        for (POSITION p = pairs.GetHeadPosition(); p;) {
            const auto* pPair = static_cast<const CMapSharedAttribute*>(pairs.GetNext(p));
            // The match flag is set to 1 below on purpose, so a shared value must not be written
            // to it.
            if (pPair->GetTargetField() == kSaMatchFlag)
                continue;
            CDV value;
            if (pRow->GetValue(pPair->GetSourceField(), &value))
                request.SetNewValue(item, pPair->GetTargetField(), &value);
        }
        CDV one(DV_LONG, FMT_GENERAL);
        one.SetNum(1L);
        request.SetNewValue(item, kSaMatchFlag, &one);
    }
    const WORD flag = SaFlagField();
    // What remains are products of the location that carry the layout flag but were not written
    // above; they get 4 in the match field, where the matched ones got 1.
    for (const CCubeCell* pProduct : products) {
        long set = 0;
        if (changed.count(pProduct) || !SaReadNumber(*pProduct, flag, set) || set == 0)
            continue;
        const int item = request.AppendChangeItem(pProduct);
        CDV four(DV_LONG, FMT_GENERAL);
        four.SetNum(4L);
        request.SetNewValue(item, kSaMatchFlag, &four);
    }
    // The list does not own its objects. The early returns above come before the pairs are made,
    // so this is the one place that has to delete them.
    while (!pairs.IsEmpty())
        delete pairs.RemoveHead();
    if (request.GetCount() == 0) {
        m_SubAssortDef.ApplyToLayout = 0;
        return;
    }
    // One command the planner can undo; a refused request keeps the flag for the next load.
    auto* pCommand = new CUserCommand(kSaApplyCommand, pDoc);
    if (pDoc->RequestApply(request, new CUnitCommandItem(kSaApplyCommand, pCommand)))
        m_SubAssortDef.ApplyToLayout = 0;
    // Once in the history the command belongs to the history; otherwise it is still owned here.
    // The same holds for the command in GetMatchedProducts.
    if (!pCommand->IsInHistory())
        delete pCommand;
}

// Copies the attributes of the sub-assortment's SKUs onto the matching placed products of the open
// planogram. Returns the number of products changed, 0 when none matched, and -1 when a document,
// the database, a cell or the request failed.
int CSubAssortmentGridView::GetMatchedProducts(CDatabaseDoc* pDocument, CLayout*)
{
    CLorvantiDb* pDb = SaDatabase();
    CCubeDoc* pGlobal = SaGlobalDocument();
    if (!pDocument || !pDb || !pGlobal)
        return -1;
    // Only the two ids, numbers, enter the statement.
    CString sql, text;
    const long assortment = GetSubAssortmentID(), planogram = GetPlanogramLocationID();
    sql.Format("select tsydata.lv10loc.lv10loc_id, tsydata.lv10loc.lv10mast_id, tsydata.lv10spx_subsku.lv10spx_sku_id, "
               "tsydata.lv10spx_subsku.lv10spx_subsku_id, tsydata.lv10spx_subsku.spx_mast_id, "
               "tsydata.lv10spx_subsku.lv10mast_id from tsydata.lv10spx_subsku, tsydata.lv10loc, tsydata.lv7loc "
               "where tsydata.lv10spx_subsku.spx_mast_id = %ld and tsydata.lv10spx_subsku.lv10mast_id = "
               "tsydata.lv10loc.lv10mast_id and tsydata.lv10spx_subsku.spx_mast_id = tsydata.lv10loc.subassortment_id "
               "and tsydata.lv10loc.lv7loc_id = tsydata.lv7loc.lv7loc_id and tsydata.lv7loc.subassortment_id = %ld",
               assortment, assortment);
    // Without a planogram id the statement covers every planogram location that carries the
    // sub-assortment.
    if (planogram != 0) {
        text.Format(" and tsydata.lv7loc.lv7loc_id = %ld", planogram);
        sql += text;
    }
    struct Match {
        CString placement, subSku;
    };
    std::vector<Match> matches;
    CRecordset rs(pDb);
    try {
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            Match match;
            // Columns 0 and 3 of the select list, the placement's id and the sub-SKU's id, are the
            // two that are used. A change to that list must keep these positions.
            rs.GetFieldValue(static_cast<short>(0), match.placement);
            rs.GetFieldValue(static_cast<short>(3), match.subSku);
            matches.push_back(match);
        }
        rs.Close();
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        if (rs.IsOpen())
            rs.Close();
        return -1;
    }
    // Everything is gathered first; the cells change only through the one request.
    CRequest request(pGlobal);
    std::set<const CCubeCell*> changed;
    for (const Match& match : matches) {
        CString subSku = match.subSku, placement = match.placement;
        subSku.Trim();
        placement.Trim();
        auto* pSku = const_cast<CCubeCell*>(pDocument->GetCell(HL_PRODUCT, 0x20000, subSku, 1));
        const CCubeCell* pPlaced = pGlobal->GetCell(HL_PRODUCT, ENTITY_LOCATION, placement, 0);
        // One unknown cell ends the whole run. The request has not been applied yet, so no product
        // is left half updated.
        if (!pSku || !pPlaced)
            return -1;
        // The join can return a placement more than once; its first match is used and the count
        // returned stays one for each product.
        if (!changed.insert(pPlaced).second)
            continue;
        // The SKU's own values first: they hold over its master assortment row's.
        CObList values;
        CCubeCell::CopySharedAttributes(pSku, ENTITY_LOCATION, HL_PRODUCT, nullptr, values, 0);
        CString masterKey = SaReadText(*pSku, 28003);
        masterKey.Trim();
        if (!masterKey.IsEmpty())
            if (auto* pMaster = const_cast<CCubeCell*>(pDocument->GetCell(HL_PRODUCT, 0x10000, masterKey, 1)))
                CCubeCell::CopySharedAttributes(pMaster, ENTITY_LOCATION, HL_PRODUCT, nullptr, values, 0);
        const int item = request.AppendChangeItem(pPlaced);
        while (!values.IsEmpty()) {
            // Each removed value is freed at the end of its turn, also when it is the match flag
            // that is passed over.
            std::unique_ptr<SharedFieldValue> pValue(static_cast<SharedFieldValue*>(values.RemoveHead()));
            if (pValue->m_wFieldId != kSaMatchFlag)
                request.SetNewValue(item, pValue->m_wFieldId, &pValue->m_value);
        }
        CDV one(DV_LONG, FMT_GENERAL);
        one.SetNum(1L);
        request.SetNewValue(item, kSaMatchFlag, &one);
    }
    if (request.GetCount() == 0)
        return 0;
    auto* pCommand = new CUserCommand(kSaCopyCommand, pGlobal);
    const int applied = pGlobal->RequestApply(request, new CUnitCommandItem(kSaCopyCommand, pCommand));
    if (!pCommand->IsInHistory())
        delete pCommand;
    if (!applied)
        return -1;
    pGlobal->SetModifiedFlag(TRUE);
    return static_cast<int>(changed.size());
}

CFldList* CSubAssortmentGridView::CreateOfferedFieldList()
{
    // List mode answers null. In plan mode the caller receives a list it has to delete.
    if (!m_bPlanMode)
        return nullptr;
    CLorvantiDb* pDb = SaDatabase();
    auto pList = std::make_unique<CFldList>(pDb, HL_PRODUCT, static_cast<DWORD>(0x800007));
    CFldList plan(pDb, m_nPlanLevel, static_cast<DWORD>(ENTITY_PLAN));
    for (POSITION pos = plan.GetHeadPosition(); pos;) {
        auto* pField = static_cast<CMapField*>(plan.GetNext(pos));
        // Of the plan's fields only those that are the source of a shared attribute are offered.
        if (pField && IsSharedAttributeSource(*pField))
            pList->AddField(pField);
    }
    if (TreeLevel() < 20) {
        CFldList tree(pDb, static_cast<HL_TYPE>(TreeLevel()), static_cast<DWORD>(ENTITY_MERCH_TREE | ENTITY_TREE_NODE));
        pList->AddToList(&tree);
    }
    pList->Sort(SORT_ASCENDING);
    return pList.release();
}

// Returns those of the grid's master products that meet the conditions in the database. The
// conditions are copied first, so the id lists added here do not reach the caller's filter.
std::set<long> CSubAssortmentGridView::MastersMeeting(const CFilterExp& conditions)
{
    std::set<long> meeting;
    if (m_MasterCellMap.empty())
        return meeting;
    CFilterExp filter = conditions;
    // The grid's own master products only, in lists of at most a thousand on database type 0.
    const bool chunked = CLorvantiDb::m_DatabaseType == 0;
    CString list = "IN (";
    size_t n = 0;
    for (const auto& entry : m_MasterCellMap) {
        CString id;
        id.Format("%ld,", entry.first);
        list += id;
        // With 2001 products, lists are added after 1000 and 2000 and the last id follows below.
        // With exactly 1000 the size test holds the list back for that final call, so no list is
        // added without an id.
        if (chunked && ++n % 1000 == 0 && n < m_MasterCellMap.size()) {
            filter.AddFieldExpression(kSaMasterProduct, HL_PRODUCT, list.Left(list.GetLength() - 1) + ")", "");
            list = "IN (";
        }
    }
    filter.AddFieldExpression(kSaMasterProduct, HL_PRODUCT, list.Left(list.GetLength() - 1) + ")", "");
    // A list of its own, deleted at the end, so m_pMasterList keeps its filter and position. If it
    // does not open, the empty set hides every row while such a condition is in force.
    CProductList* pList = nullptr;
    if (SaOpenList(pList, HL_PRODUCT, filter, kSaMasterProduct, kSaMasterProduct) && pList->GoTop()) {
        do {
            long id = 0;
            if (const CCubeCell* pCell = pList->GetCurrentCell(); pCell && SaReadNumber(*pCell, kSaMasterProduct, id))
                meeting.insert(id);
        } while (pList->GoNext());
    }
    delete pList;
    return meeting;
}

void CSubAssortmentGridView::ApplyFilterAndSort()
{
    m_ViewPlane.RemoveAll();
    CFilterExp filter = GetFilterForLevel(m_nLevel);
    // Conditions written as statements of the product master (no field of their own) are asked
    // of the database for the grid's master products; a row stays when its product meets them.
    CFilterExp raw;
    CString rawText;
    POSITION rpos = nullptr;
    // Field 0 stands for the conditions without a field. They are collected here and left out of
    // the in-memory expression below.
    for (BOOL more = filter.GetFirstFieldExpression(rpos, 0, rawText); more;
         more = filter.GetNextFieldExpression(rpos, 0, rawText))
        if (!rawText.IsEmpty())
            raw.AddFieldExpression(0, HL_PRODUCT, rawText, "");
    const bool withRaw = raw.GetNumExpressions(0) > 0;
    const std::set<long> meeting = withRaw ? MastersMeeting(raw) : std::set<long>();
    auto meets = [&](const CCubeCell* pRow) {
        long id = 0;
        return !withRaw || (SaReadNumber(*pRow, kSaMasterProduct, id) && meeting.count(id));
    };
    // The rest as an expression of the cells' fields: a field's expressions OR-ed, the fields
    // AND-ed. It is evaluated on the rows in memory, never sent to the database.
    CString text;
    CWordArray fields;
    filter.GetFieldIds(fields);
    // With " = 5" and " = 7" on field 1001 and " > 0" on field 2006, the text becomes " ({1001} =
    // 5 OR {1001} = 7) AND  ({2006} > 0)". The brackets around each field's part keep the ORs from
    // reaching across the AND.
    for (INT_PTR f = 0; f < fields.GetSize(); ++f) {
        const WORD field = fields[f];
        if (field == 0)
            continue;
        CString part;
        POSITION epos = nullptr;
        CString expression;
        for (BOOL more = filter.GetFirstFieldExpression(epos, field, expression); more;
             more = filter.GetNextFieldExpression(epos, field, expression)) {
            CString reference;
            reference.Format("{%u}", static_cast<unsigned>(field));
            part += (part.IsEmpty() ? "" : " OR ") + reference + expression;
        }
        if (part.IsEmpty())
            continue;
        text += (text.IsEmpty() ? " (" : " AND  (") + part + ")";
    }
    // With no condition on the cells' fields the evaluator is not needed, and the rows are kept by
    // the database conditions alone.
    if (text.IsEmpty()) {
        for (POSITION pos = m_AssortmentPlane.GetHeadPosition(); pos;)
            if (auto* pRow = static_cast<CCubeCell*>(m_AssortmentPlane.GetNext(pos)); meets(pRow))
                m_ViewPlane.AddCell(pRow);
    } else {
        CSqlEvaluator evaluator;
        evaluator.SetExpression(text);
        for (POSITION pos = m_AssortmentPlane.GetHeadPosition(); pos;) {
            CCubeCell* pRow = static_cast<CCubeCell*>(m_AssortmentPlane.GetNext(pos));
            if (!meets(pRow))
                continue;
            evaluator.SetCell(pRow);
            // Caught row by row, so one row that cannot be evaluated is left out while the others
            // go on. A null value is no reason for a message.
            try {
                if (evaluator.Evaluate() != 0)
                    m_ViewPlane.AddCell(pRow);
            } catch (CExprEvalError* e) {
                if (e->WhatsWrong() != CExprEvalError::nullData && e->WhatsWrong() != 10)
                    e->Explain();
                e->Delete();
            }
        }
    }
    CGridCfg* pCfg = nullptr;
    // Without a grid configuration the filtered rows stay in the order of the assortment plane.
    if (!m_pDbGridSet || !m_pDbGridSet->GetGridCfg(m_nLevel, pCfg) || !pCfg)
        return;
    m_pGridCfg = pCfg;
    const CObArray& defs = pCfg->GetSortDefs();
    if (defs.GetSize() == 1) {
        const auto* pDef = static_cast<const CSortDef*>(defs.GetAt(0));
        // The planogram-name column keeps the filter order.
        if (pDef->m_wFieldId != kSaPogNameField)
            m_ViewPlane.Sort(pDef->m_wFieldId, pDef->GetSortType());
    } else if (defs.GetSize() > 1) {
        // Several keys are sorted in one call, in the order of their definitions. The exception
        // for the planogram-name column applies to a single key only.
        CSortCols cols;
        for (INT_PTR i = 0; i < defs.GetSize(); ++i) {
            const auto* pDef = static_cast<const CSortDef*>(defs.GetAt(i));
            cols.Add(pDef->m_wFieldId, pDef->GetSortType());
        }
        m_ViewPlane.MultiKeySort(cols);
    }
}

void CSubAssortmentGridView::LoadAll()
{
    if (!m_bPlanMode) {
        Reselect();
        return;
    }
    // The order matters: the plan rows name the tree nodes and master products, the placed rows
    // are chosen by the master products, the grid rows link all of them, and the filter works on
    // the finished rows.
    if (LoadPlanCells())
        LoadMasterCells();
    LoadProductCells();
    BuildProductMap();
    ApplyFilterAndSort();
    m_bLoaded = TRUE;
}

void CSubAssortmentGridView::GetPlanogramNameList()
{
    m_PlanogramMap.clear();
    CCubeDoc* pDoc = SaGlobalDocument();
    // The record of a planogram that is not open, read once for all its rows (null: none).
    std::map<long, std::unique_ptr<CPlanogram>> records;
    for (const auto& [key, pRow] : m_ProductCellMap) {
        if (m_PlanogramMap.count(key))
            continue;
        long planogram = 0;
        if (!SaReadNumber(*pRow, 10, planogram) || planogram == 0)
            continue;
        CString text;
        text.Format("%ld", planogram);
        // An open planogram is asked first; its cell supplies both names without a read of the
        // database.
        const CCubeCell* pLocation = pDoc ? pDoc->GetCell(HL_SECTION, ENTITY_LOCATION, text, 0) : nullptr;
        if (pLocation) {
            m_PlanogramMap[key] = std::make_unique<CPlanogram>(planogram, SaReadText(*pLocation, 67),
                                                               SaReadText(*pLocation, 2704));
        } else if (planogram == m_SubAssortDef.PlanogramLocationID) {
            // The planogram is not open: its record names it.
            auto found = records.find(planogram);
            // A null result is stored as well, so a planogram whose record cannot be found is
            // looked up once and not again for each of its rows.
            if (found == records.end())
                found = records.emplace(planogram, ReadPlanogram(planogram)).first;
            if (const CPlanogram* pRecord = found->second.get())
                m_PlanogramMap[key] = std::make_unique<CPlanogram>(planogram, pRecord->m_strFirst, pRecord->m_strSecond);
        }
    }
}

// The pointer belongs to m_PlanogramMap and is valid until GetPlanogramNameList fills the map
// again. Null means that the record has no placement key or that no name was found for it.
CPlanogram* CSubAssortmentGridView::PlanogramOfRecord(const CCubeCell& record)
{
    long key = 0;
    if (!SaReadNumber(record, kSaPlacementKey, key))
        return nullptr;
    auto it = m_PlanogramMap.find(key);
    return it == m_PlanogramMap.end() ? nullptr : it->second.get();
}
