// The Add dialog's product adds on the sample database: Fields... changes the rows shown; with
// the separate merchandise table a typed UPC and order code of a product that already has a
// merchandise row of the typed type is that product, refused by a database list and placed by
// a layout, while a new product takes its merchandise key from the key counters; the BPT
// add's location picker keeps to the logon's location.
#include "layout/LayoutViews.h"

#include "dbviews/DatabaseDoc.h"
#include "managers/HierarchyDialogs.h"
#include "managers/IEAddBPTDialog.h"
#include "managers/IEAddDlg.h"
#include "managers/IEGridWnd.h"

#include "CfgSet.h"
#include "GridCfg.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Request.h"

#include "IdGen.h"
#include "Preference.h"

#include "GXResourceIds.h"

#include "helpers/IEGridTyping.h"

#include <cstdlib>

namespace layouttest {
namespace {

// A single bit, so it can be or-ed with ENTITY_MASTER, as the database list test does, or stand
// alone, as in the layout test's new merchandise method.
constexpr DWORD kAddMerchEntity = 0x800000;
constexpr int kProductAddDialog = 281;
constexpr int kAddCfgDialog = 142;
constexpr int kAddDisplayList = 192;
constexpr int kAddRemoveField = 182;
constexpr int kAddFieldsModal = 344;
// The sample's product add layout: UPC, order code, name, merchandise type, facings, sizes.
constexpr ROWCOL kAddUpcRow = 1;
// Rows count from 1 and column 0 holds the field titles. The number holds only while UPC is still
// in the layout: once the Fields dialog removes it, the order code moves up to row 1.
constexpr ROWCOL kAddCodeRow = 2;

// Turns an application field number into the schema map's field for products. The entity belongs
// to the question: field 454 is read below once for ENTITY_LOCATION and once for kAddMerchEntity.
WORD ProductField(int app, DWORD entity) { return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_PRODUCT, entity); }

class AddProductTest : public LayoutViews {
protected:
    void SetUp() override
    {
        CIEGridWnd::RegisterClass();
        OpenApp(*s_sample, "oxel_addproduct", "ADMIN pw 1 1 dsn u p");
    }
    void TearDown() override
    {
        // Two tests switch the setting to "1". Putting it back here rather than at their ends also
        // covers a test that a failed ASSERT cuts short, because TearDown still runs then.
        CPreference::WriteSetting("SEPARATE_MERCH_TABLE", "0");
        LayoutViews::TearDown();
    }
    // Asks the database itself, past the documents and their cells, so a test can compare what the
    // application holds with what is stored.
    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }
    static void Type(CIEGridWnd& grid, ROWCOL row, const char* text)
    {
        // The text needs at least one character: the helper opens the cell with the key of the
        // first one and then types the whole text into the edit control.
        shelltest::TypeInIEGrid(grid, row, GX_IDS_CTRL_EDIT, text);
    }
    // A field of the entity's table, as a number (0 when none).
    static long Number(const CCubeCell& cell, int app, DWORD entity)
    {
        // A stored 0, a null and a field the cell lacks all come back as 0, so a comparison with a
        // real key fails for each of them.
        CDV value;
        long number = 0;
        if (cell.GetValue(ProductField(app, entity), &value) && !value.IsNull())
            value.GetNum(&number);
        return number;
    }
    // A product add's request: one item of the level under the container, of the merchandise
    // type given, at x.
    std::unique_ptr<CRequest> ProductRequest(CCubeDoc* pDoc, const CCubeCell* pContainer, DWORD entity,
                                             long merchType)
    {
        // The caller owns the request while the add dialog gets a bare pointer to it. The tests
        // therefore declare the request before the dialog, so that it is destroyed after it.
        auto request = std::make_unique<CRequest>(pDoc);
        if (pContainer)
            request->SetRootContainer(pContainer);
        // Only the location bit makes this a location plane; ENTITY_MASTER with the merchandise
        // bit, or the merchandise bit alone, goes to the master plane.
        request->AppendAddItem((entity & ENTITY_LOCATION) ? PLANE_LOCATION : PLANE_MASTER, HL_PRODUCT, entity, nullptr);
        CDV type(DV_LONG);
        type.SetNum(merchType);
        // Item 0 is the one just appended. The type goes into the merchandise entity's field
        // whatever the item's own entity is.
        request->SetNewValue(0, ProductField(926, kAddMerchEntity), &type);
        return request;
    }
    // The sample's first product's UPC, order code, master and merchandise type.
    struct Product {
        std::string upc, code;
        long master = 0, merchType = 0;
    };
    static Product FirstProduct()
    {
        // The type is read from a merchandise row the product already has, so merchType stands for
        // an existing method. The tests use merchType + 1 as a new one, which holds only while the
        // sample has no such row for this product.
        Product p;
        p.master = std::atol(Query("SELECT min(lv10mast_id) FROM tsydata.lv10mast").c_str());
        const std::string key = std::to_string(p.master);
        p.upc = Query("SELECT upc FROM tsydata.lv10mast WHERE lv10mast_id = " + key);
        p.code = Query("SELECT order_code FROM tsydata.lv10mast WHERE lv10mast_id = " + key);
        p.merchType = std::atol(Query("SELECT merch_lkup FROM tsydata.lv10merch WHERE lv10mast_id = " + key).c_str());
        return p;
    }
    // The next merchandise key the counters would give.
    long NextMerchKey()
    {
        // Asking uses up a key, so this is not a plain look: two calls in a row give different
        // keys.
        CIdGen keys(m_app->GetLorvantiDb());
        return std::atol(keys.GetNextId(HL_PRODUCT, 13));
    }
};

// The work happens inside DoModal: the outer script's handler presses Fields... twice, first
// ending that dialog with OK and then with Cancel, and notes the grid's row count and first title
// before and after each.
TEST_F(AddProductTest, FieldsReplacesTheLayoutOnOkAndKeepsItOnCancel)
{
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    auto request = ProductRequest(pDoc, nullptr, ENTITY_MASTER, 1);
    CIEAddDlg dialog(request.get(), IEADD_SCAN, HL_PRODUCT, pDoc, 1, ENTITY_MASTER, m_pMain, 0, 0);
    std::vector<int> rows;
    std::vector<std::string> firstTitles;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(kProductAddDialog, [&](CDialog& d) {
        auto& add = dynamic_cast<CIEAddDlg&>(d);
        CIEGridWnd& grid = *add.GetGrid();
        rows.push_back(static_cast<int>(grid.GetRowCount()));
        firstTitles.push_back(testsupport::Str(grid.GetValueRowCol(1, 0)));
        for (int answer : {IDOK, IDCANCEL}) {
            // Must be in place before the click on Fields..., because that click returns only
            // after the inner dialog has closed.
            testsupport::DialogScript fields;
            fields.OnDialog(kAddCfgDialog, [answer](CDialog& cfg) {
                auto& list = *dynamic_cast<CCheckListBox*>(cfg.GetDlgItem(kAddDisplayList));
                // Index -1 clears the selection of the whole list, so the removal takes the first
                // field and nothing else.
                list.SetSel(-1, FALSE);
                list.SetSel(0, TRUE);
                // A list box sends no LBN_SELCHANGE when its selection is set by code, so the test
                // sends the notice a user's click would cause.
                cfg.SendMessage(WM_COMMAND, MAKEWPARAM(kAddDisplayList, LBN_SELCHANGE),
                                reinterpret_cast<LPARAM>(list.m_hWnd));
                testsupport::ClickButton(cfg, kAddRemoveField);
                testsupport::ClickButton(cfg, answer);
            });
            testsupport::ClickButton(d, kAddFieldsModal);
            rows.push_back(static_cast<int>(grid.GetRowCount()));
            firstTitles.push_back(testsupport::Str(grid.GetValueRowCol(1, 0)));
        }
        // Compares pointers, not contents: after an accepted and a cancelled change the grid must
        // still use the very configuration the dialog's set holds.
        CGridCfg* pCfg = nullptr;
        add.GetGridSet()->GetGridCfg(HL_PRODUCT, pCfg);
        EXPECT_EQ(grid.GetGridCfg(), pCfg) << "the grid shows the dialog's set";
        testsupport::ClickButton(d, IDCANCEL);
    });
    dialog.DoModal();
    // The UPC row removed on OK; a second removal cancelled keeps the order code first.
    EXPECT_EQ(rows, (std::vector<int>{8, 7, 7}));
    EXPECT_EQ(firstTitles, (std::vector<std::string>{"UPC", "Order Code", "Order Code"}));
}

TEST_F(AddProductTest, ADatabaseListRefusesAnExistingMerchandiseMethodAndStays)
{
    CPreference::WriteSetting("SEPARATE_MERCH_TABLE", "1");
    const Product p = FirstProduct();
    // The document is owned here, outside the loop, so it outlives the request and dialog of each
    // case, which point to it.
    std::unique_ptr<CDatabaseDoc> pDoc(static_cast<CDatabaseDoc*>(RUNTIME_CLASS(CDatabaseDoc)->CreateObject()));
    ASSERT_NE(pDoc, nullptr);
    const std::string before = Query("SELECT count(*) FROM tsydata.lv10merch");
    const struct {
        const char* what;
        long merchType;
        bool refused;
    } cases[] = {{"the same merchandise type", p.merchType, true}, {"another type", p.merchType + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto request = ProductRequest(pDoc.get(), nullptr, ENTITY_MASTER | kAddMerchEntity, c.merchType);
        CIEAddDlg dialog(request.get(), IEADD_DBVIEW, HL_PRODUCT, pDoc.get(), 1, ENTITY_MASTER | kAddMerchEntity,
                         m_pMain, 0, 0);
        bool stayed = false;
        bool found = false;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(kProductAddDialog, [&](CDialog& d) {
            auto& add = dynamic_cast<CIEAddDlg&>(d);
            Type(*add.GetGrid(), kAddUpcRow, p.upc.c_str());
            Type(*add.GetGrid(), kAddCodeRow, p.code.c_str());
            EXPECT_EQ(add.GetMasterId(), p.master);
            {
                // The box is expected twice for a refused type: here for the direct call of
                // IsUniqueKey, and below when OK runs the check again.
                testsupport::MessageBoxScript boxes;
                if (c.refused)
                    boxes.Expect("Merchandise Method already exists.  Please select another method.", IDOK);
                EXPECT_EQ(add.IsUniqueKey(), c.refused ? 0 : 1);
            }
            const CCubeCell* pExisting = add.GetExisting();
            found = pExisting != nullptr;
            if (pExisting) {
                EXPECT_EQ(Number(*pExisting, 3, ENTITY_MASTER), p.master) << "the product of the typed master";
            }
            // The accepted type is cancelled rather than confirmed, since OK would go on to add
            // the product and the row count compared at the end has to stay the same.
            if (!c.refused) {
                testsupport::ClickButton(d, IDCANCEL);
                return;
            }
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Merchandise Method already exists.  Please select another method.", IDOK);
            testsupport::ClickButton(d, IDOK);
            // Read before Cancel, which is what finally lets DoModal return after the refused OK.
            stayed = ::IsWindow(d.GetSafeHwnd()) && d.IsWindowVisible();
            testsupport::ClickButton(d, IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(stayed, c.refused);
        EXPECT_EQ(found, c.refused);
        EXPECT_EQ(dialog.GetNewCell(), nullptr);
    }
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10merch"), before);
}

TEST_F(AddProductTest, ALayoutPlacesTheExistingProductAndANewMethodTakesAMerchandiseKey)
{
    CPreference::WriteSetting("SEPARATE_MERCH_TABLE", "1");
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto fixtures = ObjectsAt(*pLayout, HL_FIXTURE);
    ASSERT_FALSE(fixtures.empty());
    const CCubeCell* pFixture = fixtures.front()->Cell();
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    const Product p = FirstProduct();
    // A position of the product in the layout; a merchandise row of another type.
    const struct {
        const char* what;
        DWORD entity;
        long merchType;
        bool existing;
    } cases[] = {{"the product placed again", ENTITY_LOCATION, p.merchType, true},
                 {"a new merchandise method", kAddMerchEntity, p.merchType + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a position needs a fixture to stand on; a merchandise row belongs to no container.
        auto request = ProductRequest(pDoc, c.existing ? pFixture : nullptr, c.entity, c.merchType);
        CIEAddDlg dialog(request.get(), IEADD_SCAN, HL_PRODUCT, pDoc, 1, c.entity, pLayout, 0, 0);
        // NextMerchKey takes a key itself, so the dialog gets the one after: if it returns 500
        // here, the new row must have 501. It is asked just before the dialog runs, so keys taken
        // by an earlier case don't matter. For the existing product the sample's merchandise key
        // equals its master key.
        const long expectedKey = c.existing ? p.master : NextMerchKey() + 1;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(kProductAddDialog, [&](CDialog& d) {
            auto& add = dynamic_cast<CIEAddDlg&>(d);
            if (c.existing)
                add.SetNewLocation(0.25f, 0.0f, 0.0f);
            Type(*add.GetGrid(), kAddUpcRow, p.upc.c_str());
            Type(*add.GetGrid(), kAddCodeRow, p.code.c_str());
            testsupport::ClickButton(d, IDOK);
        });
        // The same product and type that the database list refuses is accepted here, with no
        // message box expected.
        EXPECT_EQ(dialog.DoModal(), IDOK);
        const CCubeCell* pNew = dialog.GetNewCell();
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(pNew->GetHierarchyLevel(), HL_PRODUCT);
        if (c.existing) {
            EXPECT_EQ(pNew->GetPrimaryEntity(), ENTITY_LOCATION) << "a position";
            EXPECT_FLOAT_EQ(pNew->GetFloatValue(ProductField(14, ENTITY_LOCATION)), 0.25f) << "where it was put";
            EXPECT_EQ(Number(*pNew, 3, ENTITY_MASTER), p.master) << "of the existing master";
            EXPECT_EQ(Number(*pNew, 454, ENTITY_LOCATION), expectedKey) << "and its merchandise row";
        } else {
            EXPECT_EQ(Number(*pNew, 454, kAddMerchEntity), expectedKey) << "the key counters' next key";
        }
    }
}

TEST_F(AddProductTest, TheBptLocationPickerKeepsToTheLogonsLocation)
{
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    auto request = std::make_unique<CRequest>(pDoc);
    request->AppendAddItem(PLANE_BPT, HL_SECTION, ENTITY_BPT, nullptr);
    CIEAddBPTDialog dialog(request.get(), IEADD_BPT, HL_SECTION, pDoc, 1, ENTITY_BPT, m_pMain, 0, 0);
    // Stays -1 if the picker never opens, which the final check tells apart from an unrestricted
    // picker's 0.
    int restricted = -1;
    std::string shown;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(104, [&](CDialog& d) {
        testsupport::DialogScript picker;
        picker.OnDialog(CLocationHierarchyDialog::IDD, [&](CDialog& p) {
            auto& tree = dynamic_cast<CLocationHierarchyDialog&>(p);
            restricted = tree.m_bRestrictToLogon;
            // The chain's first region.
            const HTREEITEM chain = tree.m_ctlTree.GetRootItem();
            // Expanded first, because GetChildItem finds only items the tree already holds.
            tree.ExpandItem(chain);
            tree.m_ctlTree.SelectItem(tree.m_ctlTree.GetChildItem(chain));
            testsupport::ClickButton(p, IDOK);
        });
        // Returns after the picker has closed, so the text read next is the one its OK left
        // behind.
        testsupport::ClickButton(d, 535);
        CString text;
        d.GetDlgItemText(475, text);
        shown = testsupport::Str(text);
        testsupport::ClickButton(d, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(restricted, 1);
    // Looks only for the separator, so the test doesn't depend on the region's name.
    EXPECT_NE(shown.find(" : "), std::string::npos) << "the chosen location is shown: " << shown;
}

}  // namespace
}  // namespace layouttest
