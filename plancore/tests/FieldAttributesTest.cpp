// The field attributes of the grid layouts on a real database under the offscreen platform:
// the Edit Field Attributes dialog's fields, buttons and refusals; a field title double-clicked
// in the planogram list and in the database editor, edited and kept in the layout; the
// planogram list's choice lists of coded fields ordered by their sort prefixes and mapped to
// their ids.
#include "PrintLayoutDlg.h"
#include "dbviews/DatabaseDoc.h"
#include "dbviews/DbGridView.h"
#include "managers/POGView.h"
#include "viewcfg/CfgDlg.h"
#include "viewcfg/EditFieldsDlg.h"

#include "CfgMgr.h"
#include "CfgSet.h"
#include "FldList.h"
#include "GridCfg.h"
#include "MapField.h"
#include "SortDef.h"

#include "GXRange.h"
#include "GXStyle.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "SchemaFixture.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/PogListLayouts.h"

#include "afxdlgs.h"
#include "afxwin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Drives the real dialogs, list view and editor grid against one shared database and checks what
// ends up in the field definitions, the grid headers and the stored rows. Some tests build a
// definition in memory with SectionDef and pass it to RunDialog, which scripts the modal dialog;
// others reach the same dialog by a double click on a header cell, row 0, of an open view. A
// script object has to be alive before the modal call starts, because the checks and the closing
// click run inside that call. The app is opened and closed around each test, but the database
// lives for the whole suite, so rows a test changes stay changed unless SetUp or the test puts
// them back.
constexpr int kTitle = CEditFieldsDlg::kTitle;
constexpr int kWidth = CEditFieldsDlg::kWidth;
constexpr int kFieldAttributesHide = CEditFieldsDlg::kHide;
constexpr int kDbFields = CEditFieldsDlg::kDbFields;
constexpr int kFormat = CEditFieldsDlg::kFormat;
constexpr int kShowTotals = CEditFieldsDlg::kShowTotals;
constexpr int kShowAverages = CEditFieldsDlg::kShowAverages;
constexpr int kSummaryNone = CEditFieldsDlg::kSummaryNone;
constexpr int kReadOnly = CEditFieldsDlg::kReadOnly;

// Holds one database for the suite and one app session per test. The helpers return raw pointers
// to views the running app owns, so they are valid only until CloseApp.
class FieldAttributes : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // Runs once, before the first OpenApp. The order of the layout fields gives the column numbers
    // the tests use: in the planogram list 1 is the code, 2 the name, 3 the fixture type and 4 the
    // version; in the editor 1 is the name and 2 the price.
    static void SetUpTestSuite()
    {
        // Ids in the rows below are repeated elsewhere and must change together: 1043 and 43 stand
        // in the OpenApp arguments, 9701 in SetUp and in the saved-value check, and fixture types
        // 3 to 5 in the choice list checks.
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The planogram manager's layout: code, name, a coded field and a number.
        const std::string manager = shelltest::PogListLayoutSql(
            961, "Planograms", 51,
            {{"lv7loc_userid", "Code", 14},
             {"lv7loc_name", "Name", 14},
             {"fixture_type_id", "Fixture Type", 14},
             {"version_id", "Version", 14}});
        // Fixture type names carry sort prefixes that order them against their ids.
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (43, 'Planners');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1043, 'PLANNER43', 43);"
            "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted) VALUES"
            " (43, 7, 2, 1);"
            "INSERT INTO tsydata.fixture_type_lkup (fixture_type_id, fixture_type_name) VALUES"
            " (3, '3 Gondola'), (4, '2 Endcap'), (5, '1 Pallet');"
            "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (71, 'Cereal'), (72, 'Tea');"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, version_id, record_type,"
            " fixture_type_id) VALUES (9701, 71, 'CER-4', 'Cereal 4ft', 2, 'M', 3), (9702, 72, 'TEA-8', 'Tea 8ft', 4,"
            " 'M', 4);"
            "INSERT INTO tsydata.lv10mast (lv10mast_id, name, price) VALUES (1, 'Apple', 1.5), (2, 'Bread', 2.25);"
            "INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id) VALUES (31, 1);" +
            manager);
        // The database editor's layout of products: name and price.
        s_database->Execute(
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES "
            "(9401, 'Editor', 7, 1);"
            "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width) "
            "VALUES (9401, 10, 1, (SELECT min(field_id) FROM tsyapp.map_fields WHERE table_no = 19 AND column_name ="
            " 'name'), 'Name', 20), (9401, 10, 2, (SELECT min(field_id) FROM tsyapp.map_fields WHERE table_no = 19"
            " AND column_name = 'price'), 'Price', 10)");
    }
    // Runs after the last test's TearDown, so the app is already closed when the database goes.
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        // The choice list test saves fixture type 5 into this record. Putting 3 back before the
        // app opens lets the tests run in any order and still find "Gondola" in column 3.
        s_database->Execute("UPDATE tsydata.lv7loc SET fixture_type_id = 3 WHERE lv7loc_id = 9701");
        // 1043 and 43 are the user and group inserted by SetUpTestSuite; that group was given its
        // right on level 7 there.
        OpenApp(*s_database, "oxel_fieldattributes", "planner pw 1043 43 dsn u p");
    }
    void TearDown() override { CloseApp(); }

    // Returns null when the list does not open or when there is not exactly one planogram view, so
    // callers assert on the pointer before using it.
    CPOGView* OpenPogManager()
    {
        const bool opened = OpenListSilently(DBDOC_POG_MANAGER);
        if (!opened)
            return nullptr;
        auto views = ViewsOf<CPOGView>();
        // Two views would make it unclear which one a test is driving, so that counts as a failure
        // just like none.
        return views.size() == 1 ? views[0] : nullptr;
    }
    // Sends the command and then takes whatever MDI child is active. The cast gives null if that
    // child shows another kind of view, so a wrong window is caught by the caller's assertion.
    CDbGridView* OpenEditor()
    {
        SendCommandSilently(160);
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? dynamic_cast<CDbGridView*>(pChild->GetActiveView()) : nullptr;
    }
    // A definition of the application field at the section level as a layout holds it.
    CFieldDef SectionDef(int appField, DWORD entity, const char* title)
    {
        // The definition is built by value and belongs to the test, so a dialog's changes can be
        // read from it after the dialog has closed.
        CFieldDef def;
        // Level 7 is the section level. The id is looked up from the application field, level and
        // entity, because tests name application fields and not the database's field ids.
        def.SetFieldId(Fid(appField, 7, entity));
        const CMapField* pField = m_app->GetMapField(def.GetFieldId());
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns one. The test below therefore still has to cope with
        // null.
        EXPECT_NE(pField, nullptr) << appField;
        if (pField)
            def.SetFieldDataType(static_cast<DV_TYPE>(pField->GetDataType()));
        def.SetFieldTitle(title);
        // A known width that differs from the fallback of 10 used for fields without a length; the
        // date test reads it back as "12".
        def.SetFieldWidth(12);
        return def;
    }
    // Gives the caller ownership of a new field list for the section level, or null when the app
    // has no global document. The value 0x1003 includes the bits 2 and 0x1000, the entities that
    // the tests pass to SectionDef.
    std::unique_ptr<CFldList> SectionFields() const
    {
        CCubeDoc* pDoc = m_app->GetGlobalDocument();
        return std::unique_ptr<CFldList>(pDoc ? pDoc->FieldList(HL_SECTION, DWORD(0x1003)) : nullptr);
    }
    // Runs the dialog on the definition with the action; the dialog's result.
    INT_PTR RunDialog(CFieldDef& def, const std::function<void(CEditFieldsDlg&)>& action)
    {
        // Declared before the dialog, which gets only the raw pointer, so the list outlives it.
        auto pFields = SectionFields();
        EXPECT_NE(pFields, nullptr);
        // The dialog is given the address of the caller's definition. That is how edits come back,
        // and why the tests can see some changes even after Cancel.
        CEditFieldsDlg dialog(nullptr, &def, pFields.get(), m_pMain);
        testsupport::DialogScript script;
        // The action runs while DoModal is waiting, and it must press a button that ends the
        // dialog or DoModal does not return. Casting to a reference throws if another dialog class
        // answers to this id.
        script.OnDialog(CEditFieldsDlg::IDD, [&](CDialog& d) { action(dynamic_cast<CEditFieldsDlg&>(d)); });
        return dialog.DoModal();
    }
    // Gives an empty string when the dialog has no such control, so a comparison fails with
    // readable text instead of dereferencing null.
    static std::string Text(CWnd& dialog, int id)
    {
        CString text;
        if (CWnd* pControl = testsupport::FindControl(dialog, id))
            pControl->GetWindowText(text);
        return static_cast<LPCTSTR>(text);
    }
    // Returns false both for a disabled control and for an id the dialog does not have.
    static bool Enabled(CWnd& dialog, int id)
    {
        CWnd* pControl = testsupport::FindControl(dialog, id);
        return pControl && pControl->IsWindowEnabled();
    }
    static void CloseUpFields(CEditFieldsDlg& dialog)
    {
        // Packs the message as a combo box would: the control id in the low word, the notification
        // code in the high word, and the control's handle in the other parameter. No list has to
        // be dropped down on screen.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kDbFields, CBN_CLOSEUP),
                           reinterpret_cast<LPARAM>(dialog.m_ctlDbFields.GetSafeHwnd()));
    }
    // Picks the field's entry in the database field list and closes the list, as a user does.
    static void ChooseField(CEditFieldsDlg& dialog, WORD fieldId)
    {
        // The index stays -1 if no entry carries the id, which the assertion below turns into a
        // failure naming the field.
        int index = -1;
        // Searches by the id kept as item data and not by the text, because two entries can show
        // the same name, as "Section Name" does.
        for (int i = 0; i < dialog.m_ctlDbFields.GetCount(); ++i)
            if (dialog.m_ctlDbFields.GetItemData(i) == fieldId)
                index = i;
        // Leaves this helper only; the calling action carries on with its next line.
        ASSERT_GE(index, 0) << fieldId;
        // The entry is selected before the close-up is sent, so that the dialog finds the new
        // choice when it handles the notification.
        testsupport::ChooseEntry(dialog, kDbFields, index);
        CloseUpFields(dialog);
    }

    // Static because the suite-level functions and all tests share it; inline lets it be defined
    // inside the class.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

// Application field 897 of entity 0x1000 is a date. All checks are made while the dialog is open,
// since its controls are gone once DoModal has returned.
TEST_F(FieldAttributes, ADateFieldShowsItsTypeAndOffersOnlyNoSummary)
{
    CFieldDef def = SectionDef(897, 0x1000, "Planned Start");
    const INT_PTR result = RunDialog(def, [](CEditFieldsDlg& d) {
        testsupport::SaveScreenshot(d, "EditFieldAttributes");
        EXPECT_EQ(Text(d, kFormat), "Date");
        EXPECT_EQ(Text(d, kTitle), "Planned Start");
        EXPECT_EQ(Text(d, kWidth), "12");
        EXPECT_TRUE(d.m_btnNone.GetCheck());
        EXPECT_TRUE(Enabled(d, kSummaryNone));
        EXPECT_FALSE(Enabled(d, kShowTotals));
        EXPECT_FALSE(Enabled(d, kShowAverages));
        EXPECT_TRUE(Enabled(d, kFieldAttributesHide));
        // The cluster plans have no level 25: no read-only columns.
        EXPECT_FALSE(testsupport::FindControl(d, kReadOnly)->IsWindowVisible());
        CString chosen;
        // Reads the combo box's own text, which shows that the entry of the definition's field was
        // selected when the dialog opened.
        d.m_ctlDbFields.GetWindowText(chosen);
        EXPECT_EQ(std::string(chosen), "Planned Start");
        testsupport::ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// One field for each of the three type names. Totals and averages are enabled together, and only
// for the number; the text and the date leave both disabled.
TEST_F(FieldAttributes, TheDataTypesAreNamedAndANumberOffersTotalsAndAverages)
{
    const struct {
        int appField;
        DWORD entity;
        const char* format;
        bool summaries;
    } cases[] = {{73, 2, "Text", false}, {2, 2, "Number", true}, {897, 0x1000, "Date", false}};
    for (const auto& c : cases) {
        // Adds the application field to failure messages, as the same assertions run for all three
        // cases.
        SCOPED_TRACE(c.appField);
        CFieldDef def = SectionDef(c.appField, c.entity, "Field");
        RunDialog(def, [&](CEditFieldsDlg& d) {
            EXPECT_EQ(Text(d, kFormat), c.format);
            EXPECT_EQ(Enabled(d, kShowTotals), c.summaries);
            EXPECT_EQ(Enabled(d, kShowAverages), c.summaries);
            testsupport::ClickButton(d, IDCANCEL);
        });
    }
}

// Checks the choice twice: first in the controls while the dialog is open, then in the definition
// after OK.
TEST_F(FieldAttributes, ChoosingAnotherFieldTakesItsNameAndLengthAndShowsIt)
{
    CFieldDef def = SectionDef(897, 0x1000, "Planned Start");
    // Starts hidden so that the final check for 1 proves that choosing a field shows the column
    // again.
    def.SetFieldShow(0);
    const CMapField* pName = m_app->GetMapField(Fid(73, 7, 2));
    ASSERT_NE(pName, nullptr);
    const std::string longName = static_cast<LPCTSTR>(pName->GetLongName());
    // The chosen field's length becomes the width, and a length of 0 gives 10 instead. A field of
    // length 40 would be expected as 40, one without a length as 10.
    const int expectedWidth = pName->GetLength() != 0 ? pName->GetLength() : 10;
    const INT_PTR result = RunDialog(def, [&](CEditFieldsDlg& d) {
        ChooseField(d, pName->GetId());
        EXPECT_EQ(Text(d, kTitle), longName);
        EXPECT_EQ(Text(d, kWidth), std::to_string(expectedWidth));
        EXPECT_EQ(Text(d, kFormat), "Text");
        testsupport::ClickButton(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(def.GetFieldId(), pName->GetId());
    EXPECT_EQ(std::string(def.GetFieldTitle()), longName);
    EXPECT_EQ(def.GetFieldWidth(), expectedWidth);
    EXPECT_EQ(def.GetFieldShow(), 1);
}

// Two kinds of edit behave differently here: the typed title waits for OK, while a click on a
// summary button is written to the definition straight away.
TEST_F(FieldAttributes, TheSummaryKindChangesAtOnceEvenWhenCancelled)
{
    CFieldDef def = SectionDef(2, 2, "Version");
    const INT_PTR result = RunDialog(def, [](CEditFieldsDlg& d) {
        testsupport::TypeText(d, kTitle, "Ignored");
        testsupport::ClickButton(d, kShowTotals);
        testsupport::ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Totals are stored as 1 although the dialog was cancelled; the title typed in the same run is
    // dropped.
    EXPECT_EQ(def.GetFieldShowSummary(), 1);
    EXPECT_EQ(std::string(def.GetFieldTitle()), "Version");
    // A second dialog on the same definition shows that the stored value selects the button again.
    // Averages are stored as 2.
    RunDialog(def, [](CEditFieldsDlg& d) {
        EXPECT_TRUE(d.m_btnTotals.GetCheck());
        testsupport::ClickButton(d, kShowAverages);
        testsupport::ClickButton(d, IDOK);
    });
    EXPECT_EQ(def.GetFieldShowSummary(), 2);
}

// The limits are tested from both sides: 0 and 257 are refused, 256 is accepted.
TEST_F(FieldAttributes, AWidthOutsideOneTo256IsRefusedAndTheDialogStaysOpen)
{
    CFieldDef def = SectionDef(73, 2, "Name");
    testsupport::MessageBoxScript boxes;
    // One message for each refused width, recognised by the "256" in its text.
    boxes.Expect("256", IDOK).Expect("256", IDOK);
    const INT_PTR result = RunDialog(def, [&](CEditFieldsDlg& d) {
        testsupport::TypeText(d, kTitle, "Section Name");
        // After each refusal the title typed above must still be absent from the definition: a bad
        // width holds back the whole edit and not just the width.
        for (const char* width : {"0", "257"}) {
            testsupport::TypeText(d, kWidth, width);
            testsupport::ClickButton(d, IDOK);
            EXPECT_TRUE(d.IsWindowVisible()) << width;
            EXPECT_EQ(std::string(def.GetFieldTitle()), "Name") << width;
        }
        testsupport::TypeText(d, kWidth, "256");
        // Pressed in the accepted run, so that one OK carries title, width and visibility
        // together.
        testsupport::ClickButton(d, kFieldAttributesHide);
        testsupport::ClickButton(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::string(def.GetFieldTitle()), "Section Name");
    EXPECT_EQ(def.GetFieldWidth(), 256);
    EXPECT_EQ(def.GetFieldShow(), 0);
}

// A definition may already hold a title longer than the edit box lets a user type. OK then reports
// it and keeps the first 50 of the 60 characters.
TEST_F(FieldAttributes, ATitleOfMoreThanFiftyCharactersIsCutWithAMessage)
{
    const std::string longTitle(60, 'x');
    CFieldDef def = SectionDef(73, 2, longTitle.c_str());
    testsupport::MessageBoxScript boxes;
    boxes.Expect("exceeds the limit of 50 characters", IDOK);
    // Nothing is typed: the long title comes from the definition, and OK alone brings up the
    // message.
    const INT_PTR result = RunDialog(def, [](CEditFieldsDlg& d) { testsupport::ClickButton(d, IDOK); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::string(def.GetFieldTitle()), std::string(50, 'x'));
    // Typed titles stop at 50 characters.
    RunDialog(def, [](CEditFieldsDlg& d) {
        EXPECT_EQ(d.m_ctlTitle.GetLimitText(), 50u);
        testsupport::ClickButton(d, IDCANCEL);
    });
}

// Goes through cancel, edit and hide on the same column, each step starting from the state the one
// before left.
TEST_F(FieldAttributes, ADoubleClickedListTitleIsEditedAndKeptInTheLayout)
{
    CPOGView* pView = OpenPogManager();
    ASSERT_NE(pView, nullptr);
    CGXGridCore& grid = *pView->m_pGrid;
    // Row 0 is the header row, and column 2 is the second field of the layout.
    ASSERT_EQ(std::string(grid.GetValueRowCol(0, 2)), "Name");
    // Kept as an address to compare after Cancel: the layout must still hold the very same
    // definition object.
    CFieldDef* pBefore = pView->m_pGridCfg->GetFieldDef(2);
    {
        // Each script has a scope of its own, so its handler is gone before the next double click
        // opens the dialog again.
        testsupport::DialogScript script;
        script.OnDialog(CEditFieldsDlg::IDD, [](CDialog& d) {
            EXPECT_EQ(Text(d, kTitle), "Name");
            testsupport::TypeText(d, kTitle, "Ignored");
            testsupport::ClickButton(d, IDCANCEL);
        });
        // The call returns after the dialog has closed, so the lines that follow see the finished
        // edit.
        EXPECT_TRUE(pView->OnLButtonDblClkRowCol(0, 2));
    }
    EXPECT_EQ(pView->m_pGridCfg->GetFieldDef(2), pBefore);
    EXPECT_EQ(std::string(grid.GetValueRowCol(0, 2)), "Name");
    {
        testsupport::DialogScript script;
        script.OnDialog(CEditFieldsDlg::IDD, [](CDialog& d) {
            testsupport::TypeText(d, kTitle, "Section Name");
            testsupport::TypeText(d, kWidth, "30");
            testsupport::ClickButton(d, IDOK);
        });
        EXPECT_TRUE(pView->OnLButtonDblClkRowCol(0, 2));
    }
    // Asked for again after OK and not taken from the earlier pointer, so the check holds even if
    // the edit put another definition in the layout.
    const CFieldDef* pEdited = pView->m_pGridCfg->GetFieldDef(2);
    EXPECT_EQ(std::string(pEdited->GetFieldTitle()), "Section Name");
    EXPECT_EQ(pEdited->GetFieldWidth(), 30);
    // A changed title or width is noted in the first flag and needs no reload; choosing another
    // field is a different case, tested further down.
    EXPECT_TRUE(pView->m_bTitleChanged);
    EXPECT_FALSE(pView->m_bFieldEditReload);
    EXPECT_EQ(std::string(grid.GetValueRowCol(0, 2)), "Section Name");
    // The layout the view shows is the grid set's: the next load keeps the title.
    pView->LoadData();
    EXPECT_EQ(std::string(grid.GetValueRowCol(0, 2)), "Section Name");
    // Hidden from the dialog, the column goes.
    {
        testsupport::DialogScript script;
        script.OnDialog(CEditFieldsDlg::IDD, [](CDialog& d) {
            testsupport::ClickButton(d, kFieldAttributesHide);
            testsupport::ClickButton(d, IDOK);
        });
        EXPECT_TRUE(pView->OnLButtonDblClkRowCol(0, 2));
    }
    EXPECT_FALSE(pView->m_bTitleChanged);
    // The column is hidden and not taken out of the grid, so the columns after it keep their
    // numbers.
    EXPECT_TRUE(grid.IsColHidden(2));
}

// The same edit in the database editor, whose handler also takes the mouse flags and a point. Here
// the grid itself is the view and keeps the layout.
TEST_F(FieldAttributes, ADoubleClickedEditorTitleIsEditedAndKeptInTheLayout)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(std::string(pGrid->GetValueRowCol(0, 1)), "Name");
    // Apple and Bread, the two products inserted for the suite. The count is compared again after
    // the edit.
    ASSERT_EQ(pGrid->GetRowCount(), 2u);
    {
        testsupport::DialogScript script;
        script.OnDialog(CEditFieldsDlg::IDD, [](CDialog& d) {
            testsupport::SaveScreenshot(d, "EditFieldAttributesEditor");
            EXPECT_EQ(Text(d, kFormat), "Text");
            testsupport::TypeText(d, kTitle, "Product");
            testsupport::TypeText(d, kWidth, "25");
            testsupport::ClickButton(d, IDOK);
        });
        EXPECT_TRUE(pGrid->OnLButtonDblClkRowCol(0, 1, 0, CPoint(0, 0)));
    }
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(0, 1)), "Product");
    ASSERT_NE(pGrid->m_pGridCfg, nullptr);
    EXPECT_EQ(std::string(pGrid->m_pGridCfg->GetFieldDef(1)->GetFieldTitle()), "Product");
    EXPECT_EQ(pGrid->m_pGridCfg->GetFieldDef(1)->GetFieldWidth(), 25);
    EXPECT_TRUE(pGrid->m_bTitleChanged);
    EXPECT_FALSE(pGrid->m_bRelayoutAfterFieldEdit);
    // The records stay: the data cells are the products' names.
    EXPECT_EQ(pGrid->GetRowCount(), 2u);
    // A double click on a record's number opens nothing.
    testsupport::DialogScript none;
    // Column 0 holds the record number. The script has no handler and is asked afterwards whether
    // it saw any dialog.
    pGrid->OnLButtonDblClkRowCol(1, 0, 0, CPoint(0, 0));
    EXPECT_TRUE(none.Seen().empty());
}

// The names are stored as "1 Pallet", "2 Endcap" and "3 Gondola" for the ids 5, 4 and 3. Sorting
// by prefix gives Pallet, Endcap, Gondola, the reverse of the id order, so a list sorted by id
// would fail.
TEST_F(FieldAttributes, ChoiceListsFollowTheSortPrefixesAndMapTheShownNamesToIds)
{
    CPOGView* pView = OpenPogManager();
    ASSERT_NE(pView, nullptr);
    CGXGridCore& grid = *pView->m_pGrid;
    // Zero means not found, since records start at row 1 and row 0 is the header.
    ROWCOL cereal = 0;
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
        if (std::string(grid.GetValueRowCol(row, 1)) == "CER-4")
            cereal = row;
    ASSERT_NE(cereal, 0u);
    // The record stores 3, whose name is "3 Gondola"; the cell shows it without the prefix.
    EXPECT_EQ(std::string(grid.GetValueRowCol(cereal, 3)), "Gondola");
    EXPECT_STREQ(grid.LookupStyleRowCol(cereal, 3).GetChoiceList(), "Pallet\nEndcap\nGondola\n");
    ASSERT_EQ(pView->m_choiceLists.count(3), 1u);
    EXPECT_EQ(std::string(pView->m_choiceLists.at(3)), "Pallet\nEndcap\nGondola\n");
    // Both maps are keyed by the column number. This one leads from the shown name back to the id
    // that has to be stored.
    ASSERT_EQ(pView->m_lookupNames.count(3), 1u);
    CString id;
    ASSERT_TRUE(pView->m_lookupNames.at(3)->Lookup("Pallet", id));
    EXPECT_EQ(std::string(id), "5");
    ASSERT_TRUE(pView->m_lookupNames.at(3)->Lookup("Gondola", id));
    EXPECT_EQ(std::string(id), "3");
    // The name with its prefix is no key, so a lookup must use the text as the cell shows it.
    EXPECT_FALSE(pView->m_lookupNames.at(3)->Lookup("3 Gondola", id));
    // Only editable coded fields have lists: the code, name and version have none.
    EXPECT_EQ(pView->m_choiceLists.size(), 1u);
    // A name chosen from the list is saved as its id.
    grid.SetValueRange(CGXRange(cereal, 3), "Pallet");
    // Reports the cell as edited after its value was set from code, so that SaveModifiedCells has
    // it to write. "Pallet" then reaches the database as 5.
    pView->OnCellModified(cereal, 3);
    EXPECT_TRUE(pView->SaveModifiedCells());
    EXPECT_EQ(s_database->QueryValue("SELECT fixture_type_id FROM tsydata.lv7loc WHERE lv7loc_id = 9701"), "5");
    pView->ClearChoiceLists();
    EXPECT_TRUE(pView->m_choiceLists.empty());
    EXPECT_TRUE(pView->m_lookupNames.empty());
}

// A case without an option keeps the choice made by AllowSegments: 2 when segments are allowed, 0
// when not. Option 7 checks the same button as 2 but must be read back as 7.
TEST_F(FieldAttributes, ThePrintDialogSelectsTheSegmentsOptionGivenAndReadsTheChoicesBack)
{
    const struct {
        int allow;
        UINT option;      // given after AllowSegments; 9 gives none
        int checked;      // the segment button checked: 429, 430 or 431
        UINT kept;        // the option read back
    } cases[] = {{1, 9, 431, 2}, {1, 1, 430, 1}, {1, 7, 431, 7}, {0, 9, 429, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        CPrintLayoutDlg dialog(FALSE, PD_ALLPAGES, nullptr);
        // The Windows print dialog uses a template of the program's own only if this flag, the
        // template name and the module holding it are all set. Otherwise the buttons checked below
        // would not exist.
        dialog.m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
        dialog.m_pd.lpPrintTemplateName = MAKEINTRESOURCE(CPrintLayoutDlg::IDD);
        dialog.m_pd.hInstance = AfxGetResourceHandle();
        // Comes before SetSegmentsOption so that the option given in a case replaces the one
        // AllowSegments chose.
        dialog.AllowSegments(c.allow);
        if (c.option != 9)
            dialog.SetSegmentsOption(c.option);
        // Option 2 must show up as the checked button 413. The click on 412 later changes it to 1.
        dialog.SetPrintViewOption(2);
        dialog.m_bShowFillPage = 0;
        testsupport::DialogScript script;
        script.OnDialog(CPrintLayoutDlg::IDD, [&](CDialog& d) {
            // Compares two truth values for each button, so it checks both that the expected one
            // is on and that the other two are off.
            for (int id : {429, 430, 431})
                EXPECT_EQ(d.IsDlgButtonChecked(id) == BST_CHECKED, id == c.checked) << id;
            EXPECT_EQ(d.IsDlgButtonChecked(413), BST_CHECKED) << "Frame";
            for (int id : {429, 430, 431, 51717})
                EXPECT_EQ(testsupport::FindControl(d, id)->IsWindowEnabled() != FALSE, c.allow != 0) << id;
            EXPECT_FALSE(testsupport::FindControl(d, 481)->IsWindowVisible()) << "Fill Page";
            testsupport::ClickButton(d, 412);
            // The click on 412 is read back as 1 after the dialog closes, although it ends with
            // Cancel.
            testsupport::ClickButton(d, IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(dialog.GetPrintViewOption(), 1u) << "Image";
        EXPECT_EQ(dialog.GetSegmentsOption(), c.kept);
    }
}

// The counterpart of the first test, which expects the read-only box to be invisible without this
// level.
TEST_F(FieldAttributes, WithLevel25InTheClusterPlansAColumnCanBeMadeReadOnlyAtOnce)
{
    // SetUp has already opened a session without the level, so the app is closed, the level
    // inserted and a new session opened.
    CloseApp();
    s_database->Execute("INSERT INTO tsyapp.map_levels VALUES (25, 3, 4, 'Cluster Store', 'Cluster Stores', 2)");
    OpenApp(*s_database, "oxel_fieldattributes", "planner pw 1043 43 dsn u p");
    // Built after the app has been opened again, because the map field is looked up in the running
    // app.
    CFieldDef def = SectionDef(73, 2, "Name");
    const INT_PTR result = RunDialog(def, [&](CEditFieldsDlg& d) {
        CWnd* pBox = testsupport::FindControl(d, kReadOnly);
        ASSERT_NE(pBox, nullptr);
        EXPECT_TRUE(pBox->IsWindowVisible());
        EXPECT_FALSE(d.m_btnReadOnly.GetCheck());
        testsupport::ClickButton(d, kReadOnly);
        // Checked before any button closes the dialog: the click alone has written the flag.
        EXPECT_EQ(def.GetReadOnlyField(), 1);
        testsupport::ClickButton(d, IDCANCEL);
    });
    // Taken out of the shared database again, as the first test needs plans without level 25.
    s_database->Execute("DELETE FROM tsyapp.map_levels WHERE level = 25");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(def.GetReadOnlyField(), 1);
    RunDialog(def, [](CEditFieldsDlg& d) {
        EXPECT_TRUE(d.m_btnReadOnly.GetCheck());
        testsupport::ClickButton(d, IDCANCEL);
    });
}

TEST_F(FieldAttributes, AnotherFieldChosenForAnEditorColumnShowsItsValues)
{
    // Gives the products the codes U-1 and U-2, so the column has values that cannot come from the
    // price it replaces.
    s_database->Execute("UPDATE tsydata.lv10mast SET upc = 'U-' || lv10mast_id");
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const WORD upc = Fid(438, 10, 1);
    {
        testsupport::DialogScript script;
        script.OnDialog(CEditFieldsDlg::IDD, [&](CDialog& d) {
            ChooseField(dynamic_cast<CEditFieldsDlg&>(d), upc);
            testsupport::ClickButton(d, IDOK);
        });
        // Column 2 is the price. After OK its header and its cells must both belong to the new
        // field, which takes new values and not just a new title.
        EXPECT_TRUE(pGrid->OnLButtonDblClkRowCol(0, 2, 0, CPoint(0, 0)));
    }
    EXPECT_EQ(pGrid->m_pGridCfg->GetFieldDef(2)->GetFieldId(), upc);
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(0, 2)), "UPC");
    ASSERT_EQ(pGrid->GetRowCount(), 2u);
    // Only the first two characters are compared, so the order of the products does not matter.
    for (ROWCOL row = 1; row <= 2; ++row)
        EXPECT_EQ(std::string(pGrid->GetValueRowCol(row, 2)).substr(0, 2), "U-") << row;
}

// The version column, number 4, becomes the record type. Both records hold 'M', so either row
// order gives the same result.
TEST_F(FieldAttributes, AnotherFieldChosenForAListColumnShowsItsValues)
{
    CPOGView* pView = OpenPogManager();
    ASSERT_NE(pView, nullptr);
    const WORD recordType = Fid(903, 7, 2);
    {
        testsupport::DialogScript script;
        script.OnDialog(CEditFieldsDlg::IDD, [&](CDialog& d) {
            ChooseField(dynamic_cast<CEditFieldsDlg&>(d), recordType);
            testsupport::ClickButton(d, IDOK);
        });
        EXPECT_TRUE(pView->OnLButtonDblClkRowCol(0, 4));
    }
    EXPECT_EQ(pView->m_pGridCfg->GetFieldDef(4)->GetFieldId(), recordType);
    EXPECT_EQ(std::string(pView->m_pGrid->GetValueRowCol(0, 4)), "Record Type");
    for (ROWCOL row = 1; row <= 2; ++row)
        EXPECT_EQ(std::string(pView->m_pGrid->GetValueRowCol(row, 4)), "M") << row;
}

// Selecting the entry by its text could pick the wrong one of two equal names, so the test
// compares the id behind the selected entry.
TEST_F(FieldAttributes, TheListShowsTheDefinitionsOwnFieldWhenAnotherSharesItsName)
{
    // The section's name and the section master's name are both "Section Name".
    CFieldDef def = SectionDef(73, 2, "Name");
    const WORD own = def.GetFieldId();
    RunDialog(def, [&](CEditFieldsDlg& d) {
        int named = 0;
        for (int i = 0; i < d.m_ctlDbFields.GetCount(); ++i) {
            CString text;
            d.m_ctlDbFields.GetLBText(i, text);
            named += text == "Section Name" ? 1 : 0;
        }
        EXPECT_GE(named, 2);
        // Guards the next line, which uses the selected index to read item data.
        ASSERT_NE(d.m_ctlDbFields.GetCurSel(), CB_ERR);
        EXPECT_EQ(d.m_ctlDbFields.GetItemData(d.m_ctlDbFields.GetCurSel()), own);
        // Closing the list without a choice keeps the field.
        CloseUpFields(d);
        testsupport::ClickButton(d, IDOK);
    });
    EXPECT_EQ(def.GetFieldId(), own);
    // The close-up took the field's long name as the title, so "Name" became "Section Name"
    // although the field itself did not change.
    EXPECT_EQ(std::string(def.GetFieldTitle()), "Section Name");
}

// View types 28 and 29 disable hiding, and 51 serves as the control case where it stays enabled.
// The dialog is reached through the Edit button of Field Selection.
TEST_F(FieldAttributes, FromTheFieldSelectionOfAFixedColumnsViewTypeAColumnCannotBeHidden)
{
    struct Case {
        int viewType;
        bool hideEnabled;
    };
    for (const Case& c : {Case{28, false}, Case{29, false}, Case{51, true}}) {
        SCOPED_TRACE(c.viewType);
        // Gives each view type a set id of its own: 9438, 9439 and 9461.
        const std::string id = std::to_string(9410 + c.viewType);
        // Deletes before inserting, so rows left by a run that stopped halfway do not collide with
        // the new ones. The fields go before the set they belong to.
        s_database->Execute("DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = " + id +
                            "; DELETE FROM tsyapp.cfg_sets WHERE cfg_set_id = " + id +
                            "; INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES"
                            " (" + id + ", 'Columns', " + std::to_string(c.viewType) + ", 0);"
                            "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title,"
                            " field_width) VALUES (" + id + ", 7, 1, (SELECT min(field_id) FROM tsyapp.map_fields"
                            " WHERE table_no = 14 AND column_name = 'lv7loc_name'), 'Name', 14)");
        CGridSet* pSet = m_app->GetCfgMgr()->GetGridSet(std::stol(id));
        ASSERT_NE(pSet, nullptr);
        // Shows that the inner dialog really opened. Its checks sit in a handler, which would pass
        // unnoticed if it did not run.
        bool edited = false;
        testsupport::DialogScript script;
        script.OnDialog(142, [&](CDialog& dialog) {
            auto& list = *dynamic_cast<CCheckListBox*>(dialog.GetDlgItem(192));
            ASSERT_EQ(list.GetCount(), 1);
            // Selecting a list entry from code sends no notification, so the selection change is
            // sent by hand on the next line for the dialog to react to.
            list.SetSel(0, TRUE);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(192, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list.m_hWnd));
            {
                // A second script inside the first one's handler: the click on 184 opens the
                // attributes dialog on top of Field Selection and returns when it is closed.
                testsupport::DialogScript edit;
                edit.OnDialog(CEditFieldsDlg::IDD, [&](CDialog& d) {
                    edited = true;
                    EXPECT_EQ(Text(d, kTitle), "Name");
                    EXPECT_EQ(Enabled(d, kFieldAttributesHide), c.hideEnabled);
                    EXPECT_TRUE(Enabled(d, CEditFieldsDlg::kShow));
                    if (c.viewType == 28)
                        testsupport::SaveScreenshot(d, "edit-field-attributes-fixed-columns");
                    testsupport::ClickButton(d, IDCANCEL);
                });
                testsupport::ClickButton(dialog, 184);
            }
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        CCfgDlg dialog(pSet, HL_SECTION, HL_NONE, m_pMain, 0, 0, 0);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(edited);
        pSet->Discard();
        // Removes the set again, so the shared database keeps no extra set of type 51 beside the
        // planogram layout.
        s_database->Execute("DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = " + id +
                            "; DELETE FROM tsyapp.cfg_sets WHERE cfg_set_id = " + id);
    }
}

// Subtotal lines lie between the records, so the row of a record has to be searched for and the
// choice lists must still reach it.
TEST_F(FieldAttributes, AListLoadedWithSubtotalsRebuildsTheChoiceListsOfItsCodedFields)
{
    CPOGView* pView = OpenPogManager();
    ASSERT_NE(pView, nullptr);
    // Emptied first, so the lists found later can come only from the LoadData call below.
    pView->ClearChoiceLists();
    ASSERT_TRUE(pView->m_choiceLists.empty());
    // Grouped by version: each record's group ends in a subtotal line.
    pView->m_pGridCfg->RemoveAllSortDefs();
    // The sort field is column 4, the version. The two records have versions 2 and 4, which makes
    // two groups of one record each.
    pView->m_pGridCfg->GetSortDefs().Add(new CSortDef(pView->m_pGridCfg->GetFieldDef(4)->GetFieldId(), 0));
    pView->m_bShowSubTotals = TRUE;
    pView->LoadData();
    CGXGridCore& grid = *pView->m_pGrid;
    bool subtotal = false;
    ROWCOL cereal = 0;
    // One pass looks for a subtotal line by the text in column 0 and for the cereal record by its
    // code in column 1.
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) {
        subtotal = subtotal || std::string(grid.GetValueRowCol(row, 0)) == "SubTotal";
        if (std::string(grid.GetValueRowCol(row, 1)) == "CER-4")
            cereal = row;
    }
    EXPECT_TRUE(subtotal);
    ASSERT_EQ(pView->m_choiceLists.count(3), 1u);
    EXPECT_EQ(std::string(pView->m_choiceLists.at(3)), "Pallet\nEndcap\nGondola\n");
    ASSERT_NE(cereal, 0u);
    EXPECT_STREQ(grid.LookupStyleRowCol(cereal, 3).GetChoiceList(), "Pallet\nEndcap\nGondola\n");
    // Sorting and subtotals are switched off again before the app is closed.
    pView->m_pGridCfg->RemoveAllSortDefs();
    pView->m_bShowSubTotals = FALSE;
}
