// Formatting, colour, facings and resizing of the selected objects: each a change request on
// the global document under the view's root, applied as one undoable command.
#include "Layout.h"

#include "LayoutDialogs.h"
#include "LayoutShell.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "FieldIdConv.h"
#include "FixtureLocCell.h"
#include "ModelServices.h"
#include "Request.h"

#include "DV.h"
#include "Hierarchy.h"

#include "MVector.h"

#include "VObject.h"
#include "VViewport.h"

#include "afxdlgs.h"

#include <memory>
#include <vector>

namespace {

// Field numbers in this file are application fields. The map field behind one depends on the
// hierarchy level, so the helpers below resolve it with the level of the cell they read or change.
WORD FormatField(int app, HL_TYPE level)
{
    return CFieldIdConv::AppField2MapField(app, level, 0);
}

// A null cell reads as 0, and so does a field whose read leaves the value untouched. Callers
// therefore can't tell a stored 0 from no value.
long FormatNumber(const CCubeCell* pCell, int app)
{
    long value = 0;
    if (pCell)
        ReadCellNumber(*pCell, FormatField(app, pCell->GetHierarchyLevel()), value);
    return value;
}

// Yields 0 for a null cell or when GetValue reports no value, so the sums in ResizeCubeCell then
// start from 0.
double FormatReal(const CCubeCell* pCell, int app)
{
    CDV value;
    double number = 0;
    if (pCell && pCell->GetValue(FormatField(app, pCell->GetHierarchyLevel()), &value))
        value.GetNum(&number);
    return number;
}

// Null when the cell has no parent or the parent is not a CCubeCell. FormatNumber accepts that
// null and reads it as 0.
const CCubeCell* FormatParentOf(const CCubeCell* pCell)
{
    return pCell ? dynamic_cast<const CCubeCell*>(pCell->GetParent()) : nullptr;
}

// Unlike the readers above, this needs a cell that is not null. The item is the index
// AppendChangeItem returned for the same cell in the same request.
void SetChange(CRequest& request, int item, const CCubeCell* pCell, int app, CDV value)
{
    request.SetNewValue(item, FormatField(app, pCell->GetHierarchyLevel()), &value);
}

void SetLong(CRequest& request, int item, const CCubeCell* pCell, int app, long number)
{
    CDV value(DV_LONG);
    value.SetNum(number);
    SetChange(request, item, pCell, app, value);
}

void SetReal(CRequest& request, int item, const CCubeCell* pCell, int app, double number)
{
    CDV value(DV_DOUBLE);
    value.SetNum(number);
    SetChange(request, item, pCell, app, value);
}

// The facings count the facings commands change (field 452: 0 wide, 1 high, 2 deep) with its
// minimum and maximum.
struct FacingsFields {
    int count, minimum, maximum;
};

// The default case also covers a null cell or an unreadable field 452, which both read as 0 and so
// count as wide. The braces follow the member order: count, minimum, maximum.
FacingsFields FacingsFieldsOf(const CCubeCell* pCell)
{
    switch (FormatNumber(pCell, 452)) {
    case 1:
        return {404, 422, 421};
    case 2:
        return {402, 420, 419};
    default:
        return {403, 426, 425};
    }
}

// A null cell reads as 0 and is therefore not one.
bool IsPlanmoorPlus(const CCubeCell* pCell)
{
    return FormatNumber(pCell, 90) == 3;
}

// The cells of the selected objects in selection order; only those of the level when given.
std::vector<const CCubeCell*> SelectedCells(CSelectionManager& selection, HL_TYPE level = HL_NONE)
{
    // The pointers are gathered before any edit is applied, so callers can apply commands inside
    // their loops without walking the selection list at the same time. The vector does not own the
    // cells.
    std::vector<const CCubeCell*> cells;
    POSITION pos = selection.GetHeadPosition();
    while (pos) {
        const VObject* pObject = selection.GetNextObject(pos);
        const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
        // Objects without a cell are dropped, so callers may use each entry without a null check.
        if (pCell && (level == HL_NONE || pCell->GetHierarchyLevel() == level))
            cells.push_back(pCell);
    }
    return cells;
}

}  // namespace

int CLayout::ApplyEdit(CRequest& request, UINT nameId, LPCTSTR unitName)
{
    CString name;
    name.LoadString(nameId);
    return ApplyEdit(request, name, unitName);
}

// Every edit in this file ends here. The result is what RequestApply returned, or 0 without a
// global document; callers use it to decide whether products need a refresh. The request must
// already hold its root container and its change items.
int CLayout::ApplyEdit(CRequest& request, const CString& name, LPCTSTR unitName)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc)
        return 0;
    auto* pCommand = new CUserCommand(name, pDoc);
    // The unit is tied to its command through the constructor and is not deleted separately here.
    auto* pUnit = new CUnitCommandItem(unitName, pCommand);
    (void)pUnit;
    const int result = pDoc->RequestApply(request, pUnit);
    // A refused request leaves nothing to undo: its command goes again.
    if (pCommand->IsEmpty()) {
        // The command has to leave the history before it is deleted, or the history would keep a
        // pointer to freed memory.
        pDoc->GetHistory()->RemoveCommand(pCommand);
        delete pCommand;
    } else if (!pCommand->IsInHistory()) {
        // A command that holds changes but was not taken into the history has no other owner here,
        // so it is freed. One that is in the history stays alive for undo.
        delete pCommand;
    }
    return result;
}

// All colour changes go into one request and so into one command: a single undo covers the whole
// selection, including the assembly children added below.
void CLayout::OnEditColor()
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (IsReadOnly() || !pShell || !pDoc || m_SelectObjectList.IsEmpty() ||
        m_SelectObjectList.m_SelectionType != SELECTION_CELLS)
        return;
    const VObject* pFirst = m_SelectObjectList.GetHeadObject();
    // A first object without a colour starts the dialog at white.
    long initial = static_cast<long>(RGB(255, 255, 255));
    if (pFirst && pFirst->Cell())
        ReadCellNumber(*pFirst->Cell(), FormatField(13, pFirst->Cell()->GetHierarchyLevel()), initial);
    COLORREF colour = 0;
    // Cancelling leaves before the scene is marked dirty or a request is built.
    if (!pShell->RunColorDialog(static_cast<COLORREF>(initial), this, colour))
        return;
    if (m_bUsingTalu && m_pViewport)
        m_pViewport->SetTaluSceneGraphDirty(1);
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    // Field 13 is resolved again for each cell, since a fixture and its children can sit on
    // different levels.
    auto colourCell = [&](const CCubeCell* pCell) {
        SetLong(request, request.AppendChangeItem(pCell), pCell, 13, static_cast<long>(colour));
    };
    for (const CCubeCell* pCell : SelectedCells(m_SelectObjectList)) {
        colourCell(pCell);
        long id = 0, instance = 0;
        GetFixtureAssemblyAttributes(pCell, id, instance);
        // Only a fixture with a positive assembly id and instance passes its colour on; for other
        // cells the change ends with the cell itself.
        if (pCell->GetHierarchyLevel() != HL_FIXTURE || id <= 0 || instance <= 0)
            continue;
        // The children of the same assembly instance take the colour too.
        POSITION child = nullptr;
        // Only direct children are visited. For a fixture with id 7 and instance 2, a child with 7
        // and 2 is coloured, while one with 7 and 3 is not. A child that is also selected is
        // coloured twice, with the same value.
        for (CRelative* p = pCell->GetFirstChild(child); p; p = pCell->GetNextChild(child)) {
            const auto* pChild = dynamic_cast<const CCubeCell*>(p);
            long childId = 0, childInstance = 0;
            GetFixtureAssemblyAttributes(pChild, childId, childInstance);
            if (pChild && childId == id && childInstance == instance)
                colourCell(pChild);
        }
    }
    CWaitCursor wait;
    ApplyEdit(request, 55175, "ChangeColor");
}

// The selection is not tested here; OnEditColor returns quietly when it is empty or not made of
// cells.
void CLayout::OnUpdateEditColor(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsReadOnly());
}

// Needs exactly one selected cell. Products get their own set of pages, levels 4 to 7 with 3 in
// field 90 get only a message, and everything else goes to FormatObject.
void CLayout::OnFormatObject()
{
    if (m_SelectObjectList.GetCount() != 1 || m_SelectObjectList.m_SelectionType != SELECTION_CELLS)
        return;
    const VObject* pObject = m_SelectObjectList.GetHeadObject();
    const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
    if (!pCell)
        return;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    if (level == HL_PRODUCT) {
        FormatProduct(pCell);
    } else if (level >= 4 && level <= 7 && IsPlanmoorPlus(pCell)) {
        CString text;
        text.LoadString(55179);
        MessageBox(text, "Oxel", MB_OK);
    } else {
        FormatObject(pCell);
    }
}

void CLayout::OnUpdateFormatObject(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_SelectObjectList.GetCount() == 1 && !IsReadOnly());
}

void CLayout::FormatObject(const CCubeCell* pCell)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pCell || !pShell || !pDoc)
        return;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    const bool fixture = level == HL_FIXTURE || level == HL_SUBFIXTURE;
    CHierarchy hierarchy(HT_LOCATION);
    CString caption, levelName;
    caption.LoadString(55176);
    hierarchy.GetName(level, levelName);
    caption += " " + levelName;

    // The page links are declared before the sheet, so they outlive it: the sheet shows their
    // pages, and their changes are read after it has closed.
    std::unique_ptr<CFormatPageLink> overhang(pShell->CreateFormatPage(FORMAT_PAGE_OVERHANG, pCell));
    std::unique_ptr<CFormatPageLink> position(pShell->CreateFormatPage(FORMAT_PAGE_POSITION, pCell));
    std::unique_ptr<CFormatPageLink> dimension(pShell->CreateFormatPage(FORMAT_PAGE_DIMENSION, pCell));
    // Justify exists only for fixtures and sub-fixtures. For other levels it stays null, which is
    // why the checks below treat its absence as an error only when the cell is a fixture.
    std::unique_ptr<CFormatPageLink> justify(fixture ? pShell->CreateFormatPage(FORMAT_PAGE_JUSTIFY, pCell) : nullptr);
    if (!overhang || !position || !dimension || (fixture && !justify))
        return;
    if (!overhang->InitializeData() || !position->InitializeData() || !dimension->InitializeData() ||
        (justify && !justify->InitializeData()))
        return;

    CPropertySheet sheet(caption, this);
    const long type = FormatNumber(pCell, 25);
    // Both branches require a fixture level, so justify is not null here. A sub-fixture of type 3
    // gets the page, a fixture of type 3 does not.
    if ((level == HL_SUBFIXTURE && type != 5) || (level == HL_FIXTURE && type != 3 && type != 5))
        sheet.AddPage(justify->GetPage());
    sheet.AddPage(dimension->GetPage());
    sheet.AddPage(overhang->GetPage());
    HL_TYPE top = HL_NONE;
    CString topName;
    hierarchy.GetTop(top, topName);
    // The topmost level of the hierarchy is shown without a position page.
    if (level != top)
        sheet.AddPage(position->GetPage());
    if (sheet.DoModal() != IDOK)
        return;

    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    const int item = request.AppendChangeItem(pCell);
    // Pages are asked for changes even if they were not added to the sheet. The |= calls each page
    // in turn, where || would skip the rest after the first change. All of them write to the same
    // change item.
    int changed = dimension->GetChanges(request, item);
    changed |= overhang->GetChanges(request, item);
    changed |= position->GetChanges(request, item);
    if (justify)
        changed |= justify->GetChanges(request, item);
    // OK without a change creates no command, so the undo history stays as it was.
    if (!changed)
        return;
    CWaitCursor wait;
    ApplyEdit(request, 55176, "FormatObject");
}

void CLayout::FormatProduct(const CCubeCell* pCell)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pCell || !pShell || !pDoc)
        return;
    CString caption;
    caption.LoadString(285);
    std::unique_ptr<CFormatPageLink> facings(pShell->CreateFormatPage(FORMAT_PAGE_FACINGS, pCell));
    std::unique_ptr<CFormatPageLink> capping(pShell->CreateFormatPage(FORMAT_PAGE_CAPPING, pCell));
    std::unique_ptr<CFormatPageLink> nest(pShell->CreateFormatPage(FORMAT_PAGE_NEST, pCell));
    std::unique_ptr<CFormatPageLink> position(pShell->CreateFormatPage(FORMAT_PAGE_POSITION, pCell));
    std::unique_ptr<CFormatPageLink> stack(pShell->CreateFormatPage(FORMAT_PAGE_STACK, pCell));
    std::unique_ptr<CFormatPageLink> dimension(pShell->CreateFormatPage(FORMAT_PAGE_DIMENSION, pCell));
    CFormatPageLink* pages[] = {facings.get(), capping.get(), nest.get(), position.get(), stack.get(), dimension.get()};
    // The array only borrows the pages. If one of the six is missing or fails to initialise, no
    // dialog is shown.
    for (CFormatPageLink* pPage : pages)
        if (!pPage || !pPage->InitializeData())
            return;

    const CCubeCell* pParent = FormatParentOf(pCell);
    // The type comes from the parent, not the product. Without a parent it is 0, and the capping
    // and nest pages are shown.
    const long type = FormatNumber(pParent, 25);
    const bool noCapOrNest = type == 3 || type == 4 || type == 6;
    CPropertySheet sheet(caption, this);
    if (!pShell->IsSoftLines(const_cast<CCubeCell*>(pCell)))
        sheet.AddPage(facings->GetPage());
    if (!noCapOrNest)
        sheet.AddPage(capping->GetPage());
    sheet.AddPage(dimension->GetPage());
    if (!noCapOrNest)
        sheet.AddPage(nest->GetPage());
    sheet.AddPage(position->GetPage());
    sheet.AddPage(stack->GetPage());
    if (sheet.DoModal() != IDOK)
        return;

    CWaitCursor wait;
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    const int item = request.AppendChangeItem(pCell);
    int changed = 0;
    for (CFormatPageLink* pPage : {dimension.get(), position.get(), facings.get(), capping.get(), nest.get(), stack.get()})
        changed |= pPage->GetChanges(request, item);
    if (!changed)
        return;
    // Products are refreshed only after an edit that returned a nonzero result.
    if (ApplyEdit(request, 285, "FormatProduct"))
        RefreshProducts(const_cast<CCubeCell*>(pCell), 0);
}

// Adds the amount to each selected product's facings, or sets it when absolute is nonzero. Each
// product gets its own request and command, so undo works product by product. The return value is
// that of the last product, or 0 if none is selected.
int CLayout::ChangeFacings(int amount, int absolute)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc)
        return 0;
    CWaitCursor wait;
    int result = 0;
    for (const CCubeCell* pCell : SelectedCells(m_SelectObjectList, HL_PRODUCT)) {
        CRequest request(pDoc);
        request.SetRootContainer(m_pRootCell);
        const int item = request.AppendChangeItem(pCell);
        const int field = FacingsFieldsOf(pCell).count;
        const long count = FormatNumber(pCell, field);
        const long next = absolute ? amount : count + amount;
        // The products before keep their change.
        if (next < 1)
            return 0;
        SetLong(request, item, pCell, field, next);
        result = ApplyEdit(request, 55177, "ChangeFacings");
        if (result)
            RefreshProducts(const_cast<CCubeCell*>(pCell), 0);
    }
    return result;
}

// Sets the typed facings on each selected product, bounded by that product's own limits, with one
// command per product. Products whose parent is of type 4 or 6 are passed over.
int CLayout::AssignFacings(int typed)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc)
        return 0;
    int result = 0;
    bool changed = false;
    for (const CCubeCell* pCell : SelectedCells(m_SelectObjectList, HL_PRODUCT)) {
        const long type = FormatNumber(FormatParentOf(pCell), 25);
        if (type == 4 || type == 6)
            continue;
        const FacingsFields fields = FacingsFieldsOf(pCell);
        const long count = FormatNumber(pCell, fields.count);
        const long minimum = FormatNumber(pCell, fields.minimum);
        const long maximum = FormatNumber(pCell, fields.maximum);
        if (count < 1)
            return 0;
        // A maximum of 0 sets no upper limit.
        long next = typed;
        // With a minimum of 2 and a maximum of 6, typing 4 stays 4, 9 becomes 6 and 1 becomes 2.
        // With both limits 0, typing 5 fails the range test, but the zero maximum lets 5 through.
        if (!(minimum <= typed && typed <= maximum)) {
            if (typed >= maximum)
                next = maximum > 0 ? maximum : typed;
            else
                next = minimum > 0 ? minimum : 1;
        }
        CWaitCursor wait;
        CRequest request(pDoc);
        request.SetRootContainer(m_pRootCell);
        SetLong(request, request.AppendChangeItem(pCell), pCell, fields.count, next);
        result = ApplyEdit(request, 55177, "ChangeFacings");
        if (next != count)
            changed = true;
        if (result)
            RefreshProducts(const_cast<CCubeCell*>(pCell), 0);
    }
    // The return is 0 when every product already had the number it was given, even though the
    // requests were applied.
    return changed ? result : 0;
}

void CLayout::OnIncreaseFacings()
{
    ChangeFacings(1, 0);
}

void CLayout::OnDecreaseFacings()
{
    ChangeFacings(-1, 0);
}

// Any selection enables the commands, but ChangeFacings picks only the products out of it.
void CLayout::OnUpdateFacingsStep(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsReadOnly() && !m_SelectObjectList.IsEmpty());
}

// Turns a dragged rectangle into new position and size values. The viewport translates the two
// rectangles into a move and a scale per axis, and both go into one change item, so one undo
// restores position and size together.
int CLayout::ResizeCubeCell(const CCubeCell* pCell, CRect oldRect, CRect newRect)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pCell || !pDoc || !m_pViewport)
        return 0;
    if (IsPlanmoorPlus(pCell)) {
        MessageBox("Planmoor Plus objects can not be sized", "Oxel", MB_OK);
        return 0;
    }
    MVector3D move, scale;
    if (!m_pViewport->GetStretchResult(oldRect, newRect, *pCell, move, scale))
        return 0;
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    const int item = request.AppendChangeItem(pCell);
    const double moves[3] = {move.x, move.y, move.z};
    const double scales[3] = {scale.x, scale.y, scale.z};
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        if (moves[i] != 0) {
            // Fields 14 to 16 take x, y and z in that order. The move is added to the stored
            // value, and an axis that did not move is left out of the request.
            SetReal(request, item, pCell, 14 + i, FormatReal(pCell, 14 + i) + moves[i]);
            any = true;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (scales[i] != 0) {
            const double size = FormatReal(pCell, 17 + i);
            // The scale is a fraction of growth, not a factor: a size of 40 with 0.25 becomes 50,
            // and with -0.5 becomes 20. Zero means unchanged.
            SetReal(request, item, pCell, 17 + i, size + size * scales[i]);
            any = true;
        }
    }
    CWaitCursor wait;
    return any ? ApplyEdit(request, 55178, "ReSizeObject") : 0;
}

// The view takes over the tracker and deletes the one before it, so it must come from new and the
// caller must not delete it. Passing the current tracker again keeps it, and null just drops it.
void CLayout::SetToolTracker(CRectTracker* pTracker)
{
    if (pTracker != m_pRectTracker)
        delete m_pRectTracker;
    m_pRectTracker = pTracker;
}
