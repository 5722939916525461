// The dialogs of a BPT copy on the test database: the copy method with its two coupled check
// boxes, the coordinates with their lookup lists, the hierarchy pickers and the check against
// the existing BPTs, driven as a user does.
#include "BPTCoordinatesSelectionDialog.h"
#include "BPTCopyMethodDialog.h"

#include "PlanmodelModule.h"

#include "managers/HierarchyDialogs.h"

#include "resources/Resource.h"
#include "win32/Module.h"

#include "AppFixture.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;

namespace {

// BPT 65001: Snacks (level 2 of the tree) in district D-UP, fixture type 1, orientation 2.
const char* const kBpts =
    "INSERT INTO tsydata.auto_orient_lkup (auto_orient_id, auto_orient_name) VALUES (1, 'Left to Right'), (2, 'Right to Left');"
    "INSERT INTO tsydata.fixture_type_lkup (fixture_type_id, fixture_type_name) VALUES (1, 'Gondola 4ft'), (2, 'Pegboard');"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type, fixture_type_id, auto_orient_id) VALUES "
    "(65001, 'BPT Snacks', 'T', 1, 2);"
    "INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_level, merch_id, location_level, location_id) VALUES (65001, 2, 201, 3, 300);"
    "INSERT INTO tsydata.lv1mast (lv1mast_id, name) VALUES (1, 'Larkfield Stores');"
    "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1loc_userid, lv1mast_id) VALUES (1, 'LARK', 1);"
    "INSERT INTO tsydata.lv2mast (lv2mast_id, name) VALUES (20, 'North');"
    "INSERT INTO tsydata.lv2loc (lv2loc_id, lv2loc_userid, lv2mast_id, lv1loc_id) VALUES (20, 'R-N', 20, 1);"
    "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (1, 'Grocery');"
    "INSERT INTO tsydata.lv2cmast (lv2cmast_id, name) VALUES (201, 'Snacks'), (202, 'Drinks');"
    "INSERT INTO tsydata.lv2ctree (lv2ctree_id, lv2cmast_id, lv1cmast_id) VALUES (21, 201, 1), (22, 202, 1);";


// Reads a control's current text through the dialog, used for the labels 536 and 475 that show the
// chosen merchandise and location.
CString BPTControlText(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

// Id 1004 gives the orientation list and any other id the fixture list. The cast is unchecked, so
// it may be called only with the coordinates dialog, number 129.
CComboBox& List(CDialog& d, int id)
{
    auto& coordinates = static_cast<CBPTCoordinatesSelectionDialog&>(d);
    return id == 1004 ? coordinates.m_cbOrientation : coordinates.m_cbFixture;
}

// With no choice in the list GetCurSel gives -1; the text is then not fetched and an empty string
// is returned.
CString Selected(CDialog& d, int id)
{
    CString text;
    int sel = List(d, id).GetCurSel();
    if (sel >= 0)
        List(d, id).GetLBText(sel, text);
    return text;
}

// Picks the item of the path in the picker's tree and presses OK.
template <class Picker>
void Pick(CDialog& d, std::initializer_list<const char*> path)
{
    // The cast is unchecked: Picker has to be the class of the dialog that is really shown, and
    // the template argument at the call decides it.
    CTreeCtrl& tree = static_cast<Picker&>(d).m_ctlTree;
    HTREEITEM hItem = tree.GetRootItem();
    // The path starts below the root item. For {"Grocery", "Drinks"}, Grocery is looked for among
    // the root's children and Drinks among Grocery's.
    for (const char* text : path) {
        // A node is expanded and the messages are pumped before its children are read, so that
        // children added on expanding are there when GetChildItem asks for the first one.
        tree.Expand(hItem, TVE_EXPAND);
        testsupport::PumpMessages();
        HTREEITEM child = tree.GetChildItem(hItem);
        while (child && testsupport::Str(tree.GetItemText(child)) != text)
            child = tree.GetNextSiblingItem(child);
        // A name that is not found ends Pick here, before anything is selected or OK pressed.
        // ASSERT needs a function returning void, which is why Pick returns nothing.
        ASSERT_NE(child, nullptr) << text;
        hItem = child;
    }
    tree.SelectItem(hItem);
    ClickButton(d, IDOK);
}

// The rows are written once for the suite, while the application is opened and closed for each
// test. A test that changes the shared tables therefore has to put them back itself.
class BPTDialogs : public AppFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        // Run once, before the first dialog is made; a null result stops the suite's set-up, and
        // the rows are then not inserted.
        ASSERT_NE(__InitPlanmodelDll(), nullptr);
        testsupport::SchemaDatabase().Execute(kBpts);
    }
    void SetUp() override
    {
        // Nothing to prepare per test: the rows are already in the database from the suite's
        // set-up.
        OpenApp("");
        ASSERT_TRUE(CPreference::Initialize());
        // Setting rewrites the row and then reads the preferences again, so the value is in force
        // before a dialog is opened. Drinks, picked in the tests, is a node of level 2.
        Setting("AUTO_MERCH_LEVEL_LOW", "2");
        // GetModuleHandle finds only a module that is already loaded and takes no reference to it.
        // Null would mean the pickers' module is absent, so there is nothing to free in TearDown.
        m_pickers = GetModuleHandle("oxel.DLL");
        ASSERT_NE(m_pickers, nullptr);
        AfxAddResourceModule(m_pickers, m_pickers);
    }
    void TearDown() override
    {
        // Undoes the registration of SetUp with the same pair of arguments, before the base class
        // lets go of the application.
        AfxRemoveResourceModule(m_pickers, m_pickers);
        AppFixture::TearDown();
    }
    // The coordinates of BPT 65001, as the copy request fills them.
    static void FillExisting(CBPTCopyMethodDialog& dialog, const char* orientation, const char* fixture)
    {
        // The six ids and levels are those of the bpt_mast and lv7loc rows of BPT 65001: fixture
        // 1, orientation 2, location 300 at level 3, merchandise 201 at level 2. Together they
        // must collide with it.
        dialog.m_lFixtureTypeId = 1;
        dialog.m_lOrientationId = 2;
        dialog.m_nLocationLevel = 3;
        dialog.m_lLocationId = 300;
        dialog.m_lMerchId = 201;
        dialog.m_nMerchLevel = 2;
        // The trailing spaces here and in the next name are deliberate. The coordinates dialog is
        // expected to show "Districts : D-UP" and "Groups : Snacks" without them.
        dialog.m_strLocationName = "D-UP  ";
        dialog.m_strMerchName = "Snacks ";
        // The names decide what the two lists preselect. A test can thus change the fixture or
        // orientation by name alone, leaving the id above at its old value.
        dialog.m_strFixtureTypeName = fixture;
        dialog.m_strOrientationName = orientation;
    }

    // Kept from SetUp because TearDown has to remove the same module that was added.
    HINSTANCE m_pickers = nullptr;
};

// Box 540 controls box 1006: products off clears and disables the affinity groups, products on
// checks and enables them again. Products without groups is possible, groups without products is
// not.
TEST_F(BPTDialogs, AffinityGroupsGoWithTheProductsOrNotAtAll)
{
    CBPTCopyMethodDialog dialog;
    DialogScript script;
    script.OnDialog(483, [&](CDialog& d) {
        CWnd* pAffinity = d.GetDlgItem(1006);
        EXPECT_EQ(d.IsDlgButtonChecked(540), 1u);
        EXPECT_EQ(d.IsDlgButtonChecked(1006), 1u);
        EXPECT_TRUE(pAffinity->IsWindowEnabled());
        testsupport::SaveScreenshot(d, "CBPTCopyMethodDialog");
        ClickButton(d, 540);
        EXPECT_EQ(d.IsDlgButtonChecked(540), 0u);
        EXPECT_EQ(d.IsDlgButtonChecked(1006), 0u);
        EXPECT_FALSE(pAffinity->IsWindowEnabled());
        ClickButton(d, 540);
        // Turning the products back on checks the groups as well; they do not stay at the cleared
        // state they were given.
        EXPECT_EQ(d.IsDlgButtonChecked(1006), 1u);
        EXPECT_TRUE(pAffinity->IsWindowEnabled());
        ClickButton(d, 1006);  // products without their affinity groups
        // MFC's default handling of IDOK would close the dialog. Here it has to stay open, because
        // the dialog is left through 537, 538 or Cancel.
        d.SendMessage(WM_COMMAND, IDOK);  // does nothing
        EXPECT_TRUE(static_cast<CBPTCopyMethodDialog&>(d).ContinueModal());
        ClickButton(d, 537);
    });
    // The dialog returns the id of the button that ended it, which tells the caller the chosen
    // copy method. The two flags match the boxes as they stood at that moment.
    EXPECT_EQ(dialog.DoModal(), 537);
    EXPECT_EQ(dialog.m_bIncludeProducts, 1);
    EXPECT_EQ(dialog.m_bIncludeAffinityGroups, 0);

    CBPTCopyMethodDialog cancelled;
    script.OnDialog(483, [&](CDialog& d) {
        ClickButton(d, 540);
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

// Runs the full chain of four dialogs: method (483), coordinates (129), and from there the
// merchandise (30002) and location (30003) pickers. The first OK is refused as a duplicate, then
// the picks change the coordinates and the second is accepted.
TEST_F(BPTDialogs, NewBptTakesUniqueCoordinatesPickedThroughBothPickers)
{
    CBPTCopyMethodDialog dialog;
    // Both names differ from the lookup tables in case only, to show that preselection ignores it.
    FillExisting(dialog, "right TO left", "GONDOLA 4FT");
    DialogScript script;
    script.OnDialog(483, [&](CDialog& d) { ClickButton(d, 538); });
    script.OnDialog(129, [&](CDialog& d) {
        // The lists come from the lookup tables; the names preselect whatever their case.
        EXPECT_EQ(List(d, 1004).GetCount(), 2);
        EXPECT_EQ(List(d, 1005).GetCount(), 2);
        EXPECT_EQ(testsupport::Str(Selected(d, 1004)), "Right to Left");
        EXPECT_EQ(testsupport::Str(Selected(d, 1005)), "Gondola 4ft");
        EXPECT_EQ(testsupport::Str(BPTControlText(d, 536)), "Groups : Snacks");
        EXPECT_EQ(testsupport::Str(BPTControlText(d, 475)), "Districts : D-UP");
        testsupport::SaveScreenshot(d, "CBPTCoordinatesSelectionDialog");
        {
            // The coordinates of BPT 65001 are taken.
            MessageBoxScript boxes;
            // The script of the message box lives only in this block, so it covers this one
            // refusal and not the accepted OK later.
            boxes.Expect("You have not selected unique bpt coordinates", IDOK);
            ClickButton(d, IDOK);
        }
        EXPECT_TRUE(static_cast<CBPTCoordinatesSelectionDialog&>(d).ContinueModal());
        // The click returns after the picker has closed, so the label can be checked at once.
        ClickButton(d, 1000);  // the merchandise picker: Drinks
        EXPECT_EQ(testsupport::Str(BPTControlText(d, 536)), "Groups : Drinks");
        ClickButton(d, 1001);  // the location picker: region R-N
        EXPECT_EQ(testsupport::Str(BPTControlText(d, 475)), "Regions : R-N");
        testsupport::ChooseEntry(d, 1004, List(d, 1004).FindStringExact(-1, "Left to Right"));
        ClickButton(d, IDOK);
    });
    // Both picker handlers are registered after the one that triggers them, which is fine because
    // no dialog opens before DoModal below.
    script.OnDialog(30002, [&](CDialog& d) { Pick<CMerchandiseHierarchyDialog>(d, {"Grocery", "Drinks"}); });
    script.OnDialog(30003, [&](CDialog& d) { Pick<CLocationHierarchyDialog>(d, {"LARK", "R-N"}); });
    EXPECT_EQ(dialog.DoModal(), 538);
    // 202 is the lv2cmast_id of Drinks, not its tree row 22: the coordinates hold the id of the
    // master.
    EXPECT_EQ(dialog.m_lMerchId, 202);
    EXPECT_EQ(dialog.m_nMerchLevel, 2);
    EXPECT_EQ(testsupport::Str(dialog.m_strMerchName), "Drinks");
    // Region R-N is lv2loc row 20, so the level drops from 3 to 2 together with the new id.
    EXPECT_EQ(dialog.m_lLocationId, 20);
    EXPECT_EQ(dialog.m_nLocationLevel, 2);
    EXPECT_EQ(testsupport::Str(dialog.m_strLocationName), "R-N");
    EXPECT_EQ(dialog.m_lOrientationId, 1);
    EXPECT_EQ(testsupport::Str(dialog.m_strOrientationName), "Left to Right");
    EXPECT_EQ(dialog.m_lFixtureTypeId, 1);
    // The fixture was not changed by the user, yet its name now has the lookup table's spelling
    // instead of the "GONDOLA 4FT" passed in.
    EXPECT_EQ(testsupport::Str(dialog.m_strFixtureTypeName), "Gondola 4ft");
    EXPECT_EQ(dialog.m_bIncludeProducts, 1);
}

// Starts from the exact coordinates of BPT 65001 and changes a single value per case. If the
// duplicate check ignored one of the six values, that case would be refused and not return 538.
TEST_F(BPTDialogs, CoordinatesDifferingInOneValueAreUnique)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(CBPTCopyMethodDialog&);
    };
    // Fixture type and orientation are changed through their names, since the lists take their
    // choice from these; the other four values are changed directly.
    const Case cases[] = {
        {"fixture type", [](CBPTCopyMethodDialog& d) { d.m_strFixtureTypeName = "Pegboard"; }},
        {"orientation", [](CBPTCopyMethodDialog& d) { d.m_strOrientationName = "Left to Right"; }},
        {"merchandise id", [](CBPTCopyMethodDialog& d) { d.m_lMerchId = 202; }},
        {"merchandise level", [](CBPTCopyMethodDialog& d) { d.m_nMerchLevel = 3; }},
        {"location id", [](CBPTCopyMethodDialog& d) { d.m_lLocationId = 301; }},
        {"location level", [](CBPTCopyMethodDialog& d) { d.m_nLocationLevel = 4; }},
    };
    for (const Case& c : cases) {
        CBPTCopyMethodDialog dialog;
        FillExisting(dialog, "Right to Left", "Gondola 4ft");
        c.change(dialog);
        DialogScript script;
        script.OnDialog(483, [&](CDialog& d) { ClickButton(d, 538); });
        // No message box is scripted here: OK has to be accepted at the first press.
        script.OnDialog(129, [&](CDialog& d) { ClickButton(d, IDOK); });
        EXPECT_EQ(dialog.DoModal(), 538) << c.name;
    }
}

TEST_F(BPTDialogs, CancelOfTheCoordinatesCancelsTheWholeCopy)
{
    CBPTCopyMethodDialog dialog;
    FillExisting(dialog, "Right to Left", "Gondola 4ft");
    DialogScript script;
    script.OnDialog(483, [&](CDialog& d) {
        // Products are switched off first, to show below that the check boxes are stored even when
        // the copy is cancelled in the second dialog.
        ClickButton(d, 540);
        ClickButton(d, 538);
    });
    script.OnDialog(129, [&](CDialog& d) { ClickButton(d, IDCANCEL); });
    // The method dialog was left through 538, but the Cancel of the coordinates becomes its own
    // result.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_lMerchId, 201);  // no coordinates taken over
    EXPECT_EQ(dialog.m_bIncludeProducts, 0);  // the check boxes as the user left them
    EXPECT_EQ(dialog.m_bIncludeAffinityGroups, 0);
}

TEST_F(BPTDialogs, OkWithoutNodesOrWithoutAListChoiceIsRefusedAndTheDialogStaysOpen)
{
    // Opened directly, without the method dialog, so that it starts with neither nodes nor names.
    CBPTCoordinatesSelectionDialog dialog;
    DialogScript script;
    script.OnDialog(129, [&](CDialog& d) {
        auto& coordinates = static_cast<CBPTCoordinatesSelectionDialog&>(d);
        EXPECT_EQ(List(d, 1004).GetCurSel(), -1);  // no name: no choice
        {
            MessageBoxScript boxes;
            // At this point nodes and list choices are both missing, and the message is about the
            // nodes: they are checked first.
            boxes.Expect("You have to select merchandise and location items", IDOK);
            ClickButton(d, IDOK);
        }
        // Sets the nodes straight into the members instead of going through the pickers.
        // Merchandise 202 with location 20 is not the pair of BPT 65001, so the duplicate check
        // will not refuse the final OK.
        coordinates.m_lMerchId = 202;
        coordinates.m_nMerchLevel = 2;
        coordinates.m_lLocationId = 20;
        coordinates.m_nLocationLevel = 2;
        {
            MessageBoxScript boxes;
            boxes.Expect("You have to select an orientation and a fixture", IDOK);
            ClickButton(d, IDOK);
        }
        EXPECT_TRUE(coordinates.ContinueModal());
        testsupport::ChooseEntry(d, 1004, 0);
        // Entry 1 is the second fixture, Pegboard, whose id 2 has to come back together with the
        // name.
        testsupport::ChooseEntry(d, 1005, 1);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(testsupport::Str(dialog.m_strFixtureTypeName), "Pegboard");
    EXPECT_EQ(dialog.m_lFixtureTypeId, 2);
}

}  // namespace

namespace {

TEST_F(BPTDialogs, FailedLookupIsShownAndTheCoordinatesDialogStillOpens)
{
    // Renaming the table makes the first lookup query fail while the rest of the schema stays
    // usable.
    testsupport::SchemaDatabase().Execute("ALTER TABLE tsydata.auto_orient_lkup RENAME TO auto_orient_gone");
    CBPTCoordinatesSelectionDialog dialog;
    // Has to be in place before DoModal, because the error appears while the dialog is being
    // opened, not on a later click.
    MessageBoxScript boxes;
    boxes.Expect("auto_orient_lkup", IDOK);
    DialogScript script;
    script.OnDialog(129, [&](CDialog& d) {
        EXPECT_EQ(List(d, 1004).GetCount(), 0);
        EXPECT_EQ(List(d, 1005).GetCount(), 0);  // the filling ended at the first list
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The table belongs to the whole suite, so its name is restored for the tests and the clearing
    // of the tables that follow.
    testsupport::SchemaDatabase().Execute("ALTER TABLE tsydata.auto_orient_gone RENAME TO auto_orient_lkup");
}

}  // namespace
