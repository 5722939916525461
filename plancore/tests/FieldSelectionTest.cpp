// The Field Selection dialog on a real database and real windows: fields added, dragged,
// frozen, hidden and removed and written back into the layout; the saved sets it switches
// between, the owner boxes, the read-only rule, Save and Default with their questions; the
// planogram lists and the Database Editor reloading their columns after it; and the New,
// Copy and Delete commands of the configuration set page.
#include "dbviews/DbGridView.h"
#include "managers/MyGridCtrl.h"
#include "managers/POGView.h"
#include "managers/PogAssignView.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "viewcfg/CfgDlg.h"
#include "viewcfg/CfgSetPage.h"
#include "viewcfg/EditFieldsDlg.h"
#include "viewcfg/HighlightEditor.h"
#include "viewcfg/LabelDlg.h"

#include "CfgMgr.h"
#include "CfgSet.h"
#include "GridCfg.h"
#include "HighlightSet.h"
#include "LabelSet.h"
#include "MapField.h"
#include "SchemaMapping.h"
#include "TsyLogon.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/PogListLayouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the Field Selection dialog and the configuration set pages through scripted clicks, then
// checks the layout in memory and the rows in the database separately, because many edits reach
// the first and not the second. SetUp writes the same user and three planogram sets before each
// test: one owned by the user, one by the group and one by everybody. The tests open a set by id
// or start from an open view, act inside a script handler while the modal call runs, and read the
// result once it has returned. Rights are read into the session apart from the database, so a test
// that changes them must read them again.
constexpr int kSetBox = 228;
constexpr int kDisplayList = 192;
constexpr int kFieldList = 197;
constexpr int kAdd = 181;
constexpr int kRemove = 182;
constexpr int kHide = 215;
constexpr int kEdit = 184;
constexpr int kSave = 148;
constexpr int kDefault = 315;
constexpr int kByUser = 489;
constexpr int kByGroup = 490;
constexpr int kByGlobal = 491;

// A long name of 51 characters for the title limit.
const char* const kLongName = "Planogram name as the merchandisers write it for us";

// A set page whose one row is the given set name, for the copies of the publishing rows.
class CPublishRowsPage : public CCfgSetPage {
public:
    // Only keeps the values. They are applied in Prepare, as the list control can be filled only
    // once the page has its window.
    CPublishRowsPage(CFGMGR_BASIC_SET_TYPES basicType, const CString& source, const CString& target, int userType)
        : CCfgSetPage(basicType, 0), m_source(source), m_target(target), m_nUserType(userType)
    {
    }
    // Shows the source as the selected row and takes the target as the new set's name.
    void Prepare()
    {
        // The list box and the name list are parallel: row 0 in one must be entry 0 in the other,
        // so both are emptied and filled together.
        m_lstSets.ResetContent();
        ClearRowLists();
        m_lstSets.AddString(m_source);
        m_setNames.AddTail(m_source);
        m_lstSets.SetCurSel(0);
        m_strSetName = m_target;
        // The copies made here pass 1 for a set of the user and 2 for a set of the user's group.
        m_userType = m_nUserType;
    }

private:
    CString m_source;
    CString m_target;
    int m_nUserType;
};

// A set page whose one row is the given set of the type, for the label and highlight editors.
class CSingleSetPage : public CCfgSetPage {
public:
    // The basic type chooses the kind of page and the type the kind of set; the tests use 1 with
    // 10 for labels and 2 with 52 for highlights.
    CSingleSetPage(CFGMGR_BASIC_SET_TYPES basicType, const CString& name, CFGMGR_TYPES type)
        : CCfgSetPage(basicType, 0), m_name(name), m_type(type)
    {
    }
    // Must run while the page is on screen, since it fills the real list box. It replaces whatever
    // rows the page had loaded by the one under test.
    void Prepare()
    {
        m_lstSets.ResetContent();
        ClearRowLists();
        m_lstSets.AddString(m_name);
        // Name, manager type and user type are kept in three lists beside the list box. Each gets
        // exactly one entry, so that index 0 means the same set in all of them.
        m_setNames.AddTail(m_name);
        m_mgrTypes.AddTail(new int(static_cast<int>(m_type)));
        m_userSetTypes.AddTail(new int(0));
        m_lstSets.SetCurSel(0);
        m_level = HL_SECTION;
        // Comes last so that the buttons are updated for the row and level set above; the tests
        // click them right afterwards.
        UpdateControls();
    }
    // Opens the page's own pointer to the tests, which compare it before and after an editor
    // closes.
    CCfgSet* CurrentSet() const { return m_pCurSet; }

private:
    CString m_name;
    CFGMGR_TYPES m_type;
};

// The static helpers take the open dialog as an argument, because they are called from inside
// script handlers. The database is shared by the suite, and SetUp rebuilds the rows that the tests
// depend on.
class FieldSelection : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // Gives the planogram name a long name one character over the title limit of 50. This is
        // done before any app opens, so each session finds it in the field map.
        s_database->Execute("INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (42, 'Planners');"
                            "UPDATE tsyapp.map_fields SET long_name = '" +
                            std::string(kLongName) + "' WHERE table_no = 14 AND column_name = 'pog_name'");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    // Starts each test from the same data: sets left over are deleted, then the user, two
    // planograms and three sets are written again. A test may therefore change or delete sets
    // without restoring them.
    void SetUp() override
    {
        // The order decides the display rows: code 0, name 1, version 2. In the layout the same
        // fields count from 1.
        const std::initializer_list<shelltest::PogListLayoutField> sections = {
            {"lv7loc_userid", "Code", 14}, {"lv7loc_name", "Name", 14}, {"version_id", "Version", 14}};
        // Set 961 belongs to user 1051 and stays the default, 962 belongs to group 42 and 963 to
        // everybody. The user has the global right but not the group right, which is what makes
        // 962 read-only.
        s_database->Execute(
            "DELETE FROM tsyapp.cfg_grid_fields; DELETE FROM tsyapp.cfg_sets; DELETE FROM tsydata.pogmaster;"
            " DELETE FROM tsydata.lv7loc; DELETE FROM tsyapp.tsy_user WHERE tsy_user_id = 1051;"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7loc_name, pog_name, version_id, record_type)"
            " VALUES (9501, 'POG-A', 'Cereal', 'Cereal wall', 1, 'M'), (9502, 'POG-B', 'Tea', 'Tea shelf', 2, 'M');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id, group_config, global_config)"
            " VALUES (1051, 'planner', 42, 'N', 'Y');" +
            shelltest::PogListLayoutSql(961, "Planograms", 51, sections) +
            "UPDATE tsyapp.cfg_sets SET owner_scope = 1, owner_id = 1051 WHERE cfg_set_id = 961;" +
            shelltest::PogListLayoutSql(962, "Group view", 51, {{"lv7loc_name", "Name", 14}}) +
            "UPDATE tsyapp.cfg_sets SET owner_scope = 2, owner_id = 42, default_flag = 0 WHERE cfg_set_id = 962;" +
            shelltest::PogListLayoutSql(963, "Everybody", 51, {{"lv7loc_userid", "Code", 14}}) +
            "UPDATE tsyapp.cfg_sets SET owner_scope = 3, owner_id = 0, default_flag = 0 WHERE cfg_set_id = 963;");
        OpenApp(*s_database, "oxel_fieldselection", "planner pw 1051 42 dsn u p");
        // Loads the user's configuration rights for the session. Tests that update the user's
        // rights call it again, or the old rights would still apply.
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 1051);
    }
    void TearDown() override { CloseApp(); }

    static std::string Query(const std::string& sql) { return s_database->QueryValue(sql); }

    static CCheckListBox& Display(CDialog& dialog)
    {
        return *dynamic_cast<CCheckListBox*>(dialog.GetDlgItem(kDisplayList));
    }
    static CListBox& Fields(CDialog& dialog) { return *dynamic_cast<CListBox*>(dialog.GetDlgItem(kFieldList)); }
    static CComboBox& Sets(CDialog& dialog) { return *dynamic_cast<CComboBox*>(dialog.GetDlgItem(kSetBox)); }
    // Each display row as "<tick>|<name>|<title>|<visibility>".
    static std::vector<std::string> Rows(CDialog& dialog)
    {
        // A list entry holds name, title and visibility separated by tabs. An unticked row
        // "Section Code", "Code", "Yes" becomes "0|Section Code|Code|Yes", so one comparison
        // covers all four states.
        std::vector<std::string> rows;
        CCheckListBox& list = Display(dialog);
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            text.Replace("\t", "|");
            rows.push_back(std::to_string(list.GetCheck(i)) + "|" + std::string(text));
        }
        return rows;
    }
    // Returns the names in the order the box shows them. That order matters, as one test picks a
    // set by its index.
    static std::vector<std::string> SetNames(CDialog& dialog)
    {
        std::vector<std::string> names;
        for (int i = 0; i < Sets(dialog).GetCount(); ++i) {
            CString name;
            Sets(dialog).GetLBText(i, name);
            names.push_back(static_cast<LPCTSTR>(name));
        }
        return names;
    }
    static std::string Caption(CWnd& window)
    {
        CString text;
        window.GetWindowText(text);
        return static_cast<LPCTSTR>(text);
    }
    // Selects exactly these display rows.
    static void SelectRows(CDialog& dialog, std::initializer_list<int> rows)
    {
        CCheckListBox& list = Display(dialog);
        // Index -1 addresses all rows of a multiple-selection list, so old selections are cleared
        // before the wanted rows are set.
        list.SetSel(-1, FALSE);
        for (int row : rows)
            list.SetSel(row, TRUE);
        // Selecting from code sends no notification. Without this message the dialog would not
        // update its row buttons.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kDisplayList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list.m_hWnd));
    }
    // Selects the database field of that display name and presses Add.
    static void AddField(CDialog& dialog, const char* name)
    {
        CListBox& fields = Fields(dialog);
        // Searches the whole list from its start for the full text. Where two fields share a name
        // the first is taken; AddFieldId is there for choosing by id.
        const int index = fields.FindStringExact(-1, name);
        ASSERT_GE(index, 0) << name;
        // Clears the selection first, so that Add is pressed with one field and not with others
        // still selected.
        fields.SetSel(-1, FALSE);
        fields.SetSel(index, TRUE);
        testsupport::ClickButton(dialog, kAdd);
    }
    // The field id of a display row.
    static WORD ShownId(CDialog& dialog, int row)
    {
        // The display list keeps a pointer to the field definition with each row, unlike the field
        // list, whose entries keep the id itself.
        return reinterpret_cast<CFieldDef*>(Display(dialog).GetItemData(row))->GetFieldId();
    }
    // Selects the database field of that id and presses Add.
    static void AddFieldId(CDialog& dialog, WORD id)
    {
        CListBox& fields = Fields(dialog);
        fields.SetSel(-1, FALSE);
        for (int i = 0; i < fields.GetCount(); ++i)
            if (fields.GetItemData(i) == id)
                fields.SetSel(i, TRUE);
        // Proves that the id was found, and found once, before Add is pressed.
        ASSERT_EQ(fields.GetSelCount(), 1);
        testsupport::ClickButton(dialog, kAdd);
    }
    // Takes the vertical middle of the row, in the list's own coordinates. The x value picks the
    // part of the row: the tests use 4 for the check column and 60 for the text.
    static CPoint RowPoint(CDialog& dialog, int row, int x)
    {
        CRect rect;
        Display(dialog).GetItemRect(row, &rect);
        return CPoint(x, rect.top + rect.Height() / 2);
    }
    // A press and release of the left button in the display list.
    static void Press(CDialog& dialog, CPoint down, CPoint up)
    {
        // The three messages are sent directly, so each is handled before the next. Equal points
        // make a click; points in different rows make a drag from the first to the second.
        CCheckListBox& list = Display(dialog);
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
        list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(up.x, up.y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
    }
    CGridSet* LoadSet(long id) { return m_app->GetCfgMgr()->GetGridSet(id); }
    // Presses Copy... on the page's one row inside the configuration manager sheet.
    // CopyToDestination of the source set as the target for the owner, on a page of its own.
    static void CopyDestinationSet(const CString& source, const CString& target, int userType)
    {
        // Scripts the sheet before it is shown: the handler prepares the row, calls the copy
        // directly and then cancels the sheet so that DoModal returns.
        testsupport::SheetScript sheet;
        sheet.OnPage(272, [&](CPropertySheet& propertySheet, CPropertyPage& page) {
            // The cast is valid because the sheet built below has this one page and no other.
            auto& rows = static_cast<CPublishRowsPage&>(page);
            rows.Prepare();
            rows.CopyToDestination();
            propertySheet.PressButton(PSBTN_CANCEL);
        });
        CCfgMgrDialog manager("Business View Manager");
        manager.AddPage(new CPublishRowsPage(6, source, target, userType));
        manager.DoModal();
    }
    // Presses the page's Copy button. That opens the name dialog 273, so the caller must have
    // scripted it before calling this.
    static void CopyOnSinglePage(CSingleSetPage* pPage)
    {
        testsupport::SheetScript sheet;
        sheet.OnPage(272, [&](CPropertySheet& propertySheet, CPropertyPage&) {
            pPage->Prepare();
            testsupport::ClickButton(*pPage, 336);
            propertySheet.PressButton(PSBTN_CANCEL);
        });
        CCfgMgrDialog manager("Business View Manager");
        manager.AddPage(pPage);
        manager.DoModal();
    }
    // Writes a level's layout as one line: titles separated by commas, "*" after a frozen column
    // and "-" after a hidden one. A frozen and hidden "Name" after "Code" reads "Code,Name*-". A
    // level without a layout gives "none".
    static std::string LayoutTitles(CGridSet& set, int level)
    {
        CGridCfg* pCfg = nullptr;
        std::string titles;
        if (!set.GetGridCfg(level, pCfg))
            return "none";
        // Columns are numbered from 1, so definition 0 is left out and the last one is the count
        // minus 1.
        for (int i = 1; i < pCfg->GetFieldCount(); ++i) {
            const CFieldDef* pDef = pCfg->GetFieldDef(i);
            titles += std::string(i > 1 ? "," : "") + static_cast<LPCTSTR>(pDef->GetFieldTitle()) +
                      (pDef->GetFreezeField() ? "*" : "") + (pDef->GetFieldShow() ? "" : "-");
        }
        return titles;
    }
    std::string LongNameOf19(const char* column) { return LongNameOf(column, 19); }
    std::string LongNameOf(const char* column, int table = 14)
    {
        // Takes the lowest id because a column may be mapped by more than one field.
        const long id = std::stol(Query("SELECT min(field_id) FROM tsyapp.map_fields WHERE table_no = " +
                                        std::to_string(table) + " AND column_name = '" + column + "'"));
        CMapField* pField = nullptr;
        m_map.GetField(static_cast<WORD>(id), pField);
        // An id the map does not hold gives an empty name, which then fails the comparison in the
        // test.
        return pField ? static_cast<LPCTSTR>(pField->GetLongName()) : std::string();
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

// Works through one long editing session on the user's own set. Each step depends on the rows the
// step before left, so the row numbers change along the way.
TEST_F(FieldSelection, FieldsAddedDraggedFrozenHiddenAndRemovedAreWrittenBackOnOK)
{
    CGridSet* pSet = LoadSet(961);
    ASSERT_NE(pSet, nullptr);
    // The messages come in this order: the long title when POG Name is added, the field added
    // twice, and the attempt to remove all columns.
    testsupport::MessageBoxScript boxes;
    boxes.Expect("The display title exceeds the limit of 50 characters", IDOK)
        .Expect("Field has already been selected.", IDOK)
        .Expect("You cannot delete the last column defined for an Editor.", IDOK);
    testsupport::DialogScript script;
    script.OnDialog(142, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "Field Selection:Planograms");
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"0|Section Code|Code|Yes", "0|Section Name|Name|Yes",
                                                           "0|Version|Version|Yes"}));
        // The level's fields of the list's entities, sorted; the long title is cut to 50.
        EXPECT_GE(Fields(dialog).FindStringExact(-1, "POG Name"), 0);
        AddField(dialog, "POG Name");
        ASSERT_EQ(Display(dialog).GetCount(), 4);
        // Adds the field already shown in row 1, found by its id. It brings up the second message
        // and leaves four rows.
        AddFieldId(dialog, ShownId(dialog, 1));
        ASSERT_EQ(Display(dialog).GetCount(), 4) << "a field shown already is not added again";

        // POG Name dragged onto the first row lands before it.
        SelectRows(dialog, {3});
        // The press starts at x 60, in the text and not in the check column, so it drags the row
        // instead of ticking it.
        Press(dialog, RowPoint(dialog, 3, 60), RowPoint(dialog, 0, 60));
        std::vector<std::string> rows = Rows(dialog);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0].substr(0, 12), "0|Planogram ");
        EXPECT_EQ(rows[1], "0|Section Code|Code|Yes");

        // A tick in the check column freezes that column only.
        Press(dialog, RowPoint(dialog, 1, 4), RowPoint(dialog, 1, 4));
        // The second tick replaces the first: row 1 loses its tick when row 2 gets one, so one
        // column is frozen at a time.
        Press(dialog, RowPoint(dialog, 2, 4), RowPoint(dialog, 2, 4));
        EXPECT_EQ(Display(dialog).GetCheck(1), 0);
        EXPECT_EQ(Display(dialog).GetCheck(2), 1);

        // Hiding the frozen column keeps its tick.
        SelectRows(dialog, {2});
        testsupport::ClickButton(dialog, kHide);
        EXPECT_EQ(Rows(dialog)[2], "1|Section Name|Name|No");

        SelectRows(dialog, {0, 1, 2, 3});
        // Removing all four rows is refused as a whole: four rows remain, not just one.
        testsupport::ClickButton(dialog, kRemove);
        EXPECT_EQ(Display(dialog).GetCount(), 4) << "the last column stays";
        SelectRows(dialog, {3});
        testsupport::ClickButton(dialog, kRemove);
        EXPECT_EQ(Display(dialog).GetCount(), 3);
        // The removed row was the only one selected, so nothing is selected now and the button is
        // disabled.
        EXPECT_FALSE(dialog.GetDlgItem(kRemove)->IsWindowEnabled());
        testsupport::SaveScreenshot(dialog, "field-selection");
        testsupport::ClickButton(dialog, IDOK);
    });
    CCfgDlg dialog(pSet, HL_SECTION, HL_NONE, m_pMain, 0, 1, 0);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetGridSet(), pSet);
    // The long name has 51 characters and loses its last one, "s". Then come Code, and Name both
    // frozen and hidden; Version was removed.
    EXPECT_EQ(LayoutTitles(*pSet, 7), std::string(kLongName).substr(0, 50) + ",Code,Name*-");
    // OK changes the set in memory and marks the level, while the database still holds the three
    // fields it started with.
    EXPECT_TRUE(pSet->IsLevelDirty(7));
    // Nothing is stored until the set is saved.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 961"), "3");
    // Ends the use of the set without saving its edits.
    pSet->Discard();
}

// Pressing Default on a changed set leads to a question, and the answer Yes saves the layout
// before the set becomes the default.
TEST_F(FieldSelection, SaveWritesTheLayoutAndDefaultAsksToSaveFirst)
{
    CGridSet* pSet = LoadSet(962);
    ASSERT_NE(pSet, nullptr);
    // The planner's group may change group sets here.
    s_database->Execute("UPDATE tsyapp.tsy_user SET group_config = 'Y' WHERE tsy_user_id = 1051");
    // The right was changed in the database after SetUp had read it, so it is read again;
    // otherwise the set would still be read-only.
    CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 1051);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("This set has been modified.  Do you wish to save now?", IDYES);
    testsupport::DialogScript script;
    script.OnDialog(142, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "Field Selection:Group view");
        EXPECT_FALSE(dialog.IsDlgButtonChecked(kDefault));
        // Makes the set modified, which is what brings up the question when Default is pressed
        // next.
        AddField(dialog, "Version");
        testsupport::ClickButton(dialog, kDefault);
        EXPECT_TRUE(dialog.IsDlgButtonChecked(kDefault));
        // Once the set is the default the box is ticked and disabled, so it cannot be unticked
        // here.
        EXPECT_FALSE(dialog.GetDlgItem(kDefault)->IsWindowEnabled());
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    CCfgDlg dialog(pSet, HL_SECTION, HL_NONE, m_pMain, 0, 1, 0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    pSet->Discard();
    // Saved through the question, whatever the dialog's end.
    EXPECT_EQ(Query("SELECT string_agg(field_title, ',' ORDER BY field_pos) FROM tsyapp.cfg_grid_fields"
                    " WHERE cfg_set_id = 962 AND level_id = 7"),
              "Name,Version");
    // Collects the names of all default sets. The answer holds one name, so the flag was also
    // taken away from "Planograms", which had it at the start.
    EXPECT_EQ(Query("SELECT string_agg(cfg_set_name, ',') FROM tsyapp.cfg_sets WHERE default_flag = 1"), "Group view");
}

// The user lacks the group right. The test tries the two ways a changed set could get saved, the
// Save button and the question on switching sets, and neither may write.
TEST_F(FieldSelection, AGroupSetIsReadOnlyAndLeavingItChangedSavesNothing)
{
    CGridSet* pSet = LoadSet(962);
    ASSERT_NE(pSet, nullptr);
    testsupport::MessageBoxScript boxes;
    // Just one message is expected, for the Save sent by hand. A question when the set is left
    // would not match the script.
    boxes.Expect("You do not have the right to change a group or global set; nothing was changed.", IDOK);
    testsupport::DialogScript script;
    script.OnDialog(142, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "Field Selection:Group view(Read Only)");
        EXPECT_EQ(SetNames(dialog), (std::vector<std::string>{"Everybody", "Group view", "Planograms"}));
        EXPECT_FALSE(dialog.GetDlgItem(kSave)->IsWindowEnabled()) << "Save is greyed";
        AddField(dialog, "Version");
        EXPECT_FALSE(pSet->IsDirty(7)) << "a read-only set is not marked";
        // A click that still arrives is refused.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kSave, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(kSave)->m_hWnd));
        // The question follows the set left: a read-only set is not offered for saving.
        testsupport::ChooseEntry(dialog, kSetBox, 2);
        // The rule is applied again for the set chosen: Save is available for 961 although it was
        // not for 962.
        EXPECT_TRUE(dialog.GetDlgItem(kSave)->IsWindowEnabled()) << "the user's own set may be saved";
        EXPECT_EQ(Caption(dialog), "Field Selection:Planograms");
        EXPECT_EQ(Rows(dialog).size(), 3u);
        testsupport::ClickButton(dialog, IDOK);
    });
    CCfgDlg dialog(pSet, HL_SECTION, HL_NONE, m_pMain, 0, 1, 0);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The dialog returns the set it was showing when it ended, which is no longer the one passed
    // in.
    CGridSet* pNew = dialog.GetGridSet();
    ASSERT_NE(pNew, nullptr);
    EXPECT_STREQ(pNew->GetName(), "Planograms");
    EXPECT_EQ(pNew->GetCfgMgrType(), 51u);
    // Set 962 still has its single stored field, so the added "Version" was not written.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 962"), "1") << "not saved";
    pNew->Discard();
}

// The three boxes start ticked, so one click on each turns them all off and leaves no set in the
// list.
TEST_F(FieldSelection, TheOwnerBoxesFilterTheSetsAndSaveListsAllAgain)
{
    CGridSet* pSet = LoadSet(961);
    ASSERT_NE(pSet, nullptr);
    testsupport::DialogScript script;
    script.OnDialog(142, [&](CDialog& dialog) {
        testsupport::ClickButton(dialog, kByUser);
        testsupport::ClickButton(dialog, kByGroup);
        testsupport::ClickButton(dialog, kByGlobal);
        EXPECT_TRUE(SetNames(dialog).empty()) << "code 0";
        // With group and global on again, the two sets not owned by the user come back, while
        // "Planograms" stays out.
        testsupport::ClickButton(dialog, kByGroup);
        testsupport::ClickButton(dialog, kByGlobal);
        EXPECT_EQ(SetNames(dialog), (std::vector<std::string>{"Everybody", "Group view"})) << "code 4";
        testsupport::ClickButton(dialog, kSave);
        // Saving ends the filter: the user's own set is listed again although its box was not
        // clicked.
        EXPECT_EQ(SetNames(dialog), (std::vector<std::string>{"Everybody", "Group view", "Planograms"}));
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    CCfgDlg dialog(pSet, HL_SECTION, HL_NONE, m_pMain, 0, 1, 0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    pSet->Discard();
}

// A set made in memory with id 0 has no stored row that could carry the default flag, so the
// dialog refuses.
TEST_F(FieldSelection, AnUnnamedSetIsNotMadeTheDefault)
{
    auto* pSet = new CGridSet(0, "", 51);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Please name and save this set before making it the default.", IDOK);
    testsupport::DialogScript script;
    script.OnDialog(142, [&](CDialog& dialog) {
        EXPECT_EQ(Rows(dialog).size(), 0u) << "a new layout shows no columns";
        testsupport::ClickButton(dialog, kDefault);
        // The click ticked the box, and the refusal must take that back.
        EXPECT_FALSE(dialog.IsDlgButtonChecked(kDefault));
        testsupport::ClickButton(dialog, IDOK);
    });
    CCfgDlg dialog(pSet, HL_SECTION, HL_NONE, m_pMain, 0, 1, 0);
    // The refusal concerns the default flag only; OK still accepts the layout.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(LayoutTitles(*pSet, 7), "");
    pSet->Discard();
}

// Starts from an open view instead of a set, so it also covers the view loading its columns again
// after the dialog.
TEST_F(FieldSelection, TheManagerAndAssignmentListsShowTheChosenColumns)
{
    const bool opened = OpenListSilently(DBDOC_POG_MANAGER);
    ASSERT_TRUE(opened);
    auto* pView = ViewsOf<CPOGView>().back();
    // Reads the header row from column 1 on, since column 0 is the grid's row header.
    auto headers = [](CPogBaseView& view) {
        std::vector<std::string> titles;
        for (ROWCOL col = 1; col <= view.m_pGrid->GetColCount(); ++col)
            titles.push_back(static_cast<LPCTSTR>(view.m_pGrid->GetValueRowCol(0, col)));
        return titles;
    };
    const std::vector<std::string> before = headers(*pView);
    ASSERT_GE(before.size(), 3u);
    EXPECT_EQ(before[2], "Version");
    testsupport::DialogScript script;
    script.OnDialog(142, [&](CDialog& dialog) {
        SelectRows(dialog, {2});
        testsupport::ClickButton(dialog, kRemove);
        testsupport::ClickButton(dialog, IDOK);
    });
    // The command opens the dialog and returns after it has closed, so the headers read next are
    // already the new ones.
    pView->SendMessage(WM_COMMAND, 32858);
    const std::vector<std::string> after = headers(*pView);
    // Searches all headers and does not look at position 2 alone, so the removed column cannot
    // have moved elsewhere unnoticed.
    EXPECT_EQ(std::find(after.begin(), after.end(), "Version"), after.end());
    EXPECT_EQ(after[0], "Code");
    EXPECT_EQ(LayoutTitles(*pView->GetGridSet(), 7), "Code,Name");
    // Cancel leaves the columns.
    testsupport::DialogScript cancel;
    cancel.OnDialog(142, [&](CDialog& dialog) {
        AddField(dialog, "Version");
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    pView->SendMessage(WM_COMMAND, 32858);
    // The cancelled dialog had added "Version" to its display; the view's set must not have taken
    // it.
    EXPECT_EQ(LayoutTitles(*pView->GetGridSet(), 7), "Code,Name");
}

// Unlike the planogram list, this one joins records with their assignments, so the test watches
// the row count as well as the columns.
TEST_F(FieldSelection, TheAssignmentListReadsItsAssignmentsAgainWithTheChosenColumns)
{
    // Written before the list is opened, so both the assignments and the layout of type 54 are
    // there when the view loads.
    s_database->Execute(
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7loc_name, version_id, record_type) VALUES"
        " (9511, 'LIVE-1', 'Live One', 1, 'L');"
        "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, live_lv7loc_id, approval_status,"
        " pog_mvmt_applied) VALUES (1, 9501, 'POG-A', 9511, 0, 0), (2, 9502, 'POG-B', 9511, 0, 0);" +
        shelltest::PogListLayoutSql(964, "Assignments", 54,
                                    {{"lv7loc_userid", "Code", 14}, {"pog_userid", "Planogram", 23},
                                     {"approval_status", "Approved", 23}}));
    const bool opened = OpenListSilently(DBDOC_POG_ASSIGN);
    ASSERT_TRUE(opened);
    auto* pView = ViewsOf<CPogAssignView>().back();
    ASSERT_EQ(pView->m_pGrid->GetColCount(), 3u);
    // Remembered before the dialog opens: reading the assignments again must neither lose rows nor
    // add them a second time.
    const ROWCOL rows = pView->m_pGrid->GetRowCount();
    testsupport::DialogScript script;
    script.OnDialog(142, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "Field Selection:Assignments");
        // Display row 2 is the third column, "Approved", as display rows count from 0 and grid
        // columns from 1.
        SelectRows(dialog, {2});
        testsupport::ClickButton(dialog, kRemove);
        testsupport::ClickButton(dialog, IDOK);
    });
    pView->SendMessage(WM_COMMAND, 32858);
    EXPECT_EQ(pView->m_pGrid->GetColCount(), 2u);
    EXPECT_EQ(std::string(pView->m_pGrid->GetValueRowCol(0, 2)), "Planogram");
    EXPECT_EQ(pView->m_pGrid->GetRowCount(), rows);
    EXPECT_EQ(LayoutTitles(*pView->GetGridSet(), 7), "Code,Planogram");
}

// Three name dialogs with the same id are expected, and the handlers are used in the order given:
// New, New again after the name was refused, then Copy.
TEST_F(FieldSelection, TheSetPageCreatesCopiesAndDeletesGridSets)
{
    testsupport::MessageBoxScript boxes;
    boxes.Expect("A set by that name already exists.", IDOK);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(273, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "New Editor");
        // The user's group right is 'N' from SetUp, so a new set cannot be given to the group.
        EXPECT_TRUE(dialog.GetDlgItem(kByGroup)->IsWindowEnabled() == FALSE) << "no group right";
        testsupport::TypeText(dialog, 264, "Stores");
        testsupport::SaveScreenshot(dialog, "new-business-view");
        testsupport::ClickButton(dialog, IDOK);
    });
    dialogs.OnDialog(273, [&](CDialog& dialog) {
        // Shown again with the name kept.
        CString name;
        dialog.GetDlgItemText(264, name);
        EXPECT_STREQ(name, "Stores");
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    dialogs.OnDialog(273, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "Copy Editor");
        testsupport::TypeText(dialog, 264, "Copied");
        testsupport::ClickButton(dialog, IDOK);
    });
    // The set of a user is stored with " : " and the user's name after the typed one. Typing
    // "Stores" therefore collides with this row and brings up the message.
    s_database->Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_name, cfgmgr_type, owner_scope, owner_id) VALUES"
                        " ('Stores : planner', 51, 1, 1051)");
    testsupport::SheetScript sheet;
    sheet.OnPage(272, [&](CPropertySheet& propertySheet, CPropertyPage& page) {
        // One click uses the first two handlers: the refused name leads to a second dialog, which
        // is then cancelled.
        testsupport::ClickButton(page, 263);  // New...: the name is taken
        // Copy of the selected set (Everybody, the first by name).
        auto& sets = *dynamic_cast<CCheckListBox*>(page.GetDlgItem(261));
        CString text;
        sets.GetText(sets.GetCurSel(), text);
        EXPECT_NE(std::string(text).find("Everybody"), std::string::npos);
        testsupport::ClickButton(page, 336);
        // Joins the copy's fields to its set by name. The single title "Code" shows that the
        // layout of "Everybody" was copied and not just the name.
        EXPECT_EQ(Query("SELECT string_agg(f.field_title, ',') FROM tsyapp.cfg_grid_fields f JOIN tsyapp.cfg_sets s"
                        " ON s.cfg_set_id = f.cfg_set_id WHERE s.cfg_set_name = 'Copied : planner'"),
                  "Code");
        // Delete of the selected set (the copy) removes it and its layout.
        for (int i = 0; i < sets.GetCount(); ++i) {
            // The copy's position depends on how the page sorts its rows, so it is searched for by
            // name and then made the current row.
            sets.GetText(i, text);
            if (std::string(text).find("Copied") != std::string::npos)
                sets.SetCurSel(i);
        }
        testsupport::ClickButton(page, 268);
        EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_sets WHERE cfg_set_name LIKE 'Copied%'"), "0");
        propertySheet.PressButton(PSBTN_CANCEL);
    });
    CCfgMgrDialog manager("Business View Manager");
    manager.AddPage(new CCfgSetPage(0, 143));
    manager.DoModal();
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 963"), "1") << "the source stays";
}

// The editor shows products, level 10, and not sections, and the dialog gets its fields from the
// editor.
TEST_F(FieldSelection, TheDatabaseEditorShowsTheChosenColumnsOfItsLevel)
{
    // The category and merchandise rows are deleted before the products they refer to. After that
    // there are exactly two products to count.
    s_database->Execute(
        "DELETE FROM tsydata.lv10cat; DELETE FROM tsydata.lv10merch; DELETE FROM tsydata.lv10mast;"
        "INSERT INTO tsydata.lv10mast (lv10mast_id, name, upc, short_name) VALUES (1, 'Apple', '111', 'Apl'),"
        " (2, 'Bread', '222', 'Brd');"
        "INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id) VALUES (31, 1);"
        "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES (9301, 'Editor', 7, 1);"
        "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width)"
        " SELECT 9301, 10, 1, min(field_id), 'Name', 20 FROM tsyapp.map_fields WHERE table_no = 19 AND"
        " column_name = 'name' UNION ALL SELECT 9301, 10, 2, min(field_id), 'UPC', 12 FROM tsyapp.map_fields"
        " WHERE table_no = 19 AND column_name = 'upc'");
    SendCommandSilently(160);
    CMDIChildWnd* pChild = m_pMain->MDIGetActive();
    auto* pGrid = pChild ? dynamic_cast<CDbGridView*>(pChild->GetActiveView()) : nullptr;
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(pGrid->GetColCount(), 2u);
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(0, 2)), "UPC");
    const ROWCOL records = pGrid->GetRowCount();
    // The expected header comes from the field map, because an added column takes the field's long
    // name as its title.
    const std::string shortName = LongNameOf19("short_name");
    testsupport::DialogScript script;
    script.OnDialog(142, [&](CDialog& dialog) {
        // Its own field list is given: no field-level box.
        EXPECT_FALSE(dialog.GetDlgItem(358)->IsWindowVisible());
        AddField(dialog, "Short Name");
        // After the addition the rows are Name, UPC and Short Name. Removing row 1 takes out UPC,
        // which moves the short name into grid column 2.
        SelectRows(dialog, {1});
        testsupport::ClickButton(dialog, kRemove);
        testsupport::ClickButton(dialog, IDOK);
    });
    pGrid->SendMessage(WM_COMMAND, 32858);
    ASSERT_EQ(pGrid->GetColCount(), 2u);
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(0, 1)), "Name");
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(0, 2)), shortName);
    // The columns were built anew and the products loaded again; the same count shows they were
    // not appended to the old rows.
    EXPECT_EQ(pGrid->GetRowCount(), records) << "the records are read once again";
    EXPECT_EQ(records, 2u);
    testsupport::SaveScreenshot(*m_pMain, "db-editor-fields");
}

// Copies a set of three rows from its user to the group, with apostrophes in the names and in a
// path, which would break statements whose texts are not quoted properly.
TEST_F(FieldSelection, ACopiedDestinationSetKeepsItsRowsTextsWithApostrophesAndTheGroupOwner)
{
    // SetUp does not touch the destination table, so this test empties it itself before writing
    // its rows.
    s_database->Execute(
        "DELETE FROM tsyapp.destination;"
        "INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type, destination_name,"
        " file_type, param1, param2, tsy_user_id, tsy_group_id, is_store_default) VALUES"
        " (701, 7, 1, 'O''Neil''s stores', 'PDF', '/srv/O''Neil/out.pdf', '', 1051, NULL, 0),"
        " (702, 7, 2, 'O''Neil''s stores', 'PDF', 'planner@example.com', 'Weekly', 1051, NULL, 1),"
        " (703, 7, 0, 'O''Neil''s stores', '', 'Printer 2', '', 1051, NULL, 0)");
    // The same copy runs three times with different outcomes: refused for lack of the right, done,
    // and refused because the name is taken.
    auto copy = [] { CopyDestinationSet("O'Neil's stores", "Ann's copy : Planners", 2); };
    const std::string ofCopy = "FROM tsyapp.destination WHERE destination_name = 'Ann''s copy : Planners'";
    {
        // Without the group right nothing is written.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("You do not have the right to change a group or global set; nothing was changed.", IDOK);
        copy();
        EXPECT_EQ(Query("SELECT count(*) " + ofCopy), "0");
    }
    // The next call of the same copy differs from the first only in this right, so the right alone
    // decides whether it is written.
    s_database->Execute("UPDATE tsyapp.tsy_user SET group_config = 'Y' WHERE tsy_user_id = 1051");
    CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 1051);
    copy();
    // The copy gets a set id of its own, read here because it is chosen when copying.
    const std::string setId = Query("SELECT max(destination_set_id) " + ofCopy);
    ASSERT_FALSE(setId.empty());
    EXPECT_NE(std::stol(setId), 7);
    // The rows take the destination table's keys, above every stored one, never set x 100 + n.
    EXPECT_EQ(Query("SELECT count(DISTINCT destination_id) " + ofCopy + " AND destination_id > 703"), "3");
    // Each row is written out as type, file type, two parameters, user, group and default flag.
    // The third reads "0::Printer 2::-:42:0": empty texts stay empty, the user 1051 is cleared and
    // group 42 is the owner.
    EXPECT_EQ(Query("SELECT string_agg(destination_type || ':' ||"
                    " file_type || ':' || param1 || ':' || coalesce(param2, '') || ':' || coalesce(tsy_user_id::text, '-')"
                    " || ':' || tsy_group_id || ':' || is_store_default, ',' ORDER BY destination_id)"
                    " FROM tsyapp.destination WHERE destination_set_id = " + setId),
              "1:PDF:/srv/O'Neil/out.pdf::-:42:0,2:PDF:planner@example.com:Weekly:-:42:1,0::Printer 2::-:42:0");
    // The copy adds rows and leaves the three source rows where they were.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.destination WHERE destination_set_id = 7"), "3");
    {
        // The same name again is taken: 147, nothing more written.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("A set by that name already exists.  Please enter a new name.", IDOK);
        copy();
        EXPECT_EQ(Query("SELECT count(*) " + ofCopy), "3");
    }
    // A set of 120 rows copies whole, each row with a key of its own.
    s_database->Execute("INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type,"
                        " destination_name, file_type, param1, tsy_user_id) SELECT 800 + n, 8, 1, 'Big', 'PDF',"
                        " '/srv/' || n, 1051 FROM generate_series(1, 120) n");
    CopyDestinationSet("Big", "Big copy : planner", 1);
    // Counts distinct values: 120 keys, 120 first parameters and one set id. A repeated key, a
    // lost row or a copy split over two sets would change one of the numbers.
    EXPECT_EQ(Query("SELECT count(DISTINCT destination_id) || ':' || count(DISTINCT param1) || ':' ||"
                    " count(DISTINCT destination_set_id) FROM tsyapp.destination WHERE destination_name ="
                    " 'Big copy : planner' AND tsy_user_id = 1051"),
              "120:120:1");
    {
        // A statement the database refuses is shown, and the copy leaves nothing behind.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("too long", IDOK);
        // A name of 300 characters does not fit its column, so the database rejects the insert.
        // The count of 0 shows that no part of the set stays behind.
        CopyDestinationSet("Big", CString(std::string(300, 'x').c_str()), 1);
        EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.destination WHERE destination_name LIKE 'xxx%'"), "0");
    }
    s_database->Execute("UPDATE tsyapp.tsy_user SET group_config = 'N' WHERE tsy_user_id = 1051");
}

// The source has levels 4 and 7 only, while the copy must have 4, 5, 6 and 7. The views go under
// the copy's own level rows: "7:1:901:3:0:1:5" is level 7, sequence 1 and saved view 901, followed
// by the remaining columns in order.
TEST_F(FieldSelection, ACopiedPackageGetsFourLevelsWithTheSourceViewsAndDeletingItsDataLeavesNone)
{
    // The target set 52 exists already by name but has no levels, as the step tested fills a set
    // that has been created before.
    s_database->Execute(
        "DELETE FROM tsyapp.printviews; DELETE FROM tsyapp.printlvls; DELETE FROM tsyapp.printsets;"
        "INSERT INTO tsyapp.printsets (printsets_id, name) VALUES (51, 'Weekly'), (52, 'Weekly copy');"
        "INSERT INTO tsyapp.printlvls (printlvls_id, printsets_id, level_type) VALUES (511, 51, 4), (517, 51, 7);"
        "INSERT INTO tsyapp.printviews (printsets_id, printlvls_id, view_seq, bookmark_id, mod_type_lkup_id,"
        " page_layout, print_segments, oversets_id) VALUES (51, 511, 1, 900, 14, 2, 0, -1), (51, 517, 1, 901, 3, 0, 1, 5),"
        " (51, 517, 2, 902, 3, 1, 0, -1)");
    testsupport::SheetScript sheet;
    sheet.OnPage(272, [&](CPropertySheet& propertySheet, CPropertyPage& page) {
        auto& rows = static_cast<CPublishRowsPage&>(page);
        // The source must be the selected row and the target the new name before either copy step
        // is called.
        rows.Prepare();
        rows.CopyToPrintLvls();
        EXPECT_EQ(Query("SELECT string_agg(level_type::text, ',' ORDER BY level_type) FROM tsyapp.printlvls"
                        " WHERE printsets_id = 52"),
                  "4,5,6,7");
        // Each view under its own level, sequence and saved view in their columns.
        EXPECT_EQ(Query("SELECT string_agg(l.level_type || ':' || v.view_seq || ':' || v.bookmark_id || ':' ||"
                        " v.mod_type_lkup_id || ':' || v.page_layout || ':' || v.print_segments || ':' || v.oversets_id,"
                        " ',' ORDER BY l.level_type, v.view_seq) FROM tsyapp.printviews v JOIN tsyapp.printlvls l ON"
                        " l.printlvls_id = v.printlvls_id WHERE v.printsets_id = 52"),
                  "4:1:900:14:2:0:-1,7:1:901:3:0:1:5,7:2:902:3:1:0:-1");
        // Deletes by the set's name. Both child tables must be empty for set 52, while the three
        // views of set 51 stay.
        rows.DeleteDataFromPrints("Weekly copy");
        EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.printlvls WHERE printsets_id = 52"), "0");
        EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.printviews WHERE printsets_id = 52"), "0");
        EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.printviews WHERE printsets_id = 51"), "3");
        propertySheet.PressButton(PSBTN_CANCEL);
    });
    CCfgMgrDialog manager("Business View Manager");
    manager.AddPage(new CPublishRowsPage(5, "Weekly", "Weekly copy", 1));
    manager.DoModal();
}

// Moving to another level stores the edits of the level being left in the set, and a later Cancel
// does not take them back.
TEST_F(FieldSelection, ALevelChangeKeepsTheEditsOfTheLevelLeftEvenAfterCancel)
{
    CGridSet* pSet = LoadSet(961);
    ASSERT_NE(pSet, nullptr);
    testsupport::DialogScript script;
    script.OnDialog(142, [&](CDialog& dialog) {
        auto& levels = *dynamic_cast<CComboBox*>(dialog.GetDlgItem(314));
        // The level box must be enabled for this test; the last three constructor arguments differ
        // from those of the other dialogs here.
        ASSERT_TRUE(levels.IsWindowEnabled());
        CString shown;
        levels.GetLBText(levels.GetCurSel(), shown);
        EXPECT_STREQ(shown, "Section");
        SelectRows(dialog, {2});
        testsupport::ClickButton(dialog, kRemove);
        // The store level is found by the number 4 kept with its entry, so the test does not
        // depend on the entry's text or position.
        int store = -1;
        for (int i = 0; i < levels.GetCount(); ++i)
            if (levels.GetItemData(i) == 4)
                store = i;
        ASSERT_GE(store, 0);
        testsupport::ChooseEntry(dialog, 314, store);
        EXPECT_TRUE(Rows(dialog).empty()) << "the store level has no columns yet";
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    CCfgDlg dialog(pSet, HL_SECTION, HL_NONE, m_pMain, 0, 0, 1);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // "Version" is gone although the dialog was cancelled: the removal was stored when the level
    // changed.
    EXPECT_EQ(LayoutTitles(*pSet, 7), "Code,Name");
    EXPECT_EQ(LayoutTitles(*pSet, 4), "");
    pSet->Discard();
}

// Combines edits from two dialogs: the freeze tick made in Field Selection must survive the title,
// width and visibility that come back from the attributes dialog.
TEST_F(FieldSelection, EditOpensTheFieldAttributesOnTheSelectedColumnAndKeepsTheEditOnlyOnOK)
{
    CGridSet* pSet = LoadSet(961);
    ASSERT_NE(pSet, nullptr);
    testsupport::DialogScript script;
    script.OnDialog(142, [&](CDialog& dialog) {
        // Row 1 ticked frozen in this dialog, then edited: the tick stays.
        Press(dialog, RowPoint(dialog, 1, 4), RowPoint(dialog, 1, 4));
        ASSERT_EQ(Display(dialog).GetCheck(1), 1);
        SelectRows(dialog, {1});
        EXPECT_TRUE(dialog.GetDlgItem(kEdit)->IsWindowEnabled());
        {
            // This script lives only for the click on Edit below. The second editor, opened by a
            // double click, gets a script of its own.
            testsupport::DialogScript edit;
            edit.OnDialog(CEditFieldsDlg::IDD, [](CDialog& d) {
                CString title;
                d.GetDlgItemText(CEditFieldsDlg::kTitle, title);
                EXPECT_STREQ(title, "Name");
                EXPECT_TRUE(d.GetDlgItem(CEditFieldsDlg::kHide)->IsWindowEnabled());
                testsupport::TypeText(d, CEditFieldsDlg::kTitle, "Wall name");
                testsupport::TypeText(d, CEditFieldsDlg::kWidth, "22");
                testsupport::ClickButton(d, CEditFieldsDlg::kHide);
                testsupport::ClickButton(d, IDOK);
            });
            // Returns after the inner dialog has closed, so the rows can be compared at once.
            testsupport::ClickButton(dialog, kEdit);
        }
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"0|Section Code|Code|Yes", "1|Section Name|Wall name|No",
                                                           "0|Version|Version|Yes"}));
        // The row is changed in place and keeps its selection, so the row buttons stay usable
        // without another click.
        EXPECT_TRUE(Display(dialog).GetSel(1)) << "the edited row stays selected";
        EXPECT_EQ(dialog.GetDlgItem(kEdit)->IsWindowEnabled(), TRUE);

        // Cancelled, the edit leaves the row as it was; a double click opens the editor too.
        SelectRows(dialog, {2});
        {
            testsupport::DialogScript edit;
            edit.OnDialog(CEditFieldsDlg::IDD, [](CDialog& d) {
                testsupport::TypeText(d, CEditFieldsDlg::kTitle, "Ignored");
                testsupport::ClickButton(d, IDCANCEL);
            });
            // Sends the double click as the list's notification. It opens the same editor for the
            // selected row 2.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kDisplayList, LBN_DBLCLK),
                               reinterpret_cast<LPARAM>(Display(dialog).m_hWnd));
        }
        EXPECT_EQ(Rows(dialog)[2], "0|Version|Version|Yes");
        testsupport::SaveScreenshot(dialog, "field-selection-edited");
        testsupport::ClickButton(dialog, IDOK);
    });
    CCfgDlg dialog(pSet, HL_SECTION, HL_NONE, m_pMain, 0, 1, 0);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Reads the stored layout: the edited column is frozen and hidden, and the cancelled title
    // "Ignored" appears nowhere.
    EXPECT_EQ(LayoutTitles(*pSet, 7), "Code,Wall name*-,Version");
    CGridCfg* pCfg = nullptr;
    ASSERT_TRUE(pSet->GetGridCfg(7, pCfg));
    // Definition 2 is display row 1, since definitions count from 1.
    EXPECT_EQ(pCfg->GetFieldDef(2)->GetFieldWidth(), 22);
    EXPECT_TRUE(pSet->IsLevelDirty(7));
    pSet->Discard();
}

TEST_F(FieldSelection, EditWithoutASelectionDisablesTheRowButtons)
{
    CGridSet* pSet = LoadSet(961);
    ASSERT_NE(pSet, nullptr);
    testsupport::DialogScript script;
    script.OnDialog(142, [&](CDialog& dialog) {
        SelectRows(dialog, {0});
        // Clears the selection without notifying the dialog, so Edit is still enabled and the
        // click reaches its handler. The handler then finds no selected row and disables the
        // buttons.
        Display(dialog).SetSel(-1, FALSE);
        // No editor opens: a dialog would fail the script.
        testsupport::ClickButton(dialog, kEdit);
        EXPECT_FALSE(dialog.GetDlgItem(kEdit)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(kRemove)->IsWindowEnabled());
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    CCfgDlg dialog(pSet, HL_SECTION, HL_NONE, m_pMain, 0, 1, 0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    pSet->Discard();
}

// An editor works on a copy of the loaded set. The test tells the two apart by address: after
// Cancel the page must hold the same object, after OK another one.
TEST_F(FieldSelection, TheSetPageEditsLabelAndHighlightSetsOnACopyKeptOnlyOnOK)
{
    s_database->Execute("DELETE FROM tsyapp.cfg_highlight_sets; DELETE FROM tsyapp.cfg_labels;"
                        "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id,"
                        " default_flag) VALUES (8601, 'Shelf Labels', 10, 1, 1051, 0), (8602, 'Arrival', 52, 1, 1051, 0);"
                        "INSERT INTO tsyapp.cfg_highlight_sets (cfg_set_id, show_legend) VALUES (8602, 0)");
    // One entry for each kind of set, with the basic type of its page, its manager type and the
    // dialog that has to open.
    const struct {
        CFGMGR_BASIC_SET_TYPES basicType;
        const char* name;
        CFGMGR_TYPES type;
        unsigned editor;
    } kinds[] = {{1, "Shelf Labels", 10, CLabelDlg::IDD}, {2, "Arrival", 52, CHighlightEditor::IDD}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto* pPage = new CSingleSetPage(kind.basicType, kind.name, kind.type);
        // The name of the set each editor was given.
        auto editedName = [&](CDialog& d) {
            // The kind of editor is found by casting, label first and then highlight. Any other
            // dialog gives a text that matches neither set name.
            if (auto* pLabels = dynamic_cast<CLabelDlg*>(&d))
                return std::string(pLabels->GetLabelSet() ? pLabels->GetLabelSet()->GetName() : CString());
            if (auto* pHighlights = dynamic_cast<CHighlightEditor*>(&d))
                return std::string(pHighlights->GetHighlightSet() ? pHighlights->GetHighlightSet()->GetName() : CString());
            return std::string("not an editor");
        };
        testsupport::SheetScript sheet;
        sheet.OnPage(272, [&](CPropertySheet& propertySheet, CPropertyPage&) {
            pPage->Prepare();
            // Declared outside the script scopes, because the pointer caught in the first editor
            // is compared after both have closed.
            const CCfgSet* pLoaded = nullptr;
            {
                testsupport::DialogScript editor;
                editor.OnDialog(kind.editor, [&](CDialog& d) {
                    EXPECT_EQ(editedName(d), kind.name);
                    // Read while the editor is open, when the page has already loaded the set.
                    pLoaded = pPage->CurrentSet();
                    testsupport::ClickButton(d, IDCANCEL);
                });
                testsupport::ClickButton(*pPage, 260);
            }
            ASSERT_NE(pLoaded, nullptr) << "the set is loaded for its editor";
            EXPECT_EQ(pPage->CurrentSet(), pLoaded) << "cancelled, the loaded set stays";
            {
                testsupport::DialogScript editor;
                editor.OnDialog(kind.editor, [&](CDialog& d) { testsupport::ClickButton(d, IDOK); });
                // The same button again, this time ended with OK, so the copy takes the place of
                // the loaded set.
                testsupport::ClickButton(*pPage, 260);
            }
            ASSERT_NE(pPage->CurrentSet(), nullptr);
            // Only the addresses are compared; the former set is not read through its old pointer
            // after it has been replaced.
            EXPECT_NE(pPage->CurrentSet(), pLoaded) << "on OK the edited copy replaces it";
            EXPECT_EQ(std::string(pPage->CurrentSet()->GetName()), kind.name);
            EXPECT_EQ(pPage->CurrentSet()->GetCfgMgrType(), kind.type);
            propertySheet.PressButton(PSBTN_CANCEL);
        });
        CCfgMgrDialog manager("Business View Manager");
        manager.AddPage(pPage);
        manager.DoModal();
    }
    s_database->Execute("DELETE FROM tsyapp.cfg_highlight_sets; DELETE FROM tsyapp.cfg_sets WHERE cfg_set_id IN (8601, 8602)");
}

// Checks both sides of a copy: the source keeps its name and rows, and the new set has an id, an
// owner and rows of its own.
TEST_F(FieldSelection, ALabelSetAndAHighlightSetAreCopiedAsSetsOfTheirOwnLeavingTheOriginals)
{
    s_database->Execute("DELETE FROM tsyapp.cfg_highlight_sets;"
                        "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id,"
                        " default_flag) VALUES (8611, 'Shelf Labels', 10, 1, 1051, 0), (8612, 'Arrival', 52, 1, 1051, 0);"
                        "INSERT INTO tsyapp.cfg_highlight_sets (cfg_set_id, show_legend) VALUES (8612, 0)");
    {
        // This page pointer is also handed to CopyOnSinglePage, which adds it to the sheet and
        // prepares it there.
        auto* pPage = new CSingleSetPage(1, "Shelf Labels", 10);
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(273, [&](CDialog& dialog) {
            EXPECT_EQ(Caption(dialog), "Copy Label");
            testsupport::TypeText(dialog, 264, "Aisle Labels");
            testsupport::ClickButton(dialog, IDOK);
        });
        CopyOnSinglePage(pPage);
    }
    EXPECT_EQ(Query("SELECT cfg_set_name FROM tsyapp.cfg_sets WHERE cfg_set_id = 8611"), "Shelf Labels");
    // The typed "Aisle Labels" is stored with the user's name after it and with user 1051 as
    // owner; exactly one such set may exist.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_sets WHERE cfgmgr_type = 10 AND cfg_set_name ="
                    " 'Aisle Labels : planner' AND owner_scope = 1 AND owner_id = 1051"),
              "1");
    // Gives the highlight set one row to copy, so that comparing rows after the copy means
    // something.
    s_database->Execute("INSERT INTO tsyapp.cfg_highlights (cfg_set_id, level_id, field_id, hlt_mode)"
                        " VALUES (8612, 7, 2704, 0)");
    // Taken before the copy, here "7:2704:0". Both the source and the new set are compared with
    // this text afterwards.
    const std::string original = Query("SELECT string_agg(level_id || ':' || field_id || ':' || hlt_mode, ',')"
                                       " FROM tsyapp.cfg_highlights WHERE cfg_set_id = 8612");
    {
        auto* pPage = new CSingleSetPage(2, "Arrival", 52);
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(273, [&](CDialog& dialog) {
            EXPECT_EQ(Caption(dialog), "Copy Highlight");
            testsupport::TypeText(dialog, 264, "Departure");
            testsupport::ClickButton(dialog, IDOK);
        });
        CopyOnSinglePage(pPage);
    }
    EXPECT_EQ(Query("SELECT cfg_set_name FROM tsyapp.cfg_sets WHERE cfg_set_id = 8612"), "Arrival");
    EXPECT_EQ(Query("SELECT string_agg(level_id || ':' || field_id || ':' || hlt_mode, ',')"
                    " FROM tsyapp.cfg_highlights WHERE cfg_set_id = 8612"),
              original)
        << "the original's rows are unchanged";
    // Found by name, type and owner together, so the id belongs to the user's copy and not to the
    // source set.
    const std::string copyId = Query("SELECT cfg_set_id FROM tsyapp.cfg_sets WHERE cfgmgr_type = 52 AND cfg_set_name ="
                                     " 'Departure : planner' AND owner_scope = 1 AND owner_id = 1051");
    ASSERT_FALSE(copyId.empty());
    EXPECT_EQ(Query("SELECT string_agg(level_id || ':' || field_id || ':' || hlt_mode, ',')"
                    " FROM tsyapp.cfg_highlights WHERE cfg_set_id = " + copyId),
              original);
    // Deletes zones, highlights and label items before the sets they belong to. SetUp does not
    // empty these tables, so the test clears them itself.
    s_database->Execute("DELETE FROM tsyapp.cfg_highlight_zones; DELETE FROM tsyapp.cfg_highlights;"
                        " DELETE FROM tsyapp.cfg_highlight_sets; DELETE FROM tsyapp.cfg_label_items;"
                        " DELETE FROM tsyapp.cfg_labels; DELETE FROM tsyapp.cfg_sets WHERE cfgmgr_type IN (10, 52)");
}
