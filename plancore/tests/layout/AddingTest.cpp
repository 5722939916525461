// Adding objects to a layout on the sample database: the add-product dialog's adds along a
// shelf, the adding tool, and the copies of cells that drops, copies and pastes add.
#include "MapChanges.h"

#include "AddingTool.h"
#include "LayoutDialogs.h"
#include "layoutdlgs/AddNewProductDlg.h"
#include "layoutdlgs/DragDrop.h"
#include "managers/IEGridWnd.h"

#include "CellBuilder.h"
#include "CommandHistory.h"
#include "UserId.h"
#include "Request.h"

#include "AppOptions.h"
#include "GridCfg.h"

#include "MVector.h"
#include "PLocalFrame.h"

#include "GXResourceIds.h"

#include "helpers/IEGridTyping.h"

namespace layouttools {
namespace {

WORD ProductApp(int app) { return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_PRODUCT, 0); }

// The shelf's top left corner, in the root's coordinates.
MVector3D ShelfCorner(const CCubeCell& shelf)
{
    MVector3D corner = CLayout::GetLocation(&shelf);
    for (auto* p = dynamic_cast<const CCubeCell*>(shelf.GetParent()); p && p->GetHierarchyLevel() > HL_SECTION;
         p = dynamic_cast<const CCubeCell*>(p->GetParent())) {
        const MVector3D up = CLayout::GetLocation(p);
        corner.x += up.x;
        corner.y += up.y;
        corner.z += up.z;
    }
    corner.y += shelf.GetDoubleValue(CFieldIdConv::AppField2MapField(18, HL_SUBFIXTURE, 0));
    return corner;
}

// The x of the cell in the root's coordinates.
double RootX(const CCubeCell& cell)
{
    double x = 0;
    for (const CCubeCell* p = &cell; p && p->GetHierarchyLevel() > HL_SECTION;
         p = dynamic_cast<const CCubeCell*>(p->GetParent()))
        x += CLayout::GetLocation(p).x;
    return x;
}

class AddingTest : public MapChangingTools {
protected:
    const char* AppName() const override { return "oxel_layoutadding"; }
    void TearDown() override
    {
        CPreference::WriteSetting("ADD_PRODUCT_MATCH_REQUIRED", "0");
        CPreference::WriteSetting("SEPARATE_MERCH_TABLE", "0");
        MapChangingTools::TearDown();
    }
    // The grid's row whose field title begins with the text.
    static ROWCOL RowOf(CIEGridWnd& grid, const char* title)
    {
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            if (testsupport::Str(grid.GetValueRowCol(r, 0)).rfind(title, 0) == 0)
                return r;
        ADD_FAILURE() << "no row " << title;
        return 0;
    }
    static void Type(CIEGridWnd& grid, const char* title, const char* text)
    {
        shelltest::TypeInIEGrid(grid, RowOf(grid, title), GX_IDS_CTRL_EDIT, text);
    }
    // A product typed into the dialog: its UPC, name, sizes and the size of its block of one
    // facing (the display unit's inches).
    static void TypeProduct(CAddNewProductDlg& dlg, const char* upc, const char* width = "4")
    {
        CIEGridWnd& grid = *dlg.GetGrid();
        Type(grid, "UPC", upc);
        Type(grid, "Product", upc);
        Type(grid, "Width", width);
        Type(grid, "Height", "6");
        Type(grid, "Depth", "5");
        Type(grid, "Block Width", width);
        Type(grid, "Block Height", "6");
        Type(grid, "Block Depth", "5");
    }
    // The request holds one fresh add of a product at the insertion point.
    static void ExpectFreshItemAt(CAddNewProductDlg& dlg)
    {
        CRequest& request = *dlg.GetRequest();
        ASSERT_EQ(request.GetCount(), 1);
        EXPECT_EQ(request.GetType(0), REQITEM_ADD);
        EXPECT_EQ(request.GetHierarchyLevel(0), HL_PRODUCT);
        const double point[] = {dlg.GetInsertionX(), dlg.GetInsertionY(), dlg.GetInsertionZ()};
        for (int i = 0; i < 3; ++i) {
            CDV value;
            ASSERT_TRUE(request.GetNewValue(0, ProductApp(14 + i), &value)) << "field " << 14 + i;
            double number = -1;
            value.GetNum(&number);
            EXPECT_NEAR(number, point[i], 1e-6) << "field " << 14 + i;
        }
        EXPECT_FALSE(request.HasNewField(0, ProductApp(438))) << "no UPC typed yet";
    }
    // The history's commands that undo would take back, the latest first, with their units.
    static CAddNewProductDlg* Dialog(CLayout& view) { return dynamic_cast<CAddNewProductDlg*>(view.GetAddProductDlg()); }
    static const VObject* FirstShelf(CLayout& view)
    {
        const auto shelves = ObjectsAt(view, HL_SUBFIXTURE);
        return shelves.empty() ? nullptr : shelves.front();
    }
    // The cereal planogram drawn by GDI and the add dialog opened a centimetre into its first
    // shelf, whose top left corner is at; null when one of them is missing.
    CAddNewProductDlg* OpenAddingOnFirstShelf(CLayout*& pLayout, MVector3D& at)
    {
        pLayout = OpenGdi(layouttest::kCereal);
        const VObject* pShelf = pLayout ? FirstShelf(*pLayout) : nullptr;
        if (!pShelf)
            return nullptr;
        at = ShelfCorner(*pShelf->Cell());
        pLayout->AddNew(MVector3D(at.x + 0.01, at.y, 0));
        return Dialog(*pLayout);
    }
};

// Two Applies and an OK add three products along the shelf, the second at the first's x plus
// its width in the root's coordinates, each as one command "Add New" of one unit "Add Cell";
// after each the request holds a fresh add at the next point, and the screen shows the three
// at their places.
TEST_F(AddingTest, ApplyAddsProductsOneAfterAnotherAlongTheShelf)
{
    MVector3D at;
    CLayout* pLayout = nullptr;
    CAddNewProductDlg* pDlg = OpenAddingOnFirstShelf(pLayout, at);
    ASSERT_NE(pDlg, nullptr);
    EXPECT_TRUE(pDlg->IsWindowVisible());
    EXPECT_TRUE(pLayout->IsAddProductDlgOpen());
    ExpectFreshItemAt(*pDlg);
    std::vector<const CCubeCell*> added;
    const char* upcs[] = {"L5-0001", "L5-0002", "L5-0003"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(upcs[k]);
        TypeProduct(*pDlg, upcs[k]);
        const CCubeCell* pNew = pDlg->GetRequest()->GetNewCell(0);
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The requested product cannot be found. Do you want to add this product to the database?", IDYES);
        testsupport::ClickButton(*pDlg, k < 2 ? 340 : IDOK);
        added.push_back(pNew);
        EXPECT_EQ(pNew->GetStringValue(ProductApp(438)), upcs[k]);
        if (k < 2) {
            EXPECT_TRUE(pDlg->IsWindowVisible()) << "Apply leaves it open";
            ExpectFreshItemAt(*pDlg);
        }
    }
    EXPECT_FALSE(pDlg->IsWindowVisible()) << "OK closes it";
    EXPECT_FALSE(pLayout->IsAddProductDlgOpen());
    ExpectFreshItemAt(*pDlg);
    for (int k = 1; k < 3; ++k) {
        const PObject* pPrevious = added[k - 1]->GetPObject();
        ASSERT_NE(pPrevious, nullptr);
        const double width = BoxWidth(GetLocalBoundingBox(*pPrevious));
        EXPECT_GT(width, 0.05);
        EXPECT_NEAR(RootX(*added[k]), RootX(*added[k - 1]) + width, 1e-5) << "product " << k + 1;
    }
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Add New/Add Cell", "Add New/Add Cell", "Add New/Add Cell"}));

    const QImage shot = Shot(*pLayout, "added_along_shelf");
    for (const CCubeCell* pCell : added) {
        const VObject* pObject = pLayout->GetViewPort()->ViewObject(pCell);
        ASSERT_NE(pObject, nullptr);
        const CRect rect = WindowRectOf(*pLayout, pObject);
        // Each block is outlined at its own x, its inside filled.
        const int y = rect.CenterPoint().y;
        EXPECT_LT(shot.pixelColor(rect.left, y).lightness(), 100) << "an edge at " << rect.left;
        EXPECT_LT(std::min(shot.pixelColor(rect.right - 1, y).lightness(), shot.pixelColor(rect.right, y).lightness()), 100)
            << "an edge at " << rect.right;
        EXPECT_GT(shot.pixelColor(rect.CenterPoint().x, y).lightness(), 200) << "filled at " << rect.CenterPoint().x;
    }
}

// What the planner types is in the units the rows are titled with: "4" under "Width (mm.)"
// is 4 millimetres, under "Width (in.)" 4 inches. Two Applies in each system add two products
// of that width side by side, in metres in the model.
TEST_F(AddingTest, TypedSizesAreInTheTitlesUnitsInMetricAndUsMeasures)
{
    const struct {
        BOOL metric;
        const char* title;
        double metres;
    } cases[] = {{TRUE, "Width (mm.)", 0.004}, {FALSE, "Width (in.)", 4 * 0.0254}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CloseApp();
        OpenApp(*s_sample, AppName(), "ADMIN pw 1 1 dsn u p");
        CAppOptions::SetMeasureToMetric(c.metric);
        MVector3D at;
        CLayout* pLayout = nullptr;
        CAddNewProductDlg* pDlg = OpenAddingOnFirstShelf(pLayout, at);
        ASSERT_NE(pDlg, nullptr);
        CIEGridWnd& grid = *pDlg->GetGrid();
        EXPECT_EQ(testsupport::Str(grid.GetValueRowCol(RowOf(grid, "Width"), 0)), c.title);
        std::vector<const CCubeCell*> added;
        for (int k = 0; k < 2; ++k) {
            const std::string upc = std::string(c.metric ? "L5-MM-" : "L5-IN-") + std::to_string(k + 1);
            TypeProduct(*pDlg, upc.c_str(), "4");
            const CCubeCell* pNew = pDlg->GetRequest()->GetNewCell(0);
            testsupport::MessageBoxScript boxes;
            boxes.Expect("The requested product cannot be found. Do you want to add this product to the database?", IDYES);
            testsupport::ClickButton(*pDlg, 340);
            added.push_back(pNew);
        }
        for (const CCubeCell* pCell : added) {
            EXPECT_NEAR(pCell->GetDoubleValue(ProductApp(17)), c.metres, 1e-9) << "the block's width";
            EXPECT_NEAR(pCell->GetDoubleValue(CFieldIdConv::AppField2MapField(17, HL_PRODUCT, ENTITY_MASTER)), c.metres, 1e-9)
                << "the product's width";
        }
        EXPECT_NEAR(RootX(*added[0]), at.x + 0.01, 1e-6);
        EXPECT_NEAR(RootX(*added[1]), RootX(*added[0]) + c.metres, 1e-6) << "the second beside the first";
        pDlg->ShowWindow(SW_HIDE);
    }
    CAppOptions::SetMeasureToMetric(FALSE);
}

// The product key that matches nothing: with ADD_PRODUCT_MATCH_REQUIRED 0 the planner is asked
// whether to add it (Yes adds it and closes, No keeps the typed values and makes no command),
// with 1 the dialog only says it is not found.
TEST_F(AddingTest, AnUnknownProductIsAddedOnlyWhenThePlannerSaysSo)
{
    const struct {
        const char* what;
        const char* matchRequired;
        const char* text;
        int answer;
        bool added;
    } cases[] = {
        {"asked, Yes", "0", "The requested product cannot be found. Do you want to add this product to the database?", IDYES,
         true},
        {"asked, No", "0", "Do you want to add this product to the database?", IDNO, false},
        {"match required", "1", "The requested product cannot be found.", IDOK, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CloseApp();
        OpenApp(*s_sample, AppName(), "ADMIN pw 1 1 dsn u p");
        CPreference::WriteSetting("ADD_PRODUCT_MATCH_REQUIRED", c.matchRequired);
        CLayout* pLayout = OpenGdi(layouttest::kCereal);
        ASSERT_NE(pLayout, nullptr);
        pLayout->AddNew(MVector3D(0.05, 0.2, 0));
        CAddNewProductDlg* pDlg = Dialog(*pLayout);
        ASSERT_NE(pDlg, nullptr);
        EXPECT_EQ(pDlg->IsMatchRequired(), std::string(c.matchRequired) == "1");
        // A UPC of its own: the product the first case adds is known to the next.
        const std::string unknown = "L5-UNKNOWN-" + std::to_string(&c - cases);
        TypeProduct(*pDlg, unknown.c_str());
        const CCubeCell* pNew = pDlg->GetRequest()->GetNewCell(0);
        const size_t before = UndoNames().size();
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect(c.text, c.answer);
            testsupport::ClickButton(*pDlg, IDOK);
            ASSERT_EQ(boxes.Seen().size(), 1u);
            if (std::string(c.matchRequired) == "1") {
                EXPECT_EQ(boxes.Seen()[0].text, "The requested product cannot be found.");
                EXPECT_EQ(boxes.Seen()[0].type & 0xF, static_cast<unsigned>(MB_OK));
            }
        }
        EXPECT_EQ(UndoNames().size(), before + (c.added ? 1 : 0));
        EXPECT_EQ(pDlg->IsWindowVisible(), !c.added);
        if (c.added) {
            EXPECT_NE(pLayout->GetViewPort()->ViewObject(pNew), nullptr) << "in the layout now";
            ExpectFreshItemAt(*pDlg);
            continue;
        }
        EXPECT_EQ(pDlg->GetRequest()->GetNewCell(0), pNew) << "the same add item";
        CDV upc;
        ASSERT_TRUE(pDlg->GetRequest()->GetNewValue(0, ProductApp(438), &upc));
        EXPECT_EQ(std::string(upc.GetText()), unknown) << "the typed values stay";
    }
}

// A UPC of the catalogue, typed alone, is that product whether or not products keep a
// separate merchandise table: OK places it without a question, and saving writes its
// position and no second product row.
TEST_F(AddingTest, AKnownUpcPlacesTheCataloguesProductWhateverTheMerchandiseTable)
{
    const std::string master = s_sample->QueryValue("SELECT min(lv10mast_id) FROM tsydata.lv10mast");
    const std::string upc = s_sample->QueryValue("SELECT upc FROM tsydata.lv10mast WHERE lv10mast_id = " + master);
    const std::string merchKey =
        s_sample->QueryValue("SELECT min(lv10merch_id) FROM tsydata.lv10merch WHERE lv10mast_id = " + master);
    const std::string products = s_sample->QueryValue("SELECT count(*) FROM tsydata.lv10mast");
    for (const char* separate : {"0", "1"}) {
        SCOPED_TRACE(std::string("SEPARATE_MERCH_TABLE ") + separate);
        CloseApp();
        OpenApp(*s_sample, AppName(), "ADMIN pw 1 1 dsn u p");
        CPreference::WriteSetting("SEPARATE_MERCH_TABLE", separate);
        const std::string lastPosition = s_sample->QueryValue("SELECT max(lv10loc_id) FROM tsydata.lv10loc");
        CLayout* pLayout = OpenGdi(layouttest::kCereal);
        ASSERT_NE(pLayout, nullptr);
        const size_t shown = ObjectsAt(*pLayout, HL_PRODUCT).size();
        pLayout->AddNew(MVector3D(0.05, 0.2, 0));
        CAddNewProductDlg* pDlg = Dialog(*pLayout);
        ASSERT_NE(pDlg, nullptr);
        Type(*pDlg->GetGrid(), "UPC", upc.c_str());
        {
            testsupport::MessageBoxScript boxes;  // a known product: nothing to ask
            testsupport::ClickButton(*pDlg, IDOK);
        }
        EXPECT_FALSE(pDlg->IsWindowVisible());
        EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Add New/Add Cell"}));
        EXPECT_EQ(ObjectsAt(*pLayout, HL_PRODUCT).size(), shown + 1);
        ASSERT_NE(m_app->GetGlobalDocument()->Save(0), 0);
        const std::string added = "FROM tsydata.lv10loc WHERE lv10loc_id > " + lastPosition;
        EXPECT_EQ(s_sample->QueryValue("SELECT string_agg(lv10mast_id::text, ',') " + added), master);
        if (std::string(separate) == "1") {
            EXPECT_EQ(s_sample->QueryValue("SELECT string_agg(lv10merch_id::text, ',') " + added), merchKey);
        }
        EXPECT_EQ(s_sample->QueryValue("SELECT count(*) FROM tsydata.lv10mast"), products) << "no second product";
        s_sample->Execute("DELETE " + added);
    }
}

// A product that is not in the catalogue goes into it only with its required fields: without
// a name the planner is told so, before any question, and the typed values stay.
TEST_F(AddingTest, ANewProductWithoutItsNameIsNotAdded)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->AddNew(MVector3D(0.05, 0.2, 0));
    CAddNewProductDlg* pDlg = Dialog(*pLayout);
    ASSERT_NE(pDlg, nullptr);
    Type(*pDlg->GetGrid(), "UPC", "L5-NAMELESS");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The requested product cannot be found. To add it to the database, enter its Product Name.", IDOK);
        testsupport::ClickButton(*pDlg, IDOK);
        ASSERT_EQ(boxes.Seen().size(), 1u);
    }
    EXPECT_TRUE(pDlg->IsWindowVisible());
    EXPECT_TRUE(UndoNames().empty());
    CDV upc;
    ASSERT_TRUE(pDlg->GetRequest()->GetNewValue(0, ProductApp(438), &upc));
    EXPECT_EQ(std::string(upc.GetText()), "L5-NAMELESS");
    // Named, it is asked about and added.
    Type(*pDlg->GetGrid(), "Product", "Nameless no more");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Do you want to add this product to the database?", IDYES);
        testsupport::ClickButton(*pDlg, IDOK);
    }
    EXPECT_FALSE(pDlg->IsWindowVisible());
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Add New/Add Cell"}));
}

// A UPC that is a key field of the product master may not be empty: OK closes the dialog and
// adds nothing, Apply does nothing at all; a UPC that is no key field blocks nothing.
TEST_F(AddingTest, AnEmptyKeyUpcClosesOnOkAndApplyDoesNothing)
{
    const std::string upcField = std::to_string(CFieldIdConv::AppField2MapField(438, HL_PRODUCT, ENTITY_MASTER));
    ChangeMap("key_flags = 2", "key_flags = 0", upcField);
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->AddNew(MVector3D(0.05, 0.2, 0));
    CAddNewProductDlg* pDlg = Dialog(*pLayout);
    ASSERT_NE(pDlg, nullptr);
    EXPECT_TRUE(pDlg->IsUpcKey());
    Type(*pDlg->GetGrid(), "Product", "No UPC");
    const CCubeCell* pNew = pDlg->GetRequest()->GetNewCell(0);
    {
        testsupport::MessageBoxScript boxes;  // no question at all
        testsupport::ClickButton(*pDlg, 340);
        EXPECT_TRUE(pDlg->IsWindowVisible());
        EXPECT_EQ(pDlg->GetRequest()->GetNewCell(0), pNew) << "Apply left the item as it was";
        testsupport::ClickButton(*pDlg, IDOK);
    }
    EXPECT_FALSE(pDlg->IsWindowVisible());
    EXPECT_FALSE(pLayout->IsAddProductDlgOpen());
    EXPECT_TRUE(UndoNames().empty());
    ExpectFreshItemAt(*pDlg);
}

// The document refuses the add (a field validation): the dialog stays open with the typed
// values, and no command is kept; after No to the question none is made either.
TEST_F(AddingTest, ARefusedAddKeepsTheTypedValuesAndNoCommand)
{
    const std::string facings = std::to_string(CFieldIdConv::AppField2MapField(403, HL_PRODUCT, ENTITY_LOCATION));
    ChangeMap("validation = '{' || field_id || '} <= 5', validation_error = 'At most five wide'",
              "validation = NULL, validation_error = NULL", facings);
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->AddNew(MVector3D(0.05, 0.2, 0));
    CAddNewProductDlg* pDlg = Dialog(*pLayout);
    ASSERT_NE(pDlg, nullptr);
    TypeProduct(*pDlg, "L5-WIDE");
    Type(*pDlg->GetGrid(), "Facings Wide", "9");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Do you want to add this product to the database?", IDYES).Expect("At most five wide", IDOK);
        testsupport::ClickButton(*pDlg, IDOK);
    }
    EXPECT_TRUE(pDlg->IsWindowVisible());
    EXPECT_TRUE(pLayout->IsAddProductDlgOpen());
    EXPECT_TRUE(UndoNames().empty()) << "no command of a refused add";
    CRequest& request = *pDlg->GetRequest();
    ASSERT_EQ(request.GetCount(), 1);
    CDV value;
    ASSERT_TRUE(request.GetNewValue(0, ProductApp(438), &value));
    EXPECT_EQ(std::string(value.GetText()), "L5-WIDE");
    EXPECT_EQ(pDlg->GetGrid()->GetValueRowCol(RowOf(*pDlg->GetGrid(), "UPC"), 1), "L5-WIDE") << "the grid shows it";
    // Corrected, the same dialog adds it.
    Type(*pDlg->GetGrid(), "Facings Wide", "3");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Do you want to add this product to the database?", IDYES);
        testsupport::ClickButton(*pDlg, IDOK);
    }
    EXPECT_FALSE(pDlg->IsWindowVisible());
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Add New/Add Cell"}));
}

// Cancel hides the dialog with a fresh item; the adding tool's next click shows the same
// dialog with the new point in the item, the root container the view's.
TEST_F(AddingTest, TheAddingToolShowsTheOneDialogAgainAtTheClickedPoint)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 607);
    ASSERT_NE(dynamic_cast<CAddingTool*>(pLayout->m_pToolState), nullptr);
    const VObject* pShelf = FirstShelf(*pLayout);
    ASSERT_NE(pShelf, nullptr);
    const CRect shelf = WindowRectOf(*pLayout, pShelf);
    const CPoint first(shelf.left + 10, shelf.top - 10);
    Click(*pLayout, first);
    CAddNewProductDlg* pDlg = Dialog(*pLayout);
    ASSERT_NE(pDlg, nullptr);
    const MVector3D expected = pLayout->GetViewPort()->GetRootCoordinates(first);
    EXPECT_NEAR(pDlg->GetInsertionX(), expected.x, 1e-6);
    EXPECT_NEAR(pDlg->GetInsertionY(), expected.y, 1e-6);
    EXPECT_EQ(pDlg->GetRootContainer(), pLayout->GetRootCell());
    Type(*pDlg->GetGrid(), "Product", "Typed then cancelled");
    testsupport::ClickButton(*pDlg, IDCANCEL);
    EXPECT_FALSE(pDlg->IsWindowVisible());
    EXPECT_FALSE(pLayout->IsAddProductDlgOpen());
    ExpectFreshItemAt(*pDlg);
    EXPECT_EQ(testsupport::Str(pDlg->GetGrid()->GetValueRowCol(RowOf(*pDlg->GetGrid(), "Product"), 1)), "");

    const CPoint second(shelf.left + 40, shelf.top - 10);
    Click(*pLayout, second);
    EXPECT_EQ(Dialog(*pLayout), pDlg) << "the one dialog again";
    EXPECT_TRUE(pDlg->IsWindowVisible());
    EXPECT_TRUE(pLayout->IsAddProductDlgOpen());
    const MVector3D moved = pLayout->GetViewPort()->GetRootCoordinates(second);
    EXPECT_NEAR(pDlg->GetInsertionX(), moved.x, 1e-6);
    ExpectFreshItemAt(*pDlg);
    EXPECT_TRUE(UndoNames().empty());
}

// A cell copied into the view as a drop, copy or paste does.
class AddObjectTest : public AddingTest {
protected:
    const char* AppName() const override { return "oxel_layoutdrops"; }
    int Add(CLayout& view, const CCubeCell* pSource, MVector3D position, CCubeCell*& pNew,
            const CCubeCell* pParent = nullptr)
    {
        CCubeDoc* pDoc = m_app->GetGlobalDocument();
        auto* pCommand = new CUserCommand("Drop", pDoc);
        const int result = view.AddObject(pCommand, pSource, position, pNew, pParent, 0);
        // The caller's command: one nothing joined leaves the history again.
        if (pCommand->IsEmpty()) {
            pDoc->GetHistory()->RemoveCommand(pCommand);
            delete pCommand;
        }
        return result;
    }
    static void SetField(const CCubeCell* pCell, WORD field, long number)
    {
        CDV value(DV_LONG);
        value.SetNum(number);
        const_cast<CCubeCell*>(pCell)->SetValue(field, &value);
    }
    static long FieldNumber(const CCubeCell* pCell, WORD field) { return pCell->GetLongValue(field); }
    void TearDown() override
    {
        CPreference::WriteSetting("product version", "0");
        AddingTest::TearDown();
    }
};

const DWORD kSubSkuEntity = 0x20000;
const DWORD kPlanFactEntity = 0x800;
const WORD kPlanogramSubAssortment = 28370, kPlanogramMerchLevel = 22786;
const WORD kProductSubAssortment = 22095, kAssortmentStatus = 22096;

// With the drop-choice flag a section asks "Drag and Drop" (Cancel adds nothing; the second
// choice asks whether to save straight to the database, No adds nothing); a fixture never asks.
TEST_F(AddObjectTest, OnlyASectionAsksTheCopyChoice)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->m_bDropChoice = 1;
    const auto fixtures = ObjectsAt(*pLayout, HL_FIXTURE);
    ASSERT_FALSE(fixtures.empty());
    const CCubeCell* pSection = pLayout->GetRootCell();
    CCubeCell* pNew = nullptr;
    std::string label;
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(DragDrop::IDD, [&](CDialog& d) {
            CString text;
            d.GetDlgItemText(531, text);
            label = testsupport::Str(text);
            EXPECT_EQ(d.GetCheckedRadioButton(528, 530), 528);
            testsupport::ClickButton(d, 535);
        });
        EXPECT_EQ(Add(*pLayout, pSection, MVector3D(0.5, 0, 0), pNew), 0);
    }
    EXPECT_EQ(label, "") << "no level name for a section";
    EXPECT_EQ(pNew, nullptr);
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(DragDrop::IDD, [&](CDialog& d) {
            d.CheckRadioButton(528, 530, 529);
            testsupport::ClickButton(d, IDOK);
        });
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Changes will be saved directly to database. Do you want to continue?", IDNO);
        EXPECT_EQ(Add(*pLayout, pSection, MVector3D(0.5, 0, 0), pNew), 0);
    }
    EXPECT_EQ(pNew, nullptr);
    EXPECT_TRUE(UndoNames().empty());

    const CCubeCell* pFixture = fixtures.front()->Cell();
    EXPECT_EQ(Add(*pLayout, pFixture, MVector3D(2.5, 0, 0), pNew), 1) << "no question for a fixture";
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetHierarchyLevel(), HL_FIXTURE);
    EXPECT_NEAR(CLayout::GetLocation(pNew).x, 2.5, 1e-6);
    EXPECT_NE(pLayout->GetViewPort()->ViewObject(pNew), nullptr);
    // The fixture's shelves come with it, each its own unit after the fixture's.
    std::string names = "Drop";
    POSITION pos = nullptr;
    for (CRelative* p = pFixture->GetFirstChild(pos); p; p = pFixture->GetNextChild(pos))
        names += "/AddChildObject";
    EXPECT_GT(names.size(), std::string("Drop").size());
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{names + "/AddObject"}));
}

// A section copied within its store takes the same-store copy mode: the ID dialog opens
// without Cancel and the copy gets the typed ID as version 1; from another store the copy
// mode is 0 and nothing is asked.
TEST_F(AddObjectTest, ASectionCopiedWithinItsStoreAsksForANewIdAndFromAnotherStoreNot)
{
    CLayout* pLayout = OpenFromCatalogue(5, "S001-A1", IDYES);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->GetRootLevel(), HL_LOCATION6);
    const auto sections = ObjectsAt(*pLayout, HL_SECTION);
    ASSERT_FALSE(sections.empty());
    const CCubeCell* pSection = sections.front()->Cell();
    const long store = Number(pLayout->GetRootCell(), 7);
    ASSERT_GT(store, 0);
    ASSERT_EQ(Number(pSection, 7), store);
    CCubeCell* pNew = nullptr;
    bool cancelShown = true;
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CUserId::IDD, [&](CDialog& d) {
            CWnd* pCancel = d.GetDlgItem(IDCANCEL);
            cancelShown = pCancel && pCancel->IsWindowVisible();
            d.SetDlgItemText(7020, "S001-COPY");
            testsupport::ClickButton(d, IDOK);
        });
        ASSERT_EQ(Add(*pLayout, pSection, MVector3D(30, 0, 0), pNew), 1);
        EXPECT_EQ(dialogs.Seen(), (std::vector<unsigned>{CUserId::IDD}));
    }
    EXPECT_FALSE(cancelShown) << "the same-store mode has no Cancel";
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(testsupport::Str(pNew->GetStringValue(67)), "S001-COPY");
    EXPECT_EQ(Number(pNew, 2), 1);

    SetNumber(pSection, 7, store + 1000);
    pNew = nullptr;
    {
        testsupport::DialogScript dialogs;
        ASSERT_EQ(Add(*pLayout, pSection, MVector3D(40, 0, 0), pNew), 1);
        EXPECT_TRUE(dialogs.Seen().empty()) << "another store's section is copied without a question";
    }
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetHierarchyLevel(), HL_SECTION);
    SetNumber(pSection, 7, store);
}

// A product of a sub-assortment dropped on a planogram with no sub-assortment and no
// assortment attributes is added without a question and gives the planogram and its products
// the sub-assortment.
TEST_F(AddObjectTest, ASubAssortmentProductOnAPlanogramWithoutOneAssignsItWithoutAsking)
{
    CPreference::WriteSetting("product version", "5.2");
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pPlanogram = pLayout->GetRootCell();
    ASSERT_EQ(pPlanogram->GetHierarchyLevel(), HL_SECTION);
    for (WORD field : {kPlanogramSubAssortment, kPlanogramMerchLevel, WORD(22787), WORD(22788), WORD(22789), WORD(22797)})
        ASSERT_EQ(FieldNumber(pPlanogram, field), 0) << field;
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_GE(products.size(), 2u);
    const CCubeCell* pSource = products.front()->Cell();
    AddRow(pSource, HL_TYPE(1), kPlanFactEntity, {{15103, 7}, {15104, 13}});
    CCubeCell* pNew = nullptr;
    MVector3D at = CLayout::GetLocation(pSource);
    at.x += 0.5;
    // An unscripted box would fail the test.
    ASSERT_EQ(Add(*pLayout, pSource, at, pNew, dynamic_cast<const CCubeCell*>(pSource->GetParent())), 1);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(FieldNumber(pNew, kProductSubAssortment), 7);
    EXPECT_EQ(FieldNumber(pNew, kAssortmentStatus), 2);
    EXPECT_EQ(FieldNumber(pPlanogram, kPlanogramSubAssortment), 7);
    EXPECT_EQ(FieldNumber(pPlanogram, kPlanogramMerchLevel), 3) << "levels 11 to 20 count as 1 to 10";
    EXPECT_EQ(FieldNumber(products[1]->Cell(), kProductSubAssortment), 7) << "the planogram's products take it";
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Drop/AddObject"}));
}

// A sub-assortment of another merchandise level than the planogram's, with placed products
// below it, is refused with its message and adds nothing; below version 5.2 a planogram with
// another sub-assortment asks first, and No adds nothing.
TEST_F(AddObjectTest, AnotherMerchandiseLevelIsRefusedAndAnotherSubAssortmentAsked)
{
    CPreference::WriteSetting("product version", "5.2");
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pPlanogram = pLayout->GetRootCell();
    SetField(pPlanogram, kPlanogramMerchLevel, 4);
    std::unique_ptr<CCubeCell> source(CCellBuilder::CreateCell(HL_PRODUCT, ENTITY_LOCATION, PLANE_LOCATION));
    // Its own product row first: a cell takes the level of its first row.
    AddRow(source.get(), HL_PRODUCT, ENTITY_LOCATION, {});
    ASSERT_EQ(source->GetHierarchyLevel(), HL_PRODUCT);
    AddRow(source.get(), HL_TYPE(1), kPlanFactEntity, {{15103, 7}, {15104, 3}});
    std::unique_ptr<CCubeCell> placed(CCellBuilder::CreateCell(HL_PRODUCT, ENTITY_LOCATION, PLANE_LOCATION));
    AddRow(placed.get(), HL_PRODUCT, ENTITY_LOCATION, {{CFieldIdConv::AppField2MapField(439, HL_PRODUCT, ENTITY_LOCATION), 1}});
    placed->SetParent(source.get(), 0);
    CCubeCell* pNew = nullptr;
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("You Cannot Drop a Merchandise member of a different\nmerchandise level than existing planogram "
                     "items. Please either\nRemove the current planogram items or Open a different Assortment Layout "
                     "Plan",
                     IDOK);
        EXPECT_EQ(Add(*pLayout, source.get(), MVector3D(0.5, 0.1, 0), pNew), 0);
    }
    EXPECT_EQ(pNew, nullptr);
    EXPECT_TRUE(UndoNames().empty());
    placed->SetParent(nullptr, 0);

    CPreference::WriteSetting("product version", "0");
    SetField(pPlanogram, kPlanogramSubAssortment, 5);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    const CCubeCell* pSource = products.front()->Cell();
    AddRow(pSource, HL_PRODUCT, kSubSkuEntity, {{28004, 7}});
    const size_t before = ObjectsAt(*pLayout, HL_PRODUCT).size();
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Do you want to change or assign the selected assortment to this planogram?", IDNO);
        EXPECT_EQ(Add(*pLayout, pSource, MVector3D(0.5, 0.1, 0), pNew), 0);
    }
    EXPECT_EQ(pNew, nullptr);
    EXPECT_EQ(ObjectsAt(*pLayout, HL_PRODUCT).size(), before);
    EXPECT_EQ(FieldNumber(pPlanogram, kPlanogramSubAssortment), 5);
    EXPECT_TRUE(UndoNames().empty());
}

// Products added one after another, each under its command, and undone again leave the view
// as it was: every added product's object goes with its undo.
TEST_F(AddObjectTest, UndoingSeveralAddsTakesTheirObjectsOutOfTheView)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    const size_t before = products.size();
    const CCubeCell* pSource = products.front()->Cell();
    const auto* pShelf = dynamic_cast<const CCubeCell*>(pSource->GetParent());
    CCommandHistory* pHistory = m_app->GetGlobalDocument()->GetHistory();
    pHistory->ClearHistory();
    for (int i = 0; i < 30; ++i) {
        CCubeCell* pNew = nullptr;
        ASSERT_EQ(Add(*pLayout, pSource, MVector3D(0.01 * i, 0.02, 0), pNew, pShelf), 1);
    }
    pLayout->UpdateWindow();
    EXPECT_EQ(ObjectsAt(*pLayout, HL_PRODUCT).size(), before + 30);
    int undone = 0;
    while (pHistory->GetUndoCommand() && undone < 40) {
        pHistory->UndoCommand();
        ++undone;
    }
    pLayout->UpdateWindow();
    EXPECT_EQ(undone, 30);
    EXPECT_EQ(ObjectsAt(*pLayout, HL_PRODUCT).size(), before);
}

// The level name follows the label's text for a level above the section.
TEST_F(AddObjectTest, TheChoiceNamesTheLevelAboveASection)
{
    DragDrop dialog("Store", HL_STORE, nullptr);
    std::string label;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(DragDrop::IDD, [&](CDialog& d) {
        CString text;
        d.GetDlgItemText(531, text);
        label = testsupport::Str(text);
        testsupport::ClickButton(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_EQ(label, "For all planograms under this  Store");
}

// A department copied into another store's view takes every one of its sections, though no
// open view holds them.
TEST_F(AddObjectTest, ADepartmentCopiedIntoAnotherStoreTakesEverySectionOfIt)
{
    CLayout* pLayout = OpenFromCatalogue(3, "S002", IDYES);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->GetRootLevel(), HL_STORE);
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    const CCubeCell* pDepartment = pDoc->GetCell(HL_LOCATION5, ENTITY_LOCATION, "11", 1);
    ASSERT_NE(pDepartment, nullptr) << "S001's Grocery";
    const int stored = std::atoi(s_sample->QueryValue("SELECT count(*) FROM tsydata.lv7loc WHERE lv5loc_id = 11").c_str());
    ASSERT_GT(stored, 0);
    CCubeCell* pNew = nullptr;
    ASSERT_EQ(Add(*pLayout, pDepartment, MVector3D(1, 0, 1), pNew), 1);
    ASSERT_NE(pNew, nullptr);
    std::function<int(const CCubeCell*)> sections = [&](const CCubeCell* pCell) {
        int count = pCell->GetHierarchyLevel() == HL_SECTION ? 1 : 0;
        POSITION pos = nullptr;
        for (CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos))
            if (const auto* pChild = dynamic_cast<const CCubeCell*>(p))
                count += sections(pChild);
        return count;
    };
    EXPECT_EQ(sections(pNew), stored);
    pLayout->SendMessage(WM_COMMAND, 33043);
}

// Three copies of one assembly instance dropped in a row: the first new cell stays the
// assembly cell of the next two, and numbering gives the three one new instance.
TEST_F(AddObjectTest, DropsOfOneAssemblyInstanceShareOneNewInstance)
{
    // The copies carry the assembly fields when the map names them their own template fields.
    std::string fields;
    for (int app : {164, 165})
        for (HL_TYPE level : {HL_FIXTURE, HL_SUBFIXTURE})
            fields += (fields.empty() ? "" : ", ") +
                      std::to_string(CFieldIdConv::AppField2MapField(static_cast<WORD>(app), level, ENTITY_LOCATION));
    ChangeMap("template_field_id = field_id", "template_field_id = 0", fields);
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto fixtures = ObjectsAt(*pLayout, HL_FIXTURE);
    const auto shelves = ObjectsAt(*pLayout, HL_SUBFIXTURE);
    ASSERT_GE(shelves.size(), 2u);
    const CCubeCell* parts[] = {fixtures.front()->Cell(), shelves[0]->Cell(), shelves[1]->Cell()};
    for (const CCubeCell* pPart : parts) {
        SetNumber(pPart, 164, 77);
        SetNumber(pPart, 165, 1);
    }
    pLayout->ResetFixtureAssemblyDrops();
    std::vector<CCubeCell*> made;
    for (const CCubeCell* pPart : parts) {
        CCubeCell* pNew = nullptr;
        ASSERT_EQ(Add(*pLayout, pPart, MVector3D(3.0, 0.1 * static_cast<double>(made.size()), 0), pNew,
                      pPart->GetHierarchyLevel() == HL_SUBFIXTURE ? parts[0] : nullptr),
                  1);
        made.push_back(pNew);
        EXPECT_EQ(pLayout->GetFixtureAssemblyCell(), made.front()) << "the instance's first new cell";
        EXPECT_EQ(Number(pNew, 165), -1) << "marked for numbering";
    }
    pLayout->UpdateInstanceOfDroppedFixtureAssemblies();
    for (CCubeCell* pNew : made) {
        EXPECT_EQ(Number(pNew, 164), 77);
        EXPECT_EQ(Number(pNew, 165), 2) << "one above the instance in use";
    }
    for (const CCubeCell* pPart : parts)
        EXPECT_EQ(Number(pPart, 165), 1) << "the originals keep theirs";
}

// A copy beside a product on a shelf of type 2 moves by half its width when the shelf's field
// 26 is set, else by its width and a little more.
TEST_F(AddObjectTest, TheDropLocationBesideAProductFollowsItsShelf)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    const CCubeCell* pProduct = products.front()->Cell();
    const auto* pShelf = dynamic_cast<const CCubeCell*>(pProduct->GetParent());
    ASSERT_NE(pShelf, nullptr);
    ASSERT_EQ(Number(pShelf, 25), 2);
    const double width = BoxWidth(GetLocalBoundingBox(*pProduct->GetPObject()));
    MVector3D base = CLayout::GetLocation(pProduct);
    for (const CCubeCell* p = pShelf; p && p->GetHierarchyLevel() > HL_SECTION;
         p = dynamic_cast<const CCubeCell*>(p->GetParent())) {
        const MVector3D up = CLayout::GetLocation(p);
        base.x += up.x;
        base.y += up.y;
    }
    const struct {
        long justify;
        double step;
    } cases[] = {{1, width / 2}, {0, width + 0.00001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.justify);
        SetNumber(pShelf, 26, c.justify);
        MVector3D at;
        pLayout->GetNewDropLocation(at, pProduct);
        EXPECT_NEAR(at.x, base.x + c.step, 1e-9);
        EXPECT_NEAR(at.y, base.y, 1e-9);
    }
}

// The facings from an assortment's units: the units over high times deep facings, rounded
// up, a 0 high or deep counting as 1.
TEST_F(AddObjectTest, FacingsFromUnitsDivideByHighAndDeep)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_GE(products.size(), 2u);
    const CCubeCell* pSource = products[0]->Cell();
    const CCubeCell* pNew = products[1]->Cell();
    // The source's units are held in its minimum-facings-wide field for the test.
    const WORD units = CFieldIdConv::AppField2MapField(426, HL_PRODUCT, ENTITY_LOCATION);
    CPreference::WriteSetting("POG_ASSORT_UNITSFIELD", std::to_string(units).c_str());
    const struct {
        long units, high, deep, facings;
    } cases[] = {{10, 2, 3, 2}, {10, 0, 3, 4}, {10, 2, 0, 5}, {1, 2, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.units) + " " + std::to_string(c.high) + " " + std::to_string(c.deep));
        SetNumber(pSource, 426, c.units);
        SetNumber(pNew, 404, c.high);
        SetNumber(pNew, 402, c.deep);
        EXPECT_EQ(pLayout->SetFacingsFromAssortment(pSource, pNew), 1);
        EXPECT_EQ(Number(pNew, 403), c.facings);
    }
    CPreference::WriteSetting("POG_ASSORT_UNITSFIELD", "0");
    EXPECT_EQ(pLayout->SetFacingsFromAssortment(pSource, pNew), -1) << "no units field, no facings";
}

}  // namespace
}  // namespace layouttools
