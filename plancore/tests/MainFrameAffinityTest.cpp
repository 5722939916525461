// The main frame's layout affinity group manager on the sample database: the command follows
// the layout automation rule, in its update and again in its handler, and the manager's
// new-group dialog picks its location in the application's location hierarchy.
#include "shell/MainFrame.h"

#include "managers/HierarchyDialogs.h"

#include "affinity/AffinityNameDlgs.h"

#include "DialogHooks.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::ClickButton;
using testsupport::DialogScript;

// Looks only at the direct children of the item, by exact text. To reach a deeper item, call it
// once for each level and expand the parent first.
HTREEITEM ChildNamed(CTreeCtrl& tree, HTREEITEM hItem, const char* text)
{
    for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h))
        if (std::string(static_cast<LPCTSTR>(tree.GetItemText(h))) == text)
            return h;
    ADD_FAILURE() << "no item " << text;
    return nullptr;
}

// The sample database is made once and shared by the tests of this suite, while each test opens
// and closes its own application on it.
class MainFrameAffinity : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override { OpenApp(*s_sample, "oxel_affinitycmd", "planner pw 2 2 dsn u p"); }
    void TearDown() override { CloseApp(); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace

TEST_F(MainFrameAffinity, TheManagerIsOfferedOnlyWhileLayoutAutomationIsAllowed)
{
    // Runs the update handlers as an opening menu would and keeps the outcome. With TRUE, a
    // command without any handler would come out disabled too.
    CTestCmdUI state;
    state.m_nID = 33198;
    state.DoUpdate(m_pMain, TRUE);
    EXPECT_FALSE(state.m_bEnabled) << "the application offers no layout automation";
    DialogScript none;
    // SendMessage returns only after the command was handled, so a dialog it opened would already
    // be in the script's record.
    m_pMain->SendMessage(WM_COMMAND, 33198);
    EXPECT_TRUE(none.Seen().empty()) << "the handler asks again";
}

TEST_F(MainFrameAffinity, TheNewGroupsLocationIsPickedInTheLocationHierarchy)
{
    CNewAffinityGroupDlg dlg("Cereal", nullptr);
    DialogScript dialogs;
    dialogs.OnDialog(2074, [&](CDialog& add) {
        CString text;
        add.GetDlgItemText(2073, text);
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(text)), "Chains : LRK");
        // Registered inside the outer handler but before the click that opens the picker. That
        // click returns only when the picker has closed, so the location text can be read again
        // right after it.
        dialogs.OnDialog(30003, [](CDialog& picker) {
            CTreeCtrl& tree = static_cast<CLocationHierarchyDialog&>(picker).m_ctlTree;
            HTREEITEM hItem = tree.GetRootItem();
            for (const char* name : {"LRK", "R1", "D1", "S002"}) {
                // Expanded before the search, so that the item's children are there to be found.
                tree.Expand(hItem, TVE_EXPAND);
                hItem = ChildNamed(tree, hItem, name);
                ASSERT_NE(hItem, nullptr);
            }
            tree.SelectItem(hItem);
            ClickButton(picker, IDOK);
        });
        ClickButton(add, 2039);
        add.GetDlgItemText(2073, text);
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(text)), "Stores : S002");
        testsupport::TypeText(add, 2072, "Breakfast");
        ClickButton(add, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The path LRK, R1, D1, S002 leads four steps below the root, which fits level 4 and the
    // "Stores" in the text; the dialog hands on the store's id, 2, not its name.
    EXPECT_EQ(dlg.m_nLocationLevel, 4);
    EXPECT_EQ(dlg.m_nLocationId, 2);
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(dlg.m_strGroupName)), "Breakfast");
}
