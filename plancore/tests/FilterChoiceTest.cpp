// The filter dialog's merchandise and location choice on the sample database under the
// offscreen platform: the BPT form stores the lowest merchandise nodes under the choice and the
// location's level and id and shows them again when the filter is read back; the results form
// stores one condition on the chosen level's field; a stored list that is not of numbers builds
// no statement.
#include "dbviews/FilterDlg.h"
#include "FilterGrid.h"

#include "FilterExp.h"
#include "SQLOperator.h"

#include "SavedFilter.h"

#include "FieldIdConv.h"

#include "DialogHooks.h"
#include "Preference.h"
#include "WindowPictures.h"
#include "helpers/FilterTerms.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tests here drive a real modal dialog: they set or read the choice while it is open, let Run
// press OK, and then check the conditions left in m_pSavedFilter. The sample database is made once
// and shared by the suite, while the application is opened anew for each test, so a test that
// changes a setting or a default has to put it back.
class FilterChoice : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_filterchoice", "planner pw 1 1 dsn u p");
        CSQLOperator::Initialize();
        CFilterGrid::RegisterClass();
        // The sample's merchandise tree has four levels.
        CPreference::WriteSetting("AUTO_MERCH_LEVEL_LOW", 4);
    }
    void TearDown() override
    {
        // The application goes first and the operators after it, the reverse of the order in which
        // SetUp brings them up.
        CloseApp();
        CSQLOperator::Terminate();
    }

    // Values come back as text. The tests paste ids straight into further SQL and turn them into
    // numbers with std::stol, which throws on an empty result.
    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }
    // The values stated on an application field and level, in order.
    static std::vector<std::string> Stated(const CFilterExp& filter, WORD appField, HL_TYPE at)
    {
        return shelltest::StatedOn(filter, appField, at);
    }
    static std::string Text(CWnd& dlg, int id)
    {
        CString text;
        // The returned std::string copies the characters before the local CString is destroyed.
        dlg.GetDlgItemText(id, text);
        return static_cast<LPCTSTR>(text);
    }
    // Runs the dialog; the action sees it open, then OK is pressed.
    static int Run(CFilterDlg& dlg, const std::function<void(CFilterDlg&)>& action)
    {
        // The script must exist before DoModal, which does not return until the handler has
        // pressed OK. The dialog's windows are gone by then, so an action copies what it reads
        // from controls into locals of the test.
        testsupport::DialogScript script;
        script.OnDialog(CFilterDlg::IDD_CHOICE, [&](CDialog& d) {
            action(static_cast<CFilterDlg&>(d));
            testsupport::ClickButton(d, IDOK);
        });
        return static_cast<int>(dlg.DoModal());
    }
    // The dialog does not free the filter it is given: a test takes dlg.m_pSavedFilter back after
    // the run and deletes it, directly or through a unique_ptr. The type is 67 for the BPT form
    // and 72 for the results forms.
    CSavedFilter* NewFilter(UINT type) { return new CSavedFilter(nullptr, m_app->GetCfgMgr(), HL_SECTION, 0, type); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace

TEST_F(FilterChoice, TheBptFormStoresTheLowestNodesUnderTheChoiceAndShowsItAgainWhenReadBack)
{
    // A level-2 node whose leaves meet only there: their list is shown as that node.
    const std::string node = Query("SELECT min(lv2ctree_id) FROM (SELECT lv2ctree_id FROM tsydata.lv4ctree GROUP BY 1"
                                   " HAVING count(DISTINCT lv3ctree_id) > 1) AS t");
    // An empty id would leave the WHERE clauses below unfinished and make std::stol throw, so the
    // test stops here. The query asks for more than one level-3 node because a level-2 node with a
    // single child has the same leaves as that child, and the stored list could not tell the two
    // apart.
    ASSERT_FALSE(node.empty());
    const std::string name = Query("SELECT name FROM tsydata.lv2cmast WHERE lv2cmast_id = " + node);
    // The list is compared as one string, so its order and its commas without blanks have to match
    // what the dialog stores. Sorting by the id column and not by its text is part of that.
    const std::string leaves =
        Query("SELECT string_agg(lv4ctree_id::text, ',' ORDER BY lv4ctree_id) FROM tsydata.lv4ctree WHERE lv2ctree_id = " +
              node);
    const std::string leaf = Query("SELECT min(lv4ctree_id) FROM tsydata.lv4ctree");
    const std::string store = Query("SELECT min(lv4loc_id) FROM tsydata.lv4loc");
    const std::string storeCode = Query("SELECT lv4loc_userid FROM tsydata.lv4loc WHERE lv4loc_id = " + store);
    struct Case {
        const char* what;
        long treeId;
        int level;
        std::string list;  // the IN list stored; empty: no merchandise condition
    };
    // The level-2 node expects its leaves, and the leaf expects just itself. Two nodes have no
    // leaves: tree id 0 still stores the list "0", while 987654 stores nothing.
    const Case cases[] = {
        {"a node of level 2", std::stol(node), 2, leaves},
        {"a node of the lowest level", std::stol(leaf), 4, leaf},
        {"the node of tree id 0, without leaves", 0, 4 - 1, "0"},
        {"another node without leaves", 987654, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBPTFilterDlg dlg(NewFilter(67), nullptr, nullptr, HL_SECTION, m_pMain);
        dlg.m_bBPTFilter = 1;
        bool shown = false;
        ASSERT_EQ(Run(dlg,
                      [&](CFilterDlg& d) {
                          // Visibility is noted while the windows exist and checked after the run.
                          shown = ::IsWindowVisible(::GetDlgItem(d.m_hWnd, CFilterDlg::IDC_MERCHANDISE)) &&
                                  ::IsWindowVisible(::GetDlgItem(d.m_hWnd, CFilterDlg::IDC_LOC_TEXT));
                          testsupport::SaveScreenshot(d, "filter_bpt_form");
                          // The choice is put into the members directly, not through the buttons,
                          // so the test covers what OK makes of a choice and not how it is picked.
                          d.m_nMerchTreeId = d.m_nMerchMastId = c.treeId;
                          d.m_nMerchLevel = c.level;
                          d.m_nLocId = std::stol(store);
                          d.m_nLocLevel = 4;
                      }),
                  IDOK);
        EXPECT_TRUE(shown) << "the choice's buttons and boxes";
        // Ownership is taken before the checks, so the filter is freed at the end of the pass,
        // also when the pass ends at the continue below.
        std::unique_ptr<CSavedFilter> pFilter(dlg.m_pSavedFilter);
        const CFilterExp& filter = pFilter->GetFilter();
        // Without a list the level condition must be missing too, as field 109 only says which
        // level the ids in field 110 belong to.
        if (c.list.empty()) {
            EXPECT_TRUE(Stated(filter, 110, HL_SECTION).empty());
            EXPECT_TRUE(Stated(filter, 109, HL_SECTION).empty());
        } else {
            EXPECT_EQ(Stated(filter, 110, HL_SECTION), std::vector<std::string>{"IN ( " + c.list + " )"});
            // The stored level is that of the listed leaves, not of the chosen node: a choice on
            // level 2 also gives "= 4".
            EXPECT_EQ(Stated(filter, 109, HL_SECTION), std::vector<std::string>{"= 4"});
        }
        EXPECT_EQ(Stated(filter, 113, HL_SECTION), std::vector<std::string>{"= " + store});
        EXPECT_EQ(Stated(filter, 112, HL_SECTION), std::vector<std::string>{"= 4"});
        EXPECT_EQ(std::string(dlg.m_strMerchIdList), c.list);
        // The way back is tried just for the two nodes that have leaves.
        if (c.list.empty() || c.treeId == 0)
            continue;

        // Read back: the choice is rebuilt from the stored conditions.
        CBPTFilterDlg again(new CSavedFilter(*pFilter), nullptr, nullptr, HL_SECTION, m_pMain);
        // This dialog works on a copy of the filter, deleted after the run, while pFilter keeps
        // the first one.
        again.m_bBPTFilter = 1;
        std::string merchText, locText;
        ASSERT_EQ(Run(again,
                      [&](CFilterDlg& d) {
                          merchText = Text(d, CFilterDlg::IDC_MERCH_TEXT);
                          locText = Text(d, CFilterDlg::IDC_LOC_TEXT);
                      }),
                  IDOK);
        delete again.m_pSavedFilter;
        // The level is not stored as chosen, so getting 2 back means that the dialog found the
        // node from its list of leaves.
        EXPECT_EQ(again.m_nMerchLevel, c.level);
        EXPECT_EQ(again.m_nMerchTreeId, c.treeId);
        EXPECT_NE(merchText.find(" : "), std::string::npos);
        // The name was read for the level-2 node, so it is compared in that case alone. In a text
        // such as "Group : Snacks" the separator starts at 5, and 5 + 3 is where the name begins.
        if (c.level == 2)
            EXPECT_EQ(merchText.substr(merchText.find(" : ") + 3), name);
        EXPECT_EQ(again.m_nLocId, std::stol(store));
        EXPECT_EQ(locText.substr(locText.find(" : ") + 3), storeCode);
    }
}

TEST_F(FilterChoice, TotalMerchandiseStoresNoMerchandiseCondition)
{
    CBPTFilterDlg dlg(NewFilter(67), nullptr, nullptr, HL_SECTION, m_pMain);
    // Nothing is chosen in this run, so OK has to leave fields 109, 110 and 113 without a
    // condition.
    dlg.m_bBPTFilter = 1;
    // The sample's default location fields are 0: no location either.
    ASSERT_EQ(Run(dlg, [](CFilterDlg& d) { EXPECT_EQ(d.m_nLocLevel, -1); }), IDOK);
    std::unique_ptr<CSavedFilter> pFilter(dlg.m_pSavedFilter);
    EXPECT_TRUE(Stated(pFilter->GetFilter(), 110, HL_SECTION).empty());
    EXPECT_TRUE(Stated(pFilter->GetFilter(), 109, HL_SECTION).empty());
    EXPECT_TRUE(Stated(pFilter->GetFilter(), 113, HL_SECTION).empty());
}

TEST_F(FilterChoice, AStoredListThatIsNotOfNumbersBuildsNoStatement)
{
    std::unique_ptr<CSavedFilter> pStored(NewFilter(67));
    // The text begins with "IN ( " and ends with " )" like a stored list, so a look at its two
    // ends would accept it. What lies between is not a list of numbers.
    pStored->GetFilter().AddFieldExpression(110, HL_SECTION, "IN ( 31) or (1=1 )", "");
    CBPTFilterDlg dlg(new CSavedFilter(*pStored), nullptr, nullptr, HL_SECTION, m_pMain);
    dlg.m_bBPTFilter = 1;
    // The question mark differs from the expected empty text, so the check fails if the action did
    // not run.
    std::string merchText = "?";
    ASSERT_EQ(Run(dlg, [&](CFilterDlg& d) { merchText = Text(d, CFilterDlg::IDC_MERCH_TEXT); }), IDOK);
    delete dlg.m_pSavedFilter;
    // Level -1 stands for no choice, as it does for the location.
    EXPECT_EQ(dlg.m_nMerchLevel, -1);
    EXPECT_EQ(merchText, "");
}

TEST_F(FilterChoice, TheResultsFormStoresOneConditionOnTheChosenLevelsField)
{
    // The layout results take AUTO_MLP_LEVEL (4) as the lowest level: its field is 202, level 2's 204.
    const std::string node = Query("SELECT min(lv2ctree_id) FROM tsydata.lv2ctree");
    const std::string store = Query("SELECT min(lv4loc_id) FROM tsydata.lv4loc");
    CARVFilterDialog dlg(NewFilter(72), nullptr, nullptr, HL_STORE, 1, m_pMain);
    ASSERT_EQ(Run(dlg,
                  [&](CFilterDlg& d) {
                      d.m_nMerchTreeId = d.m_nMerchMastId = std::stol(node);
                      d.m_nMerchLevel = 2;
                      d.m_nLocId = std::stol(store);
                      d.m_nLocLevel = 4;
                  }),
              IDOK);
    std::unique_ptr<CSavedFilter> pFilter(dlg.m_pSavedFilter);
    // The level passed is 10 plus the lowest level, here 10 + 4 = 14. This form's conditions end
    // in a blank, unlike those of the BPT form, and the comparison is exact.
    EXPECT_EQ(Stated(pFilter->GetFilter(), 204, static_cast<HL_TYPE>(14)), std::vector<std::string>{"= " + node + " "});
    // The lowest level's field stays empty, because the node itself is stored here and not its
    // leaves.
    EXPECT_TRUE(Stated(pFilter->GetFilter(), 202, static_cast<HL_TYPE>(14)).empty());
    EXPECT_EQ(Stated(pFilter->GetFilter(), 121, HL_STORE), std::vector<std::string>{"= " + store + " "});

    CARVFilterDialog again(new CSavedFilter(*pFilter), nullptr, nullptr, HL_STORE, 1, m_pMain);
    // The action does nothing: the level and the ids checked below come from the stored conditions
    // alone.
    ASSERT_EQ(Run(again, [](CFilterDlg&) {}), IDOK);
    delete again.m_pSavedFilter;
    EXPECT_EQ(again.m_nMerchLevel, 2);
    EXPECT_EQ(again.m_nMerchTreeId, std::stol(node));
    EXPECT_EQ(again.m_nLocLevel, 4);
    EXPECT_EQ(again.m_nLocId, std::stol(store));
}

// Each results form takes its own lowest merchandise level: the layout results AUTO_MLP_LEVEL,
// the planogram results AUTO_MERCH_LEVEL_LOW; a node of level 3 is the lowest level's field
// (202) in the one and level 3's (205) in the other.
TEST_F(FilterChoice, EachResultsFormTakesItsOwnLowestMerchandiseLevel)
{
    // With 3 as the lowest layout level and SetUp's 4 for the planogram results, the same level-3
    // node is the lowest in one form and one above it in the other.
    CPreference::WriteSetting("AUTO_MLP_LEVEL", 3);
    const std::string node = Query("SELECT min(lv3ctree_id) FROM tsydata.lv3ctree");
    struct Case {
        int layoutResults;
        WORD field;
        int lowest;
    } cases[] = {{1, 202, 3}, {0, 205, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layoutResults);
        CARVFilterDialog dlg(NewFilter(72), nullptr, nullptr, HL_STORE, c.layoutResults, m_pMain);
        ASSERT_EQ(Run(dlg,
                      [&](CFilterDlg& d) {
                          d.m_nMerchTreeId = d.m_nMerchMastId = std::stol(node);
                          d.m_nMerchLevel = 3;
                      }),
                  IDOK);
        std::unique_ptr<CSavedFilter> pFilter(dlg.m_pSavedFilter);
        // The level follows the form's lowest level: 3 + 10 = 13 on field 202 for the layout
        // results, 4 + 10 = 14 on field 205 for the planogram results.
        EXPECT_EQ(Stated(pFilter->GetFilter(), c.field, static_cast<HL_TYPE>(c.lowest + 10)),
                  std::vector<std::string>{"= " + node + " "});
    }
    // Back to 4, which the other results test counts on.
    CPreference::WriteSetting("AUTO_MLP_LEVEL", 4);
}

// A form whose filter states no location shows the default location of application fields 112
// (level) and 113 (id), and none when either is 0.
TEST_F(FilterChoice, WithoutALocationTheFormShowsTheDefaultLocationOfTheSchema)
{
    const std::string store = Query("SELECT min(lv4loc_id) FROM tsydata.lv4loc");
    const std::string code = Query("SELECT lv4loc_userid FROM tsydata.lv4loc WHERE lv4loc_id = " + store);
    const std::string levelField = std::to_string(CFieldIdConv::AppField2MapField(112, HL_SECTION, 0));
    const std::string idField = std::to_string(CFieldIdConv::AppField2MapField(113, HL_SECTION, 0));
    // Both defaults are kept as "level|id". concat_ws leaves out nulls together with their
    // separator, so coalesce keeps the bar in place: an empty level and id 7 give "|7".
    const std::string previous = Query("SELECT concat_ws('|', (SELECT coalesce(default_value, '') FROM tsyapp.map_fields"
                                       " WHERE field_id = " + levelField + "), (SELECT coalesce(default_value, '') FROM"
                                       " tsyapp.map_fields WHERE field_id = " + idField + "))");
    // The defaults are changed while the application is closed, so it starts with the new ones.
    // Opening it again skips SetUp, hence the repeated setting.
    auto setDefaults = [&](const std::string& level, const std::string& id) {
        CloseApp();
        s_sample->Execute("UPDATE tsyapp.map_fields SET default_value = '" + level + "' WHERE field_id = " + levelField +
                          "; UPDATE tsyapp.map_fields SET default_value = '" + id + "' WHERE field_id = " + idField);
        OpenApp(*s_sample, "oxel_filterchoice", "planner pw 1 1 dsn u p");
        CPreference::WriteSetting("AUTO_MERCH_LEVEL_LOW", 4);
    };
    struct Case {
        std::string level, id;
        int shownLevel;
        std::string text;
    } cases[] = {{"4", store, 4, " : " + code}, {"4", "0", -1, ""}, {"0", store, -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level + " " + c.id);
        setDefaults(c.level, c.id);
        CBPTFilterDlg dlg(NewFilter(67), nullptr, nullptr, HL_SECTION, m_pMain);
        dlg.m_bBPTFilter = 1;
        // The start values match none of the expected results, so a value the action did not set
        // shows up as a failure.
        int level = -2;
        long id = -2;
        std::string text = "?";
        ASSERT_EQ(Run(dlg,
                      [&](CFilterDlg& d) {
                          level = d.m_nLocLevel;
                          id = d.m_nLocId;
                          text = Text(d, CFilterDlg::IDC_LOC_TEXT);
                      }),
                  IDOK);
        delete dlg.m_pSavedFilter;
        EXPECT_EQ(level, c.shownLevel);
        EXPECT_EQ(id, c.shownLevel == -1 ? -1 : std::stol(store));
        // An empty text is found in every string, so the case without a location needs the exact
        // comparison.
        if (c.text.empty())
            EXPECT_EQ(text, "");
        else
            EXPECT_NE(text.find(c.text), std::string::npos) << text;
    }
    // The part before the bar is the old level and the part after it the old id. Both go back
    // because the database is shared by the suite.
    const size_t bar = previous.find('|');
    setDefaults(previous.substr(0, bar), previous.substr(bar + 1));
}
