#include "layoutdlgs/SetPercent.h"

#include "layoutdlgs/MatrixValues.h"
#include "layoutdlgs/PercentCells.h"
#include "layoutdlgs/Quantmat.h"
#include "shell/DbWinApp.h"
#include "shell/RivletApp.h"

#include "NumericEditControl.h"
#include "TessGridWnd.h"

#include "CellCursor.h"
#include "CommandHistory.h"
#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "ModelServices.h"
#include "Request.h"

#include "AppOptions.h"
#include "Preference.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "EntityBits.h"
#include "KeySearch.h"

#include "GXProperties.h"
#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "afxdb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using percentcells::Field;

const UINT kPctListId = 20980;
const UINT kPctGridId = 20981;
const UINT kPctOkId = 20982;
const UINT kPctDetailId = 20983;
const UINT kPctQuantityMatrixId = 20984;
const UINT kPctCancelId = 20985;
const COLORREF kPctShade = RGB(224, 224, 224);
const char* const kPctNoEntries = "NONE\n";

// The first level-7 cell among the cell and its ancestors (from the parent when fromParent).
const CCubeCell* PlanogramAbove(const CCubeCell* pCell, bool fromParent)
{
    const CRelative* pAt = pCell;
    if (fromParent && pAt)
        pAt = pAt->GetParent();
    for (; pAt; pAt = pAt->GetParent())
        if (const auto* pCubeCell = dynamic_cast<const CCubeCell*>(pAt); pCubeCell && pCubeCell->GetHierarchyLevel() == HL_SECTION)
            return pCubeCell;
    return nullptr;
}

// The cell's children by their ids: the document keeps a cell's children in no order of
// their own, and the list and the rows follow the containers in the same order each time.
std::vector<const CCubeCell*> ChildrenOf(const CCubeCell* pCell)
{
    std::vector<std::pair<long, const CCubeCell*>> children;
    POSITION pos = nullptr;
    for (CRelative* pChild = pCell ? pCell->GetFirstChild(pos) : nullptr; pChild; pChild = pCell->GetNextChild(pos))
        if (const auto* pCubeCell = dynamic_cast<const CCubeCell*>(pChild)) {
            const int level = pCubeCell->GetHierarchyLevel();
            children.emplace_back(percentcells::Long(pCubeCell, Field(1, level, ENTITY_LOCATION)), pCubeCell);
        }
    std::sort(children.begin(), children.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const CCubeCell*> cells;
    for (const auto& child : children)
        cells.push_back(child.second);
    return cells;
}

bool Holds(const CDWordArray& ids, long id)
{
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        if (static_cast<long>(ids[i]) == id)
            return true;
    return false;
}

CString PercentText(float percent)
{
    CString text;
    text.Format("%.2f", percent);
    return text;
}

// The percentage's own cell style: the numeric edit with two decimals.
CGXStyle PercentStyle()
{
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_NUMERICEDIT)
        .SetUserAttribute(IDS_UA_NUMFORMAT, "%3.2f")
        .SetUserAttribute(IDS_UA_FIELDLENGTH, "3")
        .SetUserAttribute(IDS_UA_DECIMALS, "2");
    return style;
}

}  // namespace

BEGIN_MESSAGE_MAP(SetPercent, CDialog)
    ON_BN_CLICKED(kPctDetailId, OnChkSummaryDetail)
    ON_LBN_SELCHANGE(kPctListId, OnSelchangeLbList)
    ON_LBN_DBLCLK(kPctListId, OnDblclkLbList)
    ON_MESSAGE(WM_DLGGRID_VALIDATE, OnValidate)
    ON_BN_CLICKED(kPctOkId, OnBtnOk)
    ON_BN_CLICKED(kPctCancelId, OnBtnCancel)
    ON_BN_CLICKED(kPctQuantityMatrixId, OnBtnQmatrix)
END_MESSAGE_MAP()

SetPercent::SetPercent(long id, CCubeCell* pProduct, int level, const CDWordArray& fixtureIds,
                       const CDWordArray& subFixtureIds, CLayout* pView)
    : CDialog(IDD, nullptr), m_nOpenMode(1), m_pCell(pProduct), m_pView(pView)
{
    m_FixtureFilter.Copy(fixtureIds);
    m_SubFixtureFilter.Copy(subFixtureIds);
    CModelServices* pServices = CModelServices::FromApp();
    m_pDoc = pServices ? pServices->GetGlobalDocument() : nullptr;
    if (level == HL_SECTION) {
        m_lPlanogramId = id;
        return;
    }
    CCube* pCube = m_pDoc ? m_pDoc->GetCube(static_cast<HL_TYPE>(level)) : nullptr;
    CString key;
    key.Format("%ld", id);
    const CCubeCell* pContainer = pCube ? pCube->LoadMasterCell(ENTITY_LOCATION, key, KEYSEARCH_PRIMARY) : nullptr;
    if (const CCubeCell* pPlanogram = PlanogramAbove(pContainer, false))
        m_lPlanogramId = percentcells::Long(pPlanogram, Field(1, HL_SECTION, ENTITY_LOCATION));
}

SetPercent::SetPercent(CCubeCell* pCell) : CDialog(IDD, nullptr), m_pCell(pCell)
{
    CModelServices* pServices = CModelServices::FromApp();
    m_pDoc = pServices ? pServices->GetGlobalDocument() : nullptr;
    const HL_TYPE level = pCell ? pCell->GetHierarchyLevel() : HL_NONE;
    m_nOpenMode = level == HL_FIXTURE ? 2 : level == HL_SUBFIXTURE ? 3 : level == HL_PRODUCT ? 4 : 0;
    if (const CCubeCell* pPlanogram = PlanogramAbove(pCell, true))
        m_lPlanogramId = percentcells::Long(pPlanogram, Field(1, HL_SECTION, ENTITY_LOCATION));
}

SetPercent::~SetPercent()
{
    DeleteSummary();
    for (POSITION pos = m_MerchLookup.GetStartPosition(); pos;) {
        WORD code = 0;
        CObject* pValue = nullptr;
        m_MerchLookup.GetNextAssoc(pos, code, pValue);
        delete pValue;
    }
    m_MerchLookup.RemoveAll();
}

void SetPercent::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kPctListId, m_List);
}

RowData* SetPercent::GetRow(ROWCOL row) const
{
    return m_pGrid && row >= 1 && row <= m_pGrid->GetRowCount() ? static_cast<RowData*>(m_pGrid->GetItemDataPtr(row))
                                                                : nullptr;
}

BOOL SetPercent::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWaitCursor wait;
    m_pDb = m_pDoc ? m_pDoc->GetDb() : nullptr;
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kPctGridId)));
    if (!m_pDoc || !m_pDb || !m_pGrid)
        return FALSE;
    SetUpGrid();
    CheckDlgButton(kPctDetailId, BST_CHECKED);
    m_nView = 1;
    if (CSchemaMapping* pMap = m_pDb->GetMap()) {
        const int tableNo = pMap->GetTableNo("TSYAPP.MERCH_LKUP");
        if (auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp()))
            pApp->GetLookupValues(CFieldIdConv::AppField2MapField(920, tableNo),
                                  CFieldIdConv::AppField2MapField(921, tableNo), m_MerchLookup);
    }
    Fill_Grid();
    return TRUE;
}

void SetPercent::SetUpGrid()
{
    CTessGridWnd& grid = *m_pGrid;
    grid.SetColCount(7);
    grid.SetColWidth(1, 5, 90);
    grid.SetRowHeight(0, 0, 35);
    if (CGXProperties* pProperties = grid.GetParam()->GetProperties()) {
        pProperties->SetDisplayHorzLines(TRUE);
        pProperties->SetDisplayVertLines(TRUE);
    }
    grid.GetParam()->SetActivateCellFlags(8);
    grid.SetStyleRange(CGXRange().SetCols(1, 7), CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetVerticalAlignment(4));
    grid.SetStyleRange(CGXRange().SetCols(kColPresentation), CGXStyle().SetControl(GX_IDS_CTRL_ZEROBASED));
    grid.SetStyleRange(CGXRange().SetCols(kColFacing),
                       CGXStyle().SetControl(GX_IDS_CTRL_ZEROBASED).SetChoiceList(m_strFacingChoices));
    grid.SetRowCount(0);
    CString presentation;
    if (CSchemaMapping* pMap = m_pDb->GetMap()) {
        const int tableNo = pMap->GetTableNo("TSYDATA.PRES_MODE_LKUP");
        CDataDef def(m_pDb, tableNo);
        if (CMapField* pField = def.GetMapField(CFieldIdConv::AppField2MapField(921, tableNo)))
            presentation = pField->GetName();
    }
    CStringArray captions;
    for (const char* caption : {"Fixture Name", "Products"})
        captions.Add(caption);
    captions.Add(presentation);
    for (const char* caption : {"Percentage", "Maximum Quantity", "Mode", "Facing"})
        captions.Add(caption);
    grid.SetColCaption(captions);
}

const CCubeCell* SetPercent::LoadCell(int level, long id) const
{
    CCube* pCube = m_pDoc ? m_pDoc->GetCube(static_cast<HL_TYPE>(level)) : nullptr;
    if (!pCube)
        return nullptr;
    CString key;
    key.Format("%ld", id);
    return pCube->LoadMasterCell(ENTITY_LOCATION, key, KEYSEARCH_PRIMARY);
}

ROWCOL SetPercent::AppendRow()
{
    const ROWCOL row = m_pGrid->GetRowCount() + 1;
    m_pGrid->SetRowCount(row);
    return row;
}

bool SetPercent::IsContainerRow(const RowData& data, const TreeData& tree) const
{
    return tree.level == HL_SUBFIXTURE ? data.subFixtureId == tree.id
                                       : data.subFixtureId == 0 && data.fixtureId == tree.id;
}

void SetPercent::Fill_Grid()
{
    const CCubeCell* pPlanogram = LoadCell(HL_SECTION, m_lPlanogramId);
    if (!pPlanogram)
        return;
    // The planogram's fixtures, sub-fixtures and products, unless a view read them already.
    if (!pPlanogram->IsDirectChildrenLoaded())
        m_pDoc->LoadImmediateChildren(pPlanogram, HT_LOCATION, true);
    auto* pTop = new TreeData{HL_SECTION, m_lPlanogramId, 100.0f, CString()};
    const int top = m_List.AddString(percentcells::Text(pPlanogram, Field(67, HL_SECTION, ENTITY_LOCATION)));
    m_List.SetItemDataPtr(top, pTop);
    m_List.SetCurSel(top);

    CTessGridWnd& grid = *m_pGrid;
    const BOOL locked = grid.LockUpdate(TRUE);

    for (const CCubeCell* pFixture : ChildrenOf(pPlanogram)) {
        if (pFixture->GetHierarchyLevel() != HL_FIXTURE)
            continue;
        const long fixtureId = percentcells::Long(pFixture, Field(1, HL_FIXTURE, ENTITY_LOCATION));
        if (m_FixtureFilter.GetSize() && !Holds(m_FixtureFilter, fixtureId))
            continue;
        const CString fixtureName = percentcells::Text(pFixture, Field(67, HL_FIXTURE, ENTITY_LOCATION));
        auto* pFixtureTree = new TreeData{HL_FIXTURE, fixtureId, 100.0f,
                                          percentcells::Text(pFixture, Field(927, HL_FIXTURE, ENTITY_LOCATION))};
        // A container of type 5 is not listed; the dialog keeps its entry for its rows.
        if (percentcells::Long(pFixture, Field(25, HL_FIXTURE, ENTITY_MASTER)) != 5)
            m_List.SetItemDataPtr(m_List.AddString("  " + fixtureName), pFixtureTree);
        else
            m_HiddenTrees.emplace_back(pFixtureTree);
        const std::vector<const CCubeCell*> children = ChildrenOf(pFixture);
        if (m_nOpenMode == 1 && (children.empty() || children.front()->GetHierarchyLevel() == HL_PRODUCT))
            ShowNewProduct(pFixture, pFixtureTree);

        for (const CCubeCell* pChild : children) {
            const int level = pChild->GetHierarchyLevel();
            const long childId = percentcells::Long(pChild, Field(1, level, ENTITY_LOCATION));
            if (m_SubFixtureFilter.GetSize() && !Holds(m_SubFixtureFilter, childId))
                continue;
            if (level == HL_PRODUCT) {
                ShowLoadedProduct(pChild, pFixture, pFixtureTree, fixtureId);
                continue;
            }
            if (level != HL_SUBFIXTURE)
                continue;
            auto* pSubTree = new TreeData{HL_SUBFIXTURE, childId, 100.0f,
                                          percentcells::Text(pChild, Field(927, HL_SUBFIXTURE, ENTITY_LOCATION))};
            if (percentcells::Long(pChild, Field(25, HL_SUBFIXTURE, ENTITY_MASTER)) != 5)
                m_List.SetItemDataPtr(m_List.AddString("      " + percentcells::Text(pChild, Field(67, HL_SUBFIXTURE, ENTITY_LOCATION))),
                                      pSubTree);
            else
                m_HiddenTrees.emplace_back(pSubTree);
            if (m_nOpenMode == 1)
                ShowNewProduct(pChild, pSubTree);
            for (const CCubeCell* pProduct : ChildrenOf(pChild))
                if (pProduct->GetHierarchyLevel() == HL_PRODUCT)
                    ShowLoadedProduct(pProduct, pChild, pSubTree, fixtureId);
        }
    }
    ShareNewRows();
    grid.LockUpdate(locked);
    grid.Redraw();
}

bool SetPercent::IsSoftlines(const CCubeCell* pProduct) const
{
    if (!pProduct || pProduct->GetHierarchyLevel() != HL_PRODUCT)
        return false;
    const int merchEntity = CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0) ? ENTITY_PRODUCT_MERCH : ENTITY_MASTER;
    const long merchCode = percentcells::Long(pProduct, Field(926, HL_PRODUCT, merchEntity));
    CObject* pDescription = nullptr;
    return m_MerchLookup.Lookup(static_cast<WORD>(merchCode), pDescription) &&
           static_cast<CDV*>(pDescription)->GetString() == "Softlines";
}

void SetPercent::ShowLoadedProduct(const CCubeCell* pProduct, const CCubeCell* pContainer, TreeData* pTree, long fixtureId)
{
    if (!IsSoftlines(pProduct))
        return;
    CTessGridWnd& grid = *m_pGrid;
    const int containerLevel = pContainer->GetHierarchyLevel();
    const long containerKey = percentcells::Long(pContainer, Field(3, containerLevel, ENTITY_MASTER));
    const long productLocationId = percentcells::Long(pProduct, Field(1, HL_PRODUCT, ENTITY_LOCATION));
    float percent = percentcells::Float(pProduct, Field(922, HL_PRODUCT, ENTITY_LOCATION));
    long facingCount = 0;
    const int facing = GetFacings(pProduct, facingCount);
    const long entry = percentcells::Long(pProduct, Field(916, HL_PRODUCT, ENTITY_LOCATION));

    const ROWCOL row = AppendRow();
    auto* pRow = new RowData;
    int index = GetAllPresentationModes(containerKey, percentcells::Long(pProduct, Field(912, HL_PRODUCT, ENTITY_MASTER)),
                                        percentcells::Long(pProduct, Field(910, HL_PRODUCT, ENTITY_MASTER)), entry, pRow,
                                        containerLevel);
    if (index == -1) {
        percent = 0;
        index = 0;
        pRow->state = 3;
    } else {
        pRow->state = 2;
    }
    grid.SetStyleRange(CGXRange(row, kColPercent), PercentStyle());
    grid.SetStyleRange(CGXRange(row, kColPresentation), CGXStyle().SetChoiceList(pRow->choiceList));
    grid.SetValueRange(CGXRange(row, kColPresentation), static_cast<long>(index));
    grid.SetValueRange(CGXRange(row, kColMode), pTree->shareMode);
    grid.SetValueRange(CGXRange(row, kColName), percentcells::Text(pContainer, Field(67, containerLevel, ENTITY_LOCATION)));
    grid.SetValueRange(CGXRange(row, kColProduct), percentcells::Text(pProduct, Field(29, HL_PRODUCT, ENTITY_MASTER)));
    SetPercentText(row, percent);
    grid.SetValueRange(CGXRange(row, kColQuantity),
                       static_cast<long>(std::trunc(pRow->maxQuantities[index] * percent / 100.0f)));
    grid.SetValueRange(CGXRange(row, kColFacing), static_cast<long>(facing));

    pTree->remaining -= percent;
    pRow->loadedPercent = percent;
    pRow->fixtureId = fixtureId;
    pRow->subFixtureId = containerLevel == HL_FIXTURE ? 0 : pTree->id;
    pRow->productLocationId = productLocationId;
    pRow->masterKey = percentcells::Long(pProduct, Field(3, HL_PRODUCT, ENTITY_MASTER));
    pRow->pContainer = pTree;
    grid.SetItemDataPtr(row, pRow);
    const bool shaded =
        (m_nOpenMode == 4 && percentcells::Long(m_pCell, Field(1, HL_PRODUCT, ENTITY_LOCATION)) == productLocationId) ||
        (m_nOpenMode == 3 && percentcells::Long(m_pCell, Field(1, HL_SUBFIXTURE, ENTITY_LOCATION)) == pRow->subFixtureId) ||
        (m_nOpenMode == 2 && percentcells::Long(m_pCell, Field(1, HL_FIXTURE, ENTITY_LOCATION)) == pRow->fixtureId);
    if (shaded)
        grid.SetStyleRange(CGXRange().SetRows(row), CGXStyle().SetInterior(kPctShade));
}

void SetPercent::ShareNewRows()
{
    CTessGridWnd& grid = *m_pGrid;
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) {
        RowData* pNew = GetRow(row);
        if (!pNew || pNew->state != 1)
            continue;
        TreeData& tree = *pNew->pContainer;
        if (pNew->choiceList == kPctNoEntries) {
            pNew->loadedPercent = 0;
        } else if (tree.shareMode == "M") {
            pNew->loadedPercent = tree.remaining;
            tree.remaining = 0;
        } else {
            // The children listed as soft-lines: the application's own check reads only the
            // products' merchandise rows, which the placements a layout shows do not link.
            const CCubeCell* pContainer = LoadCell(static_cast<int>(tree.level), tree.id);
            int count = 1;
            for (const CCubeCell* pChild : ChildrenOf(pContainer))
                if (IsSoftlines(pChild))
                    ++count;
            const float share = 100.0f / static_cast<float>(count);
            for (ROWCOL other = 1; other <= grid.GetRowCount(); ++other) {
                RowData* pOther = GetRow(other);
                if (!pOther || other == row || !IsContainerRow(*pOther, tree))
                    continue;
                SetPercentText(other, share);
                grid.SetValueRange(CGXRange(other, kColQuantity), Quantity(*pOther, other, share));
                if (pOther->state == 2)
                    pOther->state = 3;
            }
            pNew->loadedPercent = share;
            tree.remaining = 0;
        }
        SetPercentText(row, pNew->loadedPercent);
        grid.SetValueRange(CGXRange(row, kColQuantity),
                           static_cast<long>(std::trunc(pNew->maxQuantities[0] * pNew->loadedPercent / 100.0f)));
    }
}

int SetPercent::GetAllPresentationModes(long containerKey, long attribute912, long attribute910, long currentEntry,
                                        RowData* pRow, int containerLevel)
{
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    if (!pMap || !pRow)
        return 0;
    const auto question = std::make_tuple(containerKey, attribute912, attribute910, containerLevel);
    auto cached = m_EntryCache.find(question);
    if (cached == m_EntryCache.end()) {
        Entries entries;
        if (!ReadPresentationModes(containerKey, attribute912, attribute910, containerLevel, entries))
            return 0;
        cached = m_EntryCache.emplace(question, entries).first;
    }
    const Entries& entries = cached->second;
    int result = -1;
    pRow->choiceList = entries.choiceList;
    for (int i = 0; i < entries.count; ++i) {
        pRow->entryKeys[i] = entries.keys[i];
        pRow->maxQuantities[i] = entries.quantities[i];
        if (entries.keys[i] == currentEntry)
            result = i;
    }
    if (entries.count == 0) {
        pRow->choiceList = kPctNoEntries;
        pRow->maxQuantities[0] = 0;
    }
    return result;
}

bool SetPercent::ReadPresentationModes(long containerKey, long attribute912, long attribute910, int containerLevel,
                                       Entries& entries)
{
    CSchemaMapping* pMap = m_pDb->GetMap();
    const int quantTable = pMap->GetTableNo("TSYDATA.MATRIX_QUANTITY");
    const int dimTable = pMap->GetTableNo("TSYDATA.DIMENSION_MATRIX");
    const int modeTable = pMap->GetTableNo("TSYDATA.PRES_MODE_LKUP");
    const auto q = [quantTable](int app) { return CFieldIdConv::AppField2MapField(app, quantTable); };
    const auto d = [dimTable](int app) { return CFieldIdConv::AppField2MapField(app, dimTable); };
    const auto m = [modeTable](int app) { return CFieldIdConv::AppField2MapField(app, modeTable); };
    CDataDef quantities(m_pDb, quantTable);
    CDataDef dimensions(m_pDb, dimTable);
    CDataDef modes(m_pDb, modeTable);
    CCellCursor cursor(m_pDb, HL_SECTION);
    for (CDataDef* pDef : {&quantities, &dimensions, &modes})
        cursor.SetSQLFields(pDef, 0, 0, 0);
    cursor.AddEqujoin(q(917), d(917));
    cursor.AddEqujoin(d(914), m(920));
    const CDV values[4] = {NumberValue(attribute912), NumberValue(attribute910), NumberValue(containerLevel),
                           NumberValue(containerKey)};
    const WORD fields[4] = {d(912), d(910), q(925), q(3)};
    for (int i = 0; i < 4; ++i)
        cursor.AddWhere(fields[i], &values[i], 1, 0, 0, 0, "=");
    cursor.SetSort(q(924), TRUE);
    if (!CRivletApp::OpenLookupCursor(cursor))
        return false;
    try {
        // A row keeps at most kMaxEntries entries; further ones are not offered.
        for (; !cursor.IsEOF() && entries.count < RowData::kMaxEntries; cursor.MoveNext(), ++entries.count) {
            long key = 0, quantity = 0;
            if (const CDV* pKey = cursor.GetValue(q(916)))
                pKey->GetNum(&key);
            if (const CDV* pQuantity = cursor.GetValue(q(919)))
                pQuantity->GetNum(&quantity);
            const CDV* pDescription = cursor.GetValue(m(921));
            entries.choiceList += (pDescription ? pDescription->GetString() : CString()) + "\n";
            entries.keys[entries.count] = key;
            entries.quantities[entries.count] = quantity;
        }
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        cursor.SaveSQL();
        e->Delete();
        cursor.Close();
        return false;
    }
    cursor.Close();
    return true;
}

int SetPercent::ShowNewProduct(const CCubeCell* pContainer, TreeData* pTree)
{
    const int level = pContainer->GetHierarchyLevel();
    if (percentcells::Long(pContainer, Field(25, level, ENTITY_MASTER)) == 5)
        return 0;
    const long containerKey = percentcells::Long(pContainer, Field(3, level, ENTITY_MASTER));
    const CString containerName = percentcells::Text(pContainer, Field(67, level, ENTITY_LOCATION));
    const long containerId = percentcells::Long(pContainer, Field(1, level, ENTITY_LOCATION));

    CTessGridWnd& grid = *m_pGrid;
    const ROWCOL row = AppendRow();
    auto* pRow = new RowData;
    grid.SetStyleRange(CGXRange(row, kColPercent), PercentStyle());
    GetAllPresentationModes(containerKey, percentcells::Long(m_pCell, Field(912, HL_PRODUCT, ENTITY_MASTER)),
                            percentcells::Long(m_pCell, Field(910, HL_PRODUCT, ENTITY_MASTER)), 0, pRow, level);
    grid.SetStyleRange(CGXRange(row, kColPresentation), CGXStyle().SetChoiceList(pRow->choiceList));
    grid.SetValueRange(CGXRange(row, kColPresentation), 0L);
    grid.SetValueRange(CGXRange(row, kColName), containerName);
    grid.SetValueRange(CGXRange(row, kColProduct), percentcells::Text(m_pCell, Field(29, HL_PRODUCT, ENTITY_MASTER)));
    SetPercentText(row, 100.0f);
    grid.SetValueRange(CGXRange(row, kColQuantity), pRow->maxQuantities[0]);
    grid.SetStyleRange(CGXRange().SetRows(row), CGXStyle().SetInterior(kPctShade));
    grid.SetValueRange(CGXRange(row, kColFacing), 1L);
    grid.SetValueRange(CGXRange(row, kColMode), pTree->shareMode);
    pRow->state = 1;
    if (level == HL_FIXTURE) {
        pRow->fixtureId = containerId;
        pRow->subFixtureId = 0;
    } else {
        pRow->fixtureId = percentcells::Long(pContainer, 11);
        pRow->subFixtureId = containerId;
    }
    pRow->masterKey = percentcells::Long(m_pCell, Field(3, HL_PRODUCT, ENTITY_MASTER));
    pRow->pContainer = pTree;
    grid.SetItemDataPtr(row, pRow);
    return 0;
}

int SetPercent::GetFacings(const CCubeCell* pProduct, long& count)
{
    count = percentcells::Long(pProduct, 403);
    if (count > 1)
        return 0;
    count = percentcells::Long(pProduct, 404);
    if (count > 1)
        return 1;
    count = percentcells::Long(pProduct, 402);
    return count > 1 ? 2 : 1;
}

void SetPercent::SetPercentText(ROWCOL row, float percent)
{
    m_pGrid->SetValueRange(CGXRange(row, kColPercent), PercentText(percent));
}

float SetPercent::Percent(ROWCOL row)
{
    return static_cast<float>(std::atof(m_pGrid->GetValueRowCol(row, kColPercent)));
}

long SetPercent::Quantity(const RowData& data, ROWCOL row, float percent)
{
    long index = std::atol(m_pGrid->GetValueRowCol(row, kColPresentation));
    if (index < 0 || index >= RowData::kMaxEntries)
        index = 0;
    return static_cast<long>(std::trunc(data.maxQuantities[index] * percent / 100.0f));
}

void SetPercent::ShowDetail()
{
    const int selected = m_List.GetCurSel();
    const auto* pTree = selected == LB_ERR ? nullptr : static_cast<TreeData*>(m_List.GetItemDataPtr(selected));
    if (!pTree)
        return;
    for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row) {
        const RowData* pRow = GetRow(row);
        if (!pRow)
            continue;
        bool show = true;
        if (pTree->level == HL_FIXTURE)
            show = pRow->fixtureId == pTree->id;
        else if (pTree->level == HL_SUBFIXTURE)
            show = pRow->subFixtureId == pTree->id;
        m_pGrid->HideRows(row, row, !show);
    }
}

void SetPercent::RemoveSummary()
{
    // The summary rows are the visible ones: the detail rows are hidden under them.
    for (ROWCOL row = m_pGrid->GetRowCount(); row >= 1; --row)
        if (!m_pGrid->IsRowHidden(row))
            m_pGrid->RemoveRows(row, row, GX_UPDATENOW);
}

void SetPercent::RestoreDetailColumns()
{
    m_pGrid->HideCols(1, 2, FALSE);
    m_pGrid->MoveCols(1, 2, 6);
    m_pGrid->HideCols(1, 1, FALSE);
    m_pGrid->HideCols(3, 3, FALSE);
}

void SetPercent::DeleteSummary() { m_Summary.clear(); }

void SetPercent::BuildSummary()
{
    DeleteSummary();
    CTessGridWnd& grid = *m_pGrid;
    const ROWCOL detailRows = grid.GetRowCount();
    for (ROWCOL row = 1; row <= detailRows; ++row) {
        const RowData* pRow = GetRow(row);
        if (!pRow || grid.IsRowHidden(row))
            continue;
        auto& pSummary = m_Summary[pRow->masterKey];
        if (!pSummary) {
            pSummary = std::make_unique<SummaryData>();
            pSummary->masterKey = pRow->masterKey;
            pSummary->description = grid.GetValueRowCol(row, kColProduct);
        }
        pSummary->percentSum += Percent(row);
        pSummary->quantitySum += std::atol(grid.GetValueRowCol(row, kColQuantity));
        ++pSummary->rowCount;
    }
    if (detailRows)
        grid.HideRows(1, detailRows, TRUE);
    for (const auto& [key, pSummary] : m_Summary) {
        const ROWCOL row = AppendRow();
        grid.SetStyleRange(CGXRange(row, kColPercent), CGXStyle().SetControl(GX_IDS_CTRL_STATIC));
        grid.SetValueRange(CGXRange(row, kColProduct), pSummary->description);
        SetPercentText(row, pSummary->percentSum / static_cast<float>(pSummary->rowCount));
        grid.SetValueRange(CGXRange(row, kColQuantity), pSummary->quantitySum);
    }
    grid.HideCols(1, 1, TRUE);
    grid.HideCols(3, 3, TRUE);
    grid.MoveCols(6, 7, 1);
    grid.HideCols(1, 2, TRUE);
}

void SetPercent::OnChkSummaryDetail()
{
    CTessGridWnd& grid = *m_pGrid;
    const BOOL locked = grid.LockUpdate(TRUE);
    if (IsDlgButtonChecked(kPctDetailId) == BST_CHECKED) {
        m_nView = 1;
        RestoreDetailColumns();
        RemoveSummary();
        ShowDetail();
        DeleteSummary();
    } else {
        m_nView = 2;
        BuildSummary();
    }
    grid.LockUpdate(locked);
    grid.Redraw();
}

void SetPercent::OnSelchangeLbList()
{
    CTessGridWnd& grid = *m_pGrid;
    const BOOL locked = grid.LockUpdate(TRUE);
    if (m_nView == 2)
        RemoveSummary();
    ShowDetail();
    if (m_nView == 2) {
        grid.HideCols(1, 2, FALSE);
        grid.MoveCols(1, 2, 6);
        grid.HideCols(1, 1, FALSE);
        grid.HideCols(3, 3, FALSE);
        BuildSummary();
    }
    grid.LockUpdate(locked);
    grid.Redraw();
}

void SetPercent::ClearRows()
{
    if (m_pGrid) {
        if (m_nView == 2)
            RemoveSummary();
        for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row) {
            delete GetRow(row);
            m_pGrid->SetItemDataPtr(row, nullptr);
        }
    }
    if (m_List.GetSafeHwnd()) {
        for (int i = 0; i < m_List.GetCount(); ++i) {
            delete static_cast<TreeData*>(m_List.GetItemDataPtr(i));
            m_List.SetItemDataPtr(i, nullptr);
        }
    }
    m_HiddenTrees.clear();
}

void SetPercent::FreeMemory()
{
    DeleteSummary();
    ClearRows();
}

void SetPercent::OnBtnQmatrix()
{
    {
        Quantmat matrix(m_pDb, nullptr);
        matrix.DoModal();
    }
    const BOOL locked = m_pGrid->LockUpdate(TRUE);
    if (m_nView == 2) {
        RemoveSummary();
        RestoreDetailColumns();
    }
    m_nView = 1;
    ClearRows();
    DeleteSummary();
    m_EntryCache.clear();
    m_List.ResetContent();
    if (m_pGrid->GetRowCount())
        m_pGrid->RemoveRows(1, m_pGrid->GetRowCount(), GX_UPDATENOW);
    CheckDlgButton(kPctDetailId, BST_CHECKED);
    m_pGrid->LockUpdate(locked);
    Fill_Grid();
}

void SetPercent::OnBtnCancel()
{
    FreeMemory();
    EndDialog(IDCANCEL);
}
