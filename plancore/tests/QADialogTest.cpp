// Customize Comparative Analysis on the sample quadrant set: the sets by owner, the caption
// of a set the planner may not change, the measures, the save questions, and what saving
// from the set page and from the graph writes to tsyapp.cfg_quad_cfgs.
#include "helpers/QAGraphSample.h"

#include "qagraph/QADialog.h"

#include "viewcfg/CfgSetPage.h"

#include "SavedInfo.h"

#include "TsyLogon.h"

#include "DialogHooks.h"

#include <algorithm>
#include <string>

namespace {

using qatest::SampleGraph;

// These tests drive the quadrant set editor through scripts that act while its modal dialog is
// open, using the control IDs below. The dialog edits the configurations of a set in memory, one
// for each level. OK keeps the edits in memory, Cancel puts the old ones back, and the Save button
// writes to the table, so the tests compare the objects with what a query returns. The user whose
// rights are read before the dialog opens decides whether the set may be changed.
constexpr int kSets = 257;
constexpr int kLevels = 314;
constexpr int kGraphTitleEdit = 252;
constexpr int kHoriz = 247;
constexpr int kVert = 120;
constexpr int kVertTitleEdit = 251;
constexpr int kDiam = 121;
constexpr int kSaveButton = 148;

// With id 0 the text is the window's own caption; with another id it is that control's text, and
// the control must exist.
std::string QaWindowText(CWnd& window, int id = 0)
{
    CString text;
    (id ? window.GetDlgItem(id) : &window)->GetWindowText(text);
    return text.GetString();
}

// Keeps the order of the box, so comparing the result with a list also checks the order unless the
// caller sorts it.
std::vector<std::string> Entries(CWnd& dialog, int id)
{
    auto* pCombo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    std::vector<std::string> entries;
    for (int i = 0; i < pCombo->GetCount(); ++i) {
        CString text;
        pCombo->GetLBText(i, text);
        entries.push_back(text.GetString());
    }
    return entries;
}

// Looks for the whole text and gives -1 when there is no such entry.
int EntryOf(CWnd& dialog, int id, const char* text)
{
    return static_cast<CComboBox*>(dialog.GetDlgItem(id))->FindStringExact(-1, text);
}

// A set page of quadrant sets showing the sample's "Stores" set.
class CStoresSetPage : public CCfgSetPage {
public:
    CStoresSetPage() : CCfgSetPage(3, 0) {}
    // Replaces whatever the page loaded with a single row. The list box and the three lists run in
    // parallel, so each gets one entry for "Stores" and position 0 means the same set in all of
    // them. The selection and the level have to be in place before UpdateControls, which works
    // from the page's state.
    void Prepare()
    {
        m_lstSets.ResetContent();
        ClearRowLists();
        m_lstSets.AddString("Stores");
        m_setNames.AddTail(CString("Stores"));
        m_mgrTypes.AddTail(new int(16));
        m_userSetTypes.AddTail(new int(2));
        m_lstSets.SetCurSel(0);
        m_level = HL_MERCH1;
        UpdateControls();
    }
};

class QADialogs : public SampleGraph {
protected:
    // Another user's set, the planner's own and the planners' group's, besides "Stores".
    static void SetUpTestSuite()
    {
        SampleGraph::SetUpTestSuite();
        // User 2 owns set 901 and the group with ID 2 owns 902, while 903 belongs to user 3 and
        // should stay out of user 2's lists. Sets 901 and 902 have a row for level 11 alone, the
        // level the dialogs are opened on, and their titles tell which set is shown.
        s_sample->Execute(
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag) "
            "VALUES (901, 'Mine', 16, 1, 2, 0), (902, 'Team', 16, 2, 2, 0), (903, 'Theirs', 16, 1, 3, 0);"
            "INSERT INTO tsyapp.cfg_quad_cfgs (cfg_set_id, level_id, horz_field_id, horz_custom_id, vert_field_id, "
            "vert_custom_id, diam_field_id, diam_custom_id, graph_title) VALUES "
            "(901, 11, 0, 1, 0, 2, 0, 1, 'My graph'), (902, 11, 0, 2, 0, 1, 0, 1, 'Team graph')");
    }
    // Has to run before the dialog is built. As user 2 the "Stores" set is read only; as user 1 it
    // can be edited.
    void LogOnAs(long userId) { CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), userId); }
    std::string Query(const std::string& sql) const { return s_sample->QueryValue(sql); }
    std::vector<std::string> NamesOfSelector(int selector)
    {
        CObList infos;
        m_app->GetCfgMgr()->GetSetInfoByType(16, infos, selector);
        std::vector<std::string> names;
        while (!infos.IsEmpty()) {
            // CObList does not delete the objects it points to, so each one is taken over as it
            // leaves the list.
            std::unique_ptr<CSavedInfo> pInfo(static_cast<CSavedInfo*>(infos.RemoveHead()));
            names.push_back(pInfo->GetName().GetString());
        }
        // Sorted, because the result is compared with the entries of the set box in their order.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(QADialogs, TheOwnerBoxesListWhatTheirSelectorReturnsAndAGlobalSetIsReadOnly)
{
    LogOnAs(2);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("", IDOK);
    testsupport::DialogScript script;
    script.OnDialog(CQADialog::IDD, [&](CDialog& dialog) {
        EXPECT_EQ(QaWindowText(dialog), "Customize Comparative Analysis:Stores(Read Only)");
        EXPECT_EQ(Entries(dialog, kSets), NamesOfSelector(7));
        // All three owner boxes start ticked, which matches selector 7. "Theirs" is missing
        // because it belongs to another user.
        EXPECT_EQ(Entries(dialog, kSets), (std::vector<std::string>{"Mine", "Stores", "Team"}));
        // The owner boxes act as bits of the selector. Clearing 490 and 491 takes 7 down to 1, and
        // clearing 489 then leaves 0; each time the box must list what the configuration manager
        // returns for that number.
        testsupport::ClickButton(dialog, 490);
        testsupport::ClickButton(dialog, 491);
        EXPECT_EQ(static_cast<CQADialog&>(dialog).GetButtonState(), 1);
        EXPECT_EQ(Entries(dialog, kSets), NamesOfSelector(1));
        testsupport::ClickButton(dialog, 489);
        EXPECT_EQ(static_cast<CQADialog&>(dialog).GetButtonState(), 0);
        EXPECT_EQ(Entries(dialog, kSets), NamesOfSelector(0));
        EXPECT_EQ(static_cast<CQADialog&>(dialog).IsModifiable(), 0);
        // An edit of a set the planner may not change is not marked dirty, and its save is
        // refused where the row would be written.
        testsupport::TypeText(dialog, kGraphTitleEdit, "Mine now");
        // Two separate marks are compared: the dialog notes that something was typed, while the
        // set's own mark for the level stays clear.
        EXPECT_EQ(static_cast<CQADialog&>(dialog).IsChanged(), 1);
        EXPECT_FALSE(m_pSet->IsLevelDirty(HL_MERCH1));
        testsupport::ClickButton(dialog, kSaveButton);
        EXPECT_EQ(Query("SELECT graph_title FROM tsyapp.cfg_quad_cfgs WHERE cfg_set_id = 12 AND level_id = 11"),
                  "Stores by Sales and Margin");
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    CQADialog dialog(m_pSet.get(), HL_STORE, HL_MERCH1, 16, 0, 1, 1, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The level box names the merchandise levels in the plural, from the top to the level above
// the items, and shows the edited level; choosing another shows that one.
TEST_F(QADialogs, TheLevelBoxNamesTheLevelsInThePluralAndShowsTheEditedOne)
{
    LogOnAs(1);
    testsupport::DialogScript script;
    script.OnDialog(CQADialog::IDD, [&](CDialog& shown) {
        auto& dialog = static_cast<CQADialog&>(shown);
        std::vector<std::string> levels = Entries(dialog, kLevels);
        // Sorted so that the check covers the names and not their order in the box.
        std::sort(levels.begin(), levels.end());
        EXPECT_EQ(levels, (std::vector<std::string>{"Categories", "Classes", "Departments", "Divisions", "Groups",
                                                     "Segments", "Sub-Categories", "Sub-Classes", "Sub-Segments"}));
        auto* pLevels = static_cast<CComboBox*>(dialog.GetDlgItem(kLevels));
        ASSERT_GE(pLevels->GetCurSel(), 0) << "the edited level is shown";
        CString text;
        pLevels->GetLBText(pLevels->GetCurSel(), text);
        EXPECT_EQ(text, "Divisions");
        // Chosen by its text, since the entry's position is not assumed; "Categories" is level 14.
        testsupport::ChooseEntry(dialog, kLevels, EntryOf(dialog, kLevels, "Categories"));
        EXPECT_EQ(dialog.GetLevel(), static_cast<HL_TYPE>(14));
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    CQADialog dialog(m_pSet.get(), HL_STORE, HL_MERCH1, 16, 0, 1, 1, nullptr);
    dialog.DoModal();
}

TEST_F(QADialogs, MeasuresChosenSetTheirIdsAndTitlesAndOtherViewTypesOfferOnlyTheCustomOnes)
{
    LogOnAs(1);
    testsupport::DialogScript script;
    script.OnDialog(CQADialog::IDD, [&](CDialog& shown) {
        auto& dialog = static_cast<CQADialog&>(shown);
        EXPECT_EQ(QaWindowText(dialog), "Customize Comparative Analysis:Stores");
        EXPECT_EQ(QaWindowText(dialog, kGraphTitleEdit), "Stores by Sales and Margin");
        EXPECT_EQ(QaWindowText(dialog, kVertTitleEdit), "Margin %");
        const auto measures = Entries(dialog, kVert);
        EXPECT_NE(std::find(measures.begin(), measures.end(), "Store Sales"), measures.end());
        EXPECT_NE(std::find(measures.begin(), measures.end(), "Selling Area"), measures.end());
        // The three measure boxes must offer the same entries in the same order.
        EXPECT_EQ(Entries(dialog, kHoriz), measures);
        EXPECT_EQ(Entries(dialog, kDiam), measures);
        auto* pVert = static_cast<CComboBox*>(dialog.GetDlgItem(kVert));
        CString shownText;
        pVert->GetLBText(pVert->GetCurSel(), shownText);
        EXPECT_EQ(shownText, "Margin %") << "the configuration's field is chosen";
        testsupport::ChooseEntry(dialog, kVert, EntryOf(dialog, kVert, "Midpoint Sales"));
        CQuadCfg* pCfg = dialog.GetCurrentCfg();
        // A custom measure is stored as its custom ID with a field ID of 0. Choosing it also
        // replaces the axis title, here "Margin %", in both the configuration and the edit box.
        EXPECT_EQ(pCfg->GetVertFieldId(), 0);
        EXPECT_EQ(pCfg->GetVertCustomId(), QUADCFG_MIDPOINT_SALES);
        EXPECT_EQ(pCfg->GetVertAxisTitle(), "Midpoint Sales");
        EXPECT_EQ(QaWindowText(dialog, kVertTitleEdit), "Midpoint Sales");
        EXPECT_EQ(dialog.IsChanged(), 1);
        EXPECT_TRUE(m_pSet->IsLevelDirty(HL_MERCH1));
        testsupport::ChooseEntry(dialog, kDiam, EntryOf(dialog, kDiam, "Percent Of Sales"));
        EXPECT_EQ(pCfg->GetDiamFieldId(), 0);
        EXPECT_EQ(pCfg->GetDiamCustomId(), QUADCFG_PERCENT_OF_SALES);
        testsupport::TypeText(dialog, kGraphTitleEdit, "Sales against margin");
        EXPECT_EQ(pCfg->GetGraphTitle(), "Sales against margin");
        testsupport::ClickButton(dialog, IDOK);
    });
    CQADialog dialog(m_pSet.get(), HL_STORE, HL_MERCH1, 16, 0, 1, 1, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // OK hands back the same set object, not a copy. Its title has changed while the table still
    // has the old one, because Save was not pressed.
    EXPECT_EQ(dialog.GetQuadSet(), m_pSet.get());
    CQuadCfg* pCfg = nullptr;
    m_pSet->GetQuadCfg(HL_MERCH1, pCfg);
    EXPECT_EQ(pCfg->GetGraphTitle(), "Sales against margin") << "kept in memory";
    EXPECT_EQ(Query("SELECT graph_title FROM tsyapp.cfg_quad_cfgs WHERE cfg_set_id = 12 AND level_id = 11"),
              "Stores by Sales and Margin")
        << "nothing saved";

    // A set of another view type: only the two custom measures.
    CQuadSet other(*m_pSet);
    other.SetCfgMgrType(17);
    testsupport::DialogScript second;
    second.OnDialog(CQADialog::IDD, [&](CDialog& dialog) {
        for (int id : {kHoriz, kVert, kDiam})
            EXPECT_EQ(Entries(dialog, id), (std::vector<std::string>{"Midpoint Sales", "Percent Of Sales"}));
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    CQADialog custom(&other, HL_STORE, HL_MERCH1, 16, 0, 1, 1, nullptr);
    custom.DoModal();
}

TEST_F(QADialogs, OkWantsThreeMeasuresAndCancelPutsTheConfigurationBack)
{
    LogOnAs(1);
    CQuadCfg* pCfg = nullptr;
    m_pSet->GetQuadCfg(HL_MERCH1, pCfg);
    // With no field and no custom measure the bubble size has nothing to show, which is the case
    // OK has to refuse.
    pCfg->SetDiamFieldId(0);
    pCfg->SetDiamCustomId(QUADCFG_NONE);
    testsupport::DialogScript script;
    script
        .OnDialog(CQADialog::IDD,
                  [&](CDialog& dialog) {
                      testsupport::TypeText(dialog, kGraphTitleEdit, "Changed");
                      // This click opens the warning, itself a modal dialog with its own handler
                      // below. The click returns once the warning has been answered, and the
                      // editor must then still be open.
                      testsupport::ClickButton(dialog, IDOK);
                      EXPECT_TRUE(dialog.GetSafeHwnd() != nullptr) << "stays open";
                      testsupport::ClickButton(dialog, IDCANCEL);
                  })
        .OnDialog(CQAWarningDlg::IDD, [&](CDialog& warning) {
            EXPECT_EQ(QaWindowText(warning), "Dialog");
            testsupport::ClickButton(warning, IDOK);
        });
    CQADialog dialog(m_pSet.get(), HL_STORE, HL_MERCH1, 16, 0, 1, 1, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Fetched again because Cancel puts a configuration back into the set, and the earlier pointer
    // need not be the one the set now holds.
    m_pSet->GetQuadCfg(HL_MERCH1, pCfg);
    EXPECT_EQ(pCfg->GetGraphTitle(), "Stores by Sales and Margin") << "Cancel restores";
}

TEST_F(QADialogs, SwitchingSetsAfterAnEditOrALevelAsksToSave)
{
    LogOnAs(1);
    testsupport::MessageBoxScript boxes;
    // Two questions are expected, both answered No. The typed title causes the first on the way to
    // "Mine". Filling in the titles of "Mine" and of the next level marks the dialog changed
    // again, which causes the second on the way to "Team". Cancelling asks nothing more.
    boxes.Expect("This set has been modified.  Do you wish to save now?", IDNO)
        .Expect("This set has been modified.  Do you wish to save now?", IDNO);
    testsupport::DialogScript script;
    script.OnDialog(CQADialog::IDD, [&](CDialog& shown) {
        auto& dialog = static_cast<CQADialog&>(shown);
        EXPECT_EQ(dialog.IsChanged(), 0);
        testsupport::TypeText(dialog, kGraphTitleEdit, "Edited");
        testsupport::ChooseEntry(dialog, kSets, EntryOf(dialog, kSets, "Mine"));
        EXPECT_EQ(dialog.GetQuadSet()->GetName(), "Mine");
        EXPECT_EQ(QaWindowText(dialog, kGraphTitleEdit), "My graph");
        EXPECT_EQ(dialog.IsChanged(), 1) << "filling the titles counts as an edit";
        // A level switch fills them again; the next set switch asks once more.
        testsupport::ChooseEntry(dialog, kLevels, 1);
        EXPECT_NE(dialog.GetLevel(), HL_MERCH1);
        EXPECT_EQ(dialog.IsChanged(), 1);
        testsupport::ChooseEntry(dialog, kSets, EntryOf(dialog, kSets, "Team"));
        EXPECT_EQ(dialog.GetQuadSet()->GetName(), "Team");
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    CQADialog dialog(m_pSet.get(), HL_STORE, HL_MERCH1, 16, 0, 1, 1, nullptr);
    dialog.DoModal();
    EXPECT_EQ(boxes.Seen().size(), 2u);
    // The dialog went through "Mine" and "Team" in between, yet after Cancel it must give back the
    // very set it was opened with.
    EXPECT_EQ(dialog.GetQuadSet(), m_pSet.get()) << "cancelled: the caller's set";
}

TEST_F(QADialogs, SavingFromTheSetPageWritesEveryLevelAndFromTheGraphOnlyItsOwn)
{
    LogOnAs(1);
    // From the set page: every level.
    auto* pPage = new CStoresSetPage;
    testsupport::SheetScript sheet;
    sheet.OnPage(272, [&](CPropertySheet& propertySheet, CPropertyPage&) {
        pPage->Prepare();
        {
            // The scripts are nested like the windows: the page's button 260 opens the editor,
            // whose handler runs before that click returns. The inner script ends with this block,
            // before the sheet is cancelled.
            testsupport::DialogScript editor;
            editor.OnDialog(CQADialog::IDD, [&](CDialog& shown) {
                auto& dialog = static_cast<CQADialog&>(shown);
                EXPECT_TRUE(testsupport::IsEnabled(dialog, kLevels)) << "the level choice allowed";
                EXPECT_FALSE(testsupport::IsEnabled(dialog, kSets));
                testsupport::TypeText(dialog, kGraphTitleEdit, "Departments");
                // Both titles are typed before the single save, so the two queries show that one
                // press writes the level on display as well as the one left behind.
                testsupport::ChooseEntry(dialog, kLevels, 1);
                // The level is taken from the dialog because the test does not assume which one
                // entry 1 stands for.
                const HL_TYPE second = dialog.GetLevel();
                testsupport::TypeText(dialog, kGraphTitleEdit, "Aisles");
                testsupport::ClickButton(dialog, kSaveButton);
                EXPECT_EQ(Query("SELECT graph_title FROM tsyapp.cfg_quad_cfgs WHERE cfg_set_id = 12 AND level_id = 11"),
                          "Departments");
                EXPECT_EQ(Query("SELECT graph_title FROM tsyapp.cfg_quad_cfgs WHERE cfg_set_id = 12 AND level_id = " +
                                std::to_string(second)),
                          "Aisles");
                testsupport::ClickButton(dialog, IDOK);
            });
            testsupport::ClickButton(*pPage, 260);
        }
        // Cancelling the sheet comes after the save, whose rows were already checked while the
        // editor was open.
        propertySheet.PressButton(PSBTN_CANCEL);
    });
    CCfgMgrDialog manager("Business View Manager");
    manager.AddPage(pPage);
    manager.DoModal();
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_quad_cfgs WHERE cfg_set_id = 12"), "4");

    // From the graph: only the view's level, though another level changed in memory too.
    CQAGraphView* pView = OpenChainGraph();
    ASSERT_NE(pView, nullptr);
    CQuadSet* pSet = pView->GetQuadSet();
    ASSERT_NE(pSet, nullptr);
    CQuadCfg* pOther = nullptr;
    // Level 13 is changed directly in the set that the view uses, so a save that wrote every level
    // would put "Not saved" into the table.
    pSet->GetQuadCfg(static_cast<HL_TYPE>(13), pOther);
    pOther->SetGraphTitle("Not saved");
    testsupport::DialogScript editor;
    editor.OnDialog(CQADialog::IDD, [&](CDialog& dialog) {
        EXPECT_FALSE(testsupport::IsEnabled(dialog, kLevels));
        // No title is typed here. The axis title follows the chosen measure, which is why
        // horz_title can be compared with the name of the measure below.
        testsupport::ChooseEntry(dialog, kHoriz, EntryOf(dialog, kHoriz, "Selling Area"));
        testsupport::ClickButton(dialog, kSaveButton);
        testsupport::ClickButton(dialog, IDOK);
    });
    // The command returns after the editor has closed, so the queries and the graph below see the
    // finished save.
    pView->SendMessage(WM_COMMAND, 32858);
    EXPECT_EQ(Query("SELECT horz_title FROM tsyapp.cfg_quad_cfgs WHERE cfg_set_id = 12 AND level_id = 11"),
              "Selling Area");
    EXPECT_NE(Query("SELECT graph_title FROM tsyapp.cfg_quad_cfgs WHERE cfg_set_id = 12 AND level_id = 13"), "Not saved");
    // The graph shows the new measure at once.
    CQAGraph* pGraph = GraphOf(pView);
    ASSERT_NE(pGraph, nullptr);
    // Read as shown: the sample's 1,400 square metres in the square feet the program displays.
    EXPECT_DOUBLE_EQ(pGraph->GetBubbleXVal(Store(3)), 15069);
}

}  // namespace
