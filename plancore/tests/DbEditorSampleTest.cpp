// The Database Editor on the sample database under the offscreen platform: its tool bar with the
// level box, the status bar naming the plane, bars that come back where they were left; coded
// fields shown and chosen by name, colours and pictures, unit suffixes; the store terms of the
// select; adding records, the product menu, header navigation, dragged records and the note of
// changed merchandise masters.
#include "managers/IEGridWnd.h"
#include "dbviews/DatabaseDoc.h"
#include "dbviews/DbCatGridView.h"
#include "dbviews/DbGridView.h"
#include "dbviews/SLGridView.h"
#include "managers/IEAddDlg.h"
#include "CubeCellDrag.h"

#include "CatDlg.h"
#include "CellControls.h"
#include "FilterGrid.h"
#include "SceneviewModule.h"

#include "CubeCell.h"
#include "FilterExp.h"
#include "Plane.h"
#include "Request.h"
#include "SqlTrace.h"

#include "AppOptions.h"
#include "FieldIdConv.h"
#include "Preference.h"
#include "TSAccess.h"
#include "TsyLogon.h"

#include <QImage>

#include "DialogHooks.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "GXRange.h"
#include "GXStyle.h"

#include "afxext.h"
#include "afxole.h"
#include "afxwin.h"
#include "bars/MiniDockFrameWnd.h"
#include "window/ClipboardData.h"
#include "window/WindowRecord.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Id of the filter dialog as the dialog scripts below catch it: ChooseLevel answers it with OK or
// Cancel, and the model products test counts how often it opens.
const unsigned kFilterDialog = 25008;

// The sample database is made once for the whole suite, while the application is opened and closed
// around each test. A record changed through the editor therefore stays changed for the tests that
// follow, and the fixed row counts, such as 27 products and 9 stores, hold only while tests that
// add or restrict rows put the data back.
class DbEditorSample : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        // Set up before any application opens, so the changes below are in place when layouts and
        // lookups are read. The names' prefixes deliberately disagree with the keys: key 2 becomes
        // '1 Softlines' and key 1 '2 Hardlines', so a list sorted by key can be told from one
        // sorted by prefix.
        s_sample = MakeSampleDatabase();
        // Sort prefixes order the merchandise types' names; a product stands for a fixture;
        // the editor's stores show their sales, its sections two store fields.
        s_sample->Execute(
            "UPDATE tsyapp.merch_lkup SET merch_name = CASE merch_id WHEN 1 THEN '2 Hardlines' WHEN 2 THEN"
            " '1 Softlines' WHEN 3 THEN '4 Display' ELSE '3 Consumables' END;"
            "UPDATE tsydata.lv10mast SET fixture_type = 1 WHERE lv10mast_id = 27;"
            "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width,"
            " shown, frozen, summary_kind) SELECT 2, 4, 20, min(field_id), 'Sales', 10, 1, 0, 0 FROM"
            " tsyapp.map_fields WHERE table_no = 8 AND column_name = 'store_sales';"
            "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width,"
            " shown, frozen, summary_kind) SELECT 2, 7, 20 + row_number() OVER (), field_id, 'Store ' || column_name,"
            " 10, 1, 0, 0 FROM tsyapp.map_fields WHERE level = 4 AND table_no IN (7, 8) AND column_name IN"
            " ('name', 'lv4loc_userid')");
    }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_dbeditorsample", "ADMIN pw 1 1 dsn u p");
        CFilterGrid::RegisterClass();  // as the program's start-up does
        CIEGridWnd::RegisterClass();
    }
    void TearDown() override { CloseApp(); }

    // The editor of the level, opened from its level item without the filter question.
    CDbGridView* OpenEditor(int level = HL_PRODUCT)
    {
        // The level commands are consecutive and start at level 1, so level 4 sends kDbEditFirst +
        // 3. The result is taken from the active child window, and the cast gives null when that
        // is no editor, which is why callers assert the pointer before using it.
        SendCommandSilently(CMainFrame::kDbEditFirst + static_cast<UINT>(level) - 1);
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? dynamic_cast<CDbGridView*>(pChild->GetActiveView()) : nullptr;
    }
    // Returns the first row whose cell equals the text exactly, or 0 when there is none. Row 0
    // holds the column titles and is never a record, so 0 can serve as "not found"; callers check
    // it before they use the row.
    static ROWCOL RowOf(CGXGridCore& grid, ROWCOL col, const char* text)
    {
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            if (grid.GetValueRowCol(r, col) == text)
                return r;
        return 0;
    }
    // Looks for the exact title first and only then for the title followed by a space. The order
    // matters: "Product" must not end at "Product Id" if that column comes earlier, while "Width"
    // still has to find "Width (mm.)". Returns 0, the column of the row headers, when neither pass
    // matches.
    static ROWCOL ColOf(CGXGridCore& grid, const char* title)
    {
        for (ROWCOL c = 1; c <= grid.GetColCount(); ++c)
            if (std::string(grid.GetValueRowCol(0, c)) == title)
                return c;
        // A title with its unit, or wrapped.
        for (ROWCOL c = 1; c <= grid.GetColCount(); ++c)
            if (std::string(grid.GetValueRowCol(0, c)).rfind(std::string(title) + " ", 0) == 0)
                return c;
        return 0;
    }
    // The catalogue of a user whose initial location is store 2, at the region, store and
    // section levels: only the user's region, the store and the store's live sections.
    void CheckStoreUser(bool locationFields)
    {
        // The application has already logged on in SetUp, so changing the user's row does not
        // reach the running session by itself; ReadInitialLocation below has to read it again
        // before a catalogue is opened.
        s_sample->Execute("UPDATE tsyapp.tsy_user SET init_loc_level = 4, init_loc_id = 2 WHERE tsy_user_id = 1");
        if (!locationFields)
            s_sample->Execute("CREATE TABLE tsyapp.g5_catalogue_fields AS SELECT * FROM tsyapp.cfg_grid_fields WHERE"
                              " cfg_set_id = 1; DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 1 AND field_id"
                              " IN (SELECT field_id FROM tsyapp.map_fields WHERE column_name IN ('lv4loc_id',"
                              " 'lv3loc_id', 'lv2loc_id', 'lv1loc_id', 'lv6loc_id', 'lv5loc_id'))");
        // Undoes the changes from a destructor because a failed ASSERT returns from this function
        // at once. Without it a single failure would leave the user bound to store 2, or the
        // catalogue layout without its location fields, for the remaining tests. The flag is true
        // only when the layout was cut and its copy exists.
        struct Restore {
            CRivletApp* pApp;
            bool fields;
            ~Restore()
            {
                s_sample->Execute("UPDATE tsyapp.tsy_user SET init_loc_level = NULL, init_loc_id = NULL WHERE"
                                  " tsy_user_id = 1");
                if (fields)
                    s_sample->Execute("DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 1; INSERT INTO"
                                      " tsyapp.cfg_grid_fields SELECT * FROM tsyapp.g5_catalogue_fields; DROP TABLE"
                                      " tsyapp.g5_catalogue_fields");
                // The initial location is also held by CTsyLogon outside the database, so it is
                // read once more after the columns are set back to NULL. This has to come after
                // the update above, or the old location would be read again.
                CTsyLogon::ReadInitialLocation(pApp->GetLorvantiDb(), 1);
            }
        } restore{m_app.get(), !locationFields};
        ASSERT_TRUE(CTsyLogon::ReadInitialLocation(m_app->GetLorvantiDb(), 1));
        ASSERT_EQ(CTsyLogon::GetInitialLocationLevel(), 4);
        const std::string region = Query("SELECT lv2loc_id FROM tsydata.lv4loc WHERE lv4loc_id = 2");
        const std::string sections =
            Query("SELECT count(*) FROM tsydata.lv7loc WHERE lv4loc_id = 2 AND record_type = 'L'");
        // With no live sections in store 2, an empty catalogue would satisfy the section check
        // below, so the sample must have at least one.
        ASSERT_NE(sections, "0");
        for (int level : {HL_LOCATION2, HL_STORE, HL_SECTION}) {
            SCOPED_TRACE(level);
            // Silent mode is on only for the opening command and is cleared before the first
            // assertion, so a failure further down cannot leave it set.
            m_app->m_bSilentMode = 1;
            m_pMain->SendMessage(WM_COMMAND, CMainFrame::kDbListFirst + static_cast<UINT>(level) - 1);
            m_app->m_bSilentMode = 0;
            CMDIChildWnd* pChild = m_pMain->MDIGetActive();
            auto* pGrid = pChild ? dynamic_cast<CDbCatGridView*>(pChild->GetActiveView()) : nullptr;
            ASSERT_NE(pGrid, nullptr);
            if (!locationFields)
                EXPECT_EQ(ColOf(*pGrid, "Store Id"), 0u) << "the layout without its location fields";
            // The last row of a catalogue is its totals line and no record: a region user's grid
            // has two rows, one region and the totals.
            const ROWCOL records = pGrid->GetRowCount() - 1;  // the totals line
            if (level == HL_LOCATION2) {
                ASSERT_EQ(records, 1u);
                EXPECT_EQ(std::string(pGrid->GetValueRowCol(1, ColOf(*pGrid, "Code"))),
                          Query("SELECT lv2loc_userid FROM tsydata.lv2loc WHERE lv2loc_id = " + region));
            } else if (level == HL_STORE) {
                ASSERT_EQ(records, 1u);
                EXPECT_EQ(std::string(pGrid->GetValueRowCol(1, ColOf(*pGrid, "Code"))),
                          Query("SELECT lv4loc_userid FROM tsydata.lv4loc WHERE lv4loc_id = 2"));
            } else {
                EXPECT_EQ(std::to_string(records), sections);
            }
            // Closed before the next level opens, so the active child found in the next round
            // cannot be this level's catalogue should the new one fail to open.
            pGrid->GetParentFrame()->SendMessage(WM_CLOSE);
            testsupport::ProcessPendingEvents();
        }
    }
    // The level box's levels in their order.
    static std::vector<int> BoxLevels(CDbGridView& grid)
    {
        std::vector<int> levels;
        for (int i = 0; i < grid.m_pLevelCombo->GetCount(); ++i)
            levels.push_back(static_cast<int>(grid.m_pLevelCombo->GetItemData(i)));
        return levels;
    }
    // Gives the level kept as the item's data, not the position in the list. In the editor's box,
    // which starts at level 1, the products are item 9 but level 10. Returns -1 when nothing is
    // selected.
    static int BoxSelection(CDbGridView& grid)
    {
        const int item = grid.m_pLevelCombo->GetCurSel();
        return item < 0 ? -1 : static_cast<int>(grid.m_pLevelCombo->GetItemData(item));
    }
    // The level chosen in the box as a user does, the filter dialog answered.
    static void ChooseLevel(CDbGridView& grid, int level, int answer)
    {
        for (int i = 0; i < grid.m_pLevelCombo->GetCount(); ++i)
            if (static_cast<int>(grid.m_pLevelCombo->GetItemData(i)) == level)
                grid.m_pLevelCombo->SetCurSel(i);
        // The script has to be in place before the notification is sent, because the dialog opens
        // and is answered inside that SendMessage. When the call returns the level change is
        // finished or cancelled, and callers can check the grid straight away.
        testsupport::DialogScript script;
        script.OnDialog(kFilterDialog, [answer](CDialog& dialog) { dialog.EndDialog(answer); });
        // Setting the selection from code sends no CBN_SELCHANGE, so the notification is sent by
        // hand in the form a combo box gives it: control id in the low word, notification code in
        // the high word, and the box's window in the second parameter.
        grid.SendMessage(WM_COMMAND, MAKEWPARAM(kGridLevelComboId, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(grid.m_pLevelCombo->m_hWnd));
    }
    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }
    // The key pressed with Ctrl held, through the window system.
    static void PressWithControl(CWnd& window, int key)
    {
        QWidget* pWidget = AfxGetWidget(window.m_hWnd);
        ASSERT_NE(pWidget, nullptr);
        QKeyEvent down(QEvent::KeyPress, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(pWidget, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(pWidget, &up);
        testsupport::ProcessPendingEvents();
    }

    // Static because the suite's set-up and tear-down are static and all tests share the one
    // database. It is released in TearDownTestSuite rather than at program exit.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace

TEST_F(DbEditorSample, TheLevelBoxListsLocationAndProductLevelsAndCancelKeepsTheShownLevel)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_NE(pGrid->m_pToolBar, nullptr);
    CString text;
    pGrid->m_pToolBar->GetWindowText(text);
    EXPECT_EQ(std::string(text), "Database Editor");
    EXPECT_EQ(pGrid->m_pToolBar->GetItemID(0), kGridLevelComboId) << "the box sits on button 0";
    EXPECT_NE(pGrid->m_pToolBar->CommandToIndex(32978), -1) << "Add New";
    ASSERT_NE(pGrid->m_pLevelCombo, nullptr);
    const std::vector<int> levels = BoxLevels(*pGrid);
    // The editor's box runs on to level 19, whereas the catalogue's box, tested further down, ends
    // at level 10.
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(BoxSelection(*pGrid), 10);
    EXPECT_EQ(pGrid->GetRowCount(), 27u) << "each product once";

    // Pane 1 names the plane of the records.
    ASSERT_NE(pGrid->m_pStatusBar, nullptr);
    const CCubeCell* pCell = pGrid->GetDocument()->GetCurrentCell();
    ASSERT_NE(pCell, nullptr);
    EXPECT_EQ(pGrid->m_pStatusBar->GetPaneText(1), CPlane::GetPlaneName(pCell->GetPlaneType()));
    // Two empty texts would also be equal, so the check before this one proves a shown plane name
    // only together with this one.
    EXPECT_FALSE(std::string(pGrid->m_pStatusBar->GetPaneText(1)).empty());

    // Cancel in the filter dialog: the box back at the products, their rows kept.
    ChooseLevel(*pGrid, HL_STORE, IDCANCEL);
    // ChooseLevel had already moved the box to the stores before the dialog was cancelled. The
    // editor must therefore set the box back itself, and the level and the box are checked
    // separately because either could be left behind.
    EXPECT_EQ(pGrid->m_nLevel, HL_PRODUCT);
    EXPECT_EQ(BoxSelection(*pGrid), 10);
    EXPECT_EQ(pGrid->GetRowCount(), 27u);
    EXPECT_TRUE(::IsWindow(pGrid->m_hWnd)) << "the editor stays open";

    // OK shows the stores.
    ChooseLevel(*pGrid, HL_STORE, IDOK);
    EXPECT_EQ(pGrid->m_nLevel, HL_STORE);
    EXPECT_EQ(BoxSelection(*pGrid), 4);
    // Nine stores and nothing more: the editor has no totals line, while the catalogue shows ten
    // rows for the same stores.
    EXPECT_EQ(pGrid->GetRowCount(), 9u);
    testsupport::SaveScreenshot(*m_pMain, "db-editor-bars");
}

TEST_F(DbEditorSample, AFloatingToolBarComesBackFloatingWhereItWasLeft)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    CFrameWnd* pFrame = pGrid->GetParentFrame();
    ASSERT_NE(CMiniDockFrameWnd::Float(pFrame, pGrid->m_pToolBar, CPoint(240, 160)), nullptr);
    ASSERT_TRUE(pGrid->m_pToolBar->IsFloating());
    // The frame is closed with the bar still floating, and the pending events are run before the
    // editor is opened again, so that the second editor starts from what the first one left
    // behind.
    pFrame->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();

    CDbGridView* pAgain = OpenEditor();
    ASSERT_NE(pAgain, nullptr);
    ASSERT_TRUE(pAgain->m_pToolBar->IsFloating());
    CRect rect;
    // While the bar floats, its parent frame is the small floating frame and not the editor's
    // window, so this rectangle's corner is the position given to Float above.
    pAgain->m_pToolBar->GetParentFrame()->GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(240, 160));
    EXPECT_TRUE(pAgain->m_pToolBar->GetParentFrame()->IsWindowVisible());
    // Docked again for the next tests' editors.
    pAgain->GetParentFrame()->DockControlBar(pAgain->m_pToolBar, AFX_IDW_DOCKBAR_TOP);
    // Closed only after the bar is docked, so that docked is the last state left behind.
    pAgain->GetParentFrame()->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
}

TEST_F(DbEditorSample, CodedFieldsShowNamesInTheLookupsOrderAndAChosenNameStoresItsKey)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL type = ColOf(*pGrid, "Merchandise Type");
    ASSERT_NE(type, 0u);
    const ROWCOL name = ColOf(*pGrid, "Product");
    const ROWCOL laundry = RowOf(*pGrid, name, "Laundry Liquid 1.5L");
    const ROWCOL flakes = RowOf(*pGrid, name, "Corn Flakes 500g");
    ASSERT_NE(laundry, 0u);
    ASSERT_NE(flakes, 0u);
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(laundry, type)), "Hardlines");
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(flakes, type)), "Consumables");
    const CGXStyle& style = pGrid->LookupStyleRowCol(flakes, type);
    EXPECT_EQ(style.GetControl(), IDS_CTRL_DROPDOWN);
    // The order comes from the prefixes given in the suite's set-up, '1 Softlines', '2 Hardlines',
    // '3 Consumables' and '4 Display', which are themselves cut off. By key the list would begin
    // with Hardlines, which has key 1. Each name, the last one included, ends with a line break.
    EXPECT_EQ(std::string(style.GetChoiceList()), "Softlines\nHardlines\nConsumables\nDisplay\n");

    // Choosing "Softlines" stores its key.
    pGrid->SetCurrentCell(flakes, type);
    // SetValueRange puts the text into the cell, and DoPaste then carries it through to the
    // record. The database is queried afterwards because the cell would show the typed name even
    // if nothing had been stored.
    pGrid->SetValueRange(CGXRange(flakes, type), "Softlines");
    pGrid->DoPaste(flakes, type);
    EXPECT_EQ(Query("SELECT merch_lkup FROM tsydata.lv10mast WHERE lv10mast_id = 1"), "2");
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(RowOf(*pGrid, name, "Corn Flakes 500g"), type)), "Softlines");
    // A name the lookup does not know is refused and the stored one shown again.
    pGrid->SetValueRange(CGXRange(flakes, type), "Groceries");
    pGrid->DoPaste(flakes, type);
    // The stored key is still 2 from the accepted choice before, so an unknown name neither clears
    // the field nor writes another key.
    EXPECT_EQ(Query("SELECT merch_lkup FROM tsydata.lv10mast WHERE lv10mast_id = 1"), "2");
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(flakes, type)), "Softlines");
}

TEST_F(DbEditorSample, ColoursAreSwatchesFrontImagesPicturesAndLengthsCarryTheirUnits)
{
    // The corn flakes' front picture, a blue square, in the images folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("oxel-dbeditor-images-" + std::to_string(::getpid()));
    // The process id in the folder's name keeps test processes running at the same time from
    // using, or deleting, each other's pictures.
    std::filesystem::create_directories(folder);
    QImage blue(48, 48, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    // Saved under the name the product's own record holds, so the editor finds it through that
    // field. The image format follows from the name's suffix, as no format is passed to save.
    ASSERT_TRUE(blue.save(QString::fromStdString((folder / Query("SELECT front_image FROM tsydata.lv10mast WHERE"
                                                                 " lv10mast_id = 1")).string())));
    CPreference::WriteSetting("IMAGES_PATH", (folder.string() + "/").c_str());
    // The picture cells draw through the scene library, as the program loads it.
    ASSERT_TRUE(SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_ATTACH, nullptr));
    // Runs at the end of the test even when an assertion leaves it early, so neither the attached
    // scene library nor the picture folder stays behind.
    struct Remove {
        std::filesystem::path folder;
        ~Remove()
        {
            SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_DETACH, nullptr);
            std::filesystem::remove_all(folder);
        }
    } remove{folder};
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL colour = ColOf(*pGrid, "Colour"), image = ColOf(*pGrid, "Front Image");
    const ROWCOL flakes = RowOf(*pGrid, ColOf(*pGrid, "Product"), "Corn Flakes 500g");
    ASSERT_NE(colour, 0u);
    ASSERT_NE(image, 0u);
    ASSERT_NE(flakes, 0u);
    EXPECT_EQ(pGrid->LookupStyleRowCol(flakes, colour).GetControl(), IDS_CTRL_COLORBOX);
    EXPECT_FALSE(pGrid->LookupStyleRowCol(flakes, colour).GetReadOnly()) << "changed through its box";
    EXPECT_EQ(pGrid->LookupStyleRowCol(flakes, image).GetControl(), IDS_CTRL_IMAGEDISPLAY);
    // Both cells must lie inside the visible part of the grid, since the colours are read from a
    // picture of the window. Hence the large window, the scrolling to the colour column, and rows
    // high enough to have a clear middle.
    pGrid->GetParentFrame()->ShowWindow(SW_SHOWMAXIMIZED);
    pGrid->SetRowHeight(1, pGrid->GetRowCount(), 40);
    pGrid->SetTopRow(1);
    // Leaves one column visible before the colour where there is one: colour column 5 scrolls to
    // 4, colour column 1 stays at 1, because column 0 holds the row headers and cannot be scrolled
    // to.
    pGrid->SetLeftCol(colour - 1 > 0 ? colour - 1 : 1);
    testsupport::ProcessPendingEvents();
    const QImage picture = testsupport::ClientPicture(*pGrid);
    testsupport::SaveScreenshot(*pGrid, "db-editor-products");
    // The corn flakes' colour 0xE8A33D stored as BGR: the swatch's middle.
    CRect cell = pGrid->CalcRectFromRowCol(flakes, colour, flakes, colour);
    const QRgb middle = picture.pixel(cell.CenterPoint().x, cell.CenterPoint().y);
    // QRgb and COLORREF order their bytes differently, so the pixel is taken apart and rebuilt
    // with RGB before comparing. The colour 0xE8A33D has red 0xE8, green 0xA3 and blue 0x3D, and
    // becomes the COLORREF 0x3DA3E8.
    EXPECT_EQ(RGB(qRed(middle), qGreen(middle), qBlue(middle)), RGB(0xE8, 0xA3, 0x3D));
    // The front image is drawn, not its name.
    const CRect front = pGrid->CalcRectFromRowCol(flakes, image, flakes, image);
    const QRgb centre = picture.pixel(front.CenterPoint().x, front.CenterPoint().y);
    EXPECT_EQ(RGB(qRed(centre), qGreen(centre), qBlue(centre)), RGB(0, 0, 255))
        << "the picture of " << pGrid->GetValueRowCol(flakes, image);

    // Lengths carry their unit in the titles, metric and U.S.; the units the process had are
    // put back, as later suites read titles in them.
    const BOOL metric = CAppOptions::Metric();
    // This command switches the titles to millimetres and the one after it to inches, without
    // reopening the editor. ColOf finds the column both times, because its second pass accepts
    // "Width" followed by a space and any unit.
    pGrid->SendMessage(WM_COMMAND, 32967);
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(0, ColOf(*pGrid, "Width"))), "Width (mm.)");
    pGrid->SendMessage(WM_COMMAND, 32849);
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(0, ColOf(*pGrid, "Width"))), "Width (in.)");
    pGrid->SendMessage(WM_COMMAND, metric ? 32967 : 32849);
    // Autosized headers wrap the titles.
    const ROWCOL type = ColOf(*pGrid, "Merchandise Type");
    ASSERT_NE(type, 0u);
    // The flag takes effect when LoadData builds the titles anew. The column number was taken
    // beforehand because the wrapped title starts with a space and contains a line break, so a
    // search for "Merchandise Type" would no longer find it.
    pGrid->m_bAutoSizeHeaders = TRUE;
    pGrid->LoadData();
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(0, type)), " Merchandise\n Type ") << "as FormatHeader wraps it";
}

TEST_F(DbEditorSample, StoreFieldsOfASectionAddOneTermToTheSelectAndNoneToTheSavedFilter)
{
    // The trace must be running before the editor opens, since the opening itself issues the
    // select examined below.
    SqlTrace trace;
    trace.CreateFile();
    CDbGridView* pGrid = OpenEditor(HL_SECTION);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_GT(pGrid->GetRowCount(), 0u);
    const std::string text = trace.Text();
    const size_t select = text.rfind("lv7loc");
    ASSERT_NE(select, std::string::npos);
    // Cuts a single statement out of the trace: from the last mention of the section table back to
    // the nearest SELECT, then on to the end of that line. When the trace ends without a line
    // break, the rest of the text is taken.
    const size_t start = text.rfind("SELECT", select), end = text.find('\n', select);
    const std::string statement = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t terms = 0;
    for (size_t at = statement.find(">=0"); at != std::string::npos; at = statement.find(">=0", at + 1))
        ++terms;
    // The section layout shows two store fields, yet the store table needs its term only once. One
    // term per field would give 2 here.
    EXPECT_EQ(terms, 1u) << statement;
    EXPECT_NE(statement.find("LV4LOC.lv4mast_id >=0"), std::string::npos) << statement;
    EXPECT_EQ(pGrid->GetFilterForLevel(HL_SECTION).GetNumFieldIds(), 0) << "the saved filter keeps no term";
}

TEST_F(DbEditorSample, MoneySignsAreStrippedFromADoubleAndAChangedMerchandiseMemberIsNoted)
{
    CDbGridView* pGrid = OpenEditor(HL_STORE);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL sales = ColOf(*pGrid, "Sales");
    ASSERT_NE(sales, 0u);
    // The dollar sign, the thousands comma and the per cent sign all have to go before the number
    // is stored: "$1,234%" becomes 1234, and the cell then shows the plain number as well.
    pGrid->SetValueRange(CGXRange(1, sales), "$1,234%");
    pGrid->DoPaste(1, sales);
    // The first column holds the store's id, which is read from the grid because the order of the
    // rows is not fixed by this test.
    const std::string id = pGrid->GetValueRowCol(1, 1).GetString();
    EXPECT_EQ(Query("SELECT store_sales FROM tsydata.lv4loc WHERE lv4loc_id = " + id), "1234") << id;
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(1, sales)), "1234");
    pGrid->GetParentFrame()->SendMessage(WM_CLOSE);

    CDbGridView* pMembers = OpenEditor(12);
    ASSERT_NE(pMembers, nullptr);
    CTSAccess* pAccess = m_pMain->GetAccess();
    // Checked before the edit, as the expectation after it would prove nothing if level 12 were
    // already marked as changed.
    ASSERT_FALSE(pAccess->IsCMastChanged(12));
    const ROWCOL nameCol = ColOf(*pMembers, "Name");
    pMembers->SetValueRange(CGXRange(1, nameCol), "Renamed Member");
    pMembers->DoPaste(1, nameCol);
    EXPECT_TRUE(pAccess->IsCMastChanged(12));
    // The note is kept for each level by itself: a change at level 12 leaves level 11 unmarked.
    EXPECT_FALSE(pAccess->IsCMastChanged(11));
}

TEST_F(DbEditorSample, AddNewOpensTheAddDialogModelessAndTheNewRecordAppearsAfterTheReload)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    // The command returns while the dialog is still open; a modal dialog would hold the test
    // inside this call. That is why no dialog script is needed and the open dialog can be examined
    // from here.
    pGrid->SendMessage(WM_COMMAND, 32978);
    ASSERT_NE(pGrid->m_pAddDlg, nullptr);
    EXPECT_TRUE(::IsWindow(pGrid->m_pAddDlg->m_hWnd));
    EXPECT_TRUE(pGrid->m_pAddDlg->IsWindowVisible()) << "modeless, shown at once";
    EXPECT_TRUE(pGrid->IsWindowEnabled()) << "the editor stays usable";
    CDV name(DV_TEXT);
    name.SetString("Tea Bags 80");
    ASSERT_NE(pGrid->m_pAddRequest, nullptr);
    // The value goes straight into the request behind the dialog instead of being typed into a
    // field. Apply then makes the record from that request, and the query below finds the text in
    // the product's name column.
    pGrid->m_pAddRequest->SetNewValue(0, CFieldIdConv::AppField2MapField(29, HL_PRODUCT, 1), &name);
    pGrid->m_pAddDlg->SendMessage(WM_COMMAND, 340);  // Apply
    pGrid->m_pAddDlg->SendMessage(WM_COMMAND, 342);  // Quit
    testsupport::ProcessPendingEvents();
    EXPECT_FALSE(::IsWindow(pGrid->m_pAddDlg->m_hWnd));
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10mast WHERE name = 'Tea Bags 80'"), "1");
    EXPECT_EQ(pGrid->GetRowCount(), 28u) << "a product without a merchandise row is listed too";
    EXPECT_NE(RowOf(*pGrid, ColOf(*pGrid, "Product"), "Tea Bags 80"), 0u);
    // Removed again because the database is shared: other tests count on exactly 27 products and
    // on row 27 being the last.
    s_sample->Execute("DELETE FROM tsydata.lv10mast WHERE name = 'Tea Bags 80'");
}

TEST_F(DbEditorSample, CategoryOpensTheCategoryDialogOnlyForOneSelectedProduct)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL flakes = RowOf(*pGrid, ColOf(*pGrid, "Product"), "Corn Flakes 500g");
    ASSERT_NE(flakes, 0u);
    std::vector<std::string> lines;
    int shown = 0;
    testsupport::DialogScript dialogs;
    // The list is copied while the dialog is open, since its box is gone once the dialog has
    // ended. The script is declared after the variables it captures by reference and is therefore
    // destroyed before them.
    dialogs.OnDialog(IDD_TSCONFIG_CATEGORY, [&](CDialog& dialog) {
        ++shown;
        CListBox& list = static_cast<CatDlg&>(dialog).m_ctlLines;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString line;
            list.GetText(i, line);
            lines.push_back(std::string(line));
        }
        dialog.EndDialog(IDOK);
    });
    pGrid->SelectRange(CGXRange().SetRows(flakes), TRUE);
    pGrid->SendMessage(WM_COMMAND, 33140);
    ASSERT_EQ(shown, 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("Product: Corn Flakes 500g", 0), 0u) << lines[0];
    // Two records, or a store, open nothing.
    pGrid->SelectRange(CGXRange().SetRows(flakes + 1), TRUE);
    // The second row has joined the first in the selection, so two products are selected now. The
    // count staying at 1 shows that the command opened nothing.
    pGrid->SendMessage(WM_COMMAND, 33140);
    EXPECT_EQ(shown, 1);
    pGrid->GetParentFrame()->SendMessage(WM_CLOSE);
    CDbGridView* pStores = OpenEditor(HL_STORE);
    ASSERT_NE(pStores, nullptr);
    pStores->SelectRange(CGXRange().SetRows(1), TRUE);
    pStores->SendMessage(WM_COMMAND, 33140);
    // Here exactly one row is selected, so it is the level and not the number of records that
    // keeps the dialog closed.
    EXPECT_EQ(shown, 1);
}

TEST_F(DbEditorSample, HeaderKeysWalkWholeRowsAndARightClickedProductOpensItsMenu)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    // Column 0 is the row header. With the current cell there, the arrow keys move from record to
    // record and select the whole row: from row 3, Down leads to row 4 with row 4 alone selected.
    pGrid->SetCurrentCell(3, 0);
    EXPECT_TRUE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_DOWN));
    ROWCOL row = 0, col = 0;
    pGrid->GetCurrentCell(row, col);
    EXPECT_EQ(row, 4u);
    CRowColArray rows;
    ASSERT_EQ(pGrid->GetSelectedRows(rows, TRUE, FALSE), 1u);
    EXPECT_EQ(rows[0], 4u);
    pGrid->SetFocus();
    PressWithControl(*pGrid, Qt::Key_Down);
    pGrid->GetCurrentCell(row, col);
    EXPECT_EQ(row, 27u) << "Ctrl+Down: the last row";
    PressWithControl(*pGrid, Qt::Key_Up);
    pGrid->GetCurrentCell(row, col);
    EXPECT_EQ(row, 1u) << "Ctrl+Up: the first row";
    pGrid->GetSelectedRows(rows, TRUE, FALSE);
    // Only one row remains selected after the two jumps, so each move replaces the selection
    // instead of extending it from row 4 to 27 and back to 1.
    ASSERT_EQ(rows.GetSize(), 1);
    EXPECT_EQ(rows[0], 1u);

    // The product menu on a right click of a record header, the record selected alone.
    std::vector<std::string> items;
    // The hook takes the menu's place and returns 0, so no command is carried out and the test
    // does not wait for a choice. A separator has no text and appears as the empty entry in the
    // expected list. The former hook is put back right after the click, as this one refers to a
    // local vector.
    AFX_POPUPMENU_HOOK previous = AfxSetPopupMenuHook([&items](HMENU hMenu, HWND) {
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            char text[128] = {};
            ::GetMenuString(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            items.push_back(text);
        }
        return 0u;
    });
    pGrid->OnRButtonClickedRowCol(5, 0, 0, CPoint(5, 5));
    AfxSetPopupMenuHook(previous);
    EXPECT_EQ(items, (std::vector<std::string>{"&Category...", "&Add New ...", "", "&Copy", "&Field Selection ..."}));
    pGrid->GetSelectedRows(rows, TRUE, FALSE);
    ASSERT_EQ(rows.GetSize(), 1);
    EXPECT_EQ(rows[0], 5u);
}

TEST_F(DbEditorSample, DraggedProductsCarryTheirKeysButNotAProductThatStandsForAFixture)
{
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL idCol = ColOf(*pGrid, "Product Id");
    const ROWCOL card = RowOf(*pGrid, idCol, "27");
    ASSERT_NE(card, 0u);
    pGrid->SelectRange(CGXRange().SetRows(1));
    pGrid->SelectRange(CGXRange().SetRows(2));
    pGrid->SelectRange(CGXRange().SetRows(card));
    ASSERT_TRUE(pGrid->DndStartDragDrop(1, 0));
    // Three rows are selected but only two are dragged: product 27 was given a fixture type in the
    // suite's set-up and is left out without stopping the drag of the others.
    EXPECT_EQ(pGrid->m_lstDragCells.size(), 2u);
    COleDataSource* pSource = pGrid->GetDndDataSource();
    ASSERT_NE(pSource, nullptr);
    // The caller owns the data made here. The keys are read back from the clipboard format itself,
    // so the test covers what a drop target would receive and not just the editor's own list of
    // dragged cells.
    std::unique_ptr<QMimeData> data(pSource->CreateMimeData());
    QByteArray bytes;
    ASSERT_TRUE(AfxGetFormatData(*data, static_cast<CLIPFORMAT>(CRivletApp::m_cfCubeCell), bytes));
    std::vector<CubeCellKey> keys;
    ASSERT_TRUE(DecodeCubeCellKeys(bytes.data(), static_cast<size_t>(bytes.size()), static_cast<std::uint32_t>(::getpid()),
                                   keys));
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].level, HL_PRODUCT);
    EXPECT_EQ(std::to_string(keys[0].id), std::string(pGrid->GetValueRowCol(1, idCol)));
    EXPECT_EQ(std::to_string(keys[1].id), std::string(pGrid->GetValueRowCol(2, idCol)));
    // A drag never empties the dragged cells.
    EXPECT_FALSE(std::string(pGrid->GetValueRowCol(1, idCol)).empty());
}

// --- The Database Catalog on the sample ---------------------------------------------------------

namespace {

// Works like OpenEditor with the catalogue's own range of commands, and gives null when the active
// child is no catalogue. It does not touch silent mode, so the caller sets and clears that around
// the call.
CDbCatGridView* OpenCatalogueOf(shelltest::GlobalViewsTest<shelltest::CTemplatesApp>& test, CMainFrame* pMain,
                                int level)
{
    static_cast<void>(test);
    pMain->SendMessage(WM_COMMAND, CMainFrame::kDbListFirst + static_cast<UINT>(level) - 1);
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    return pChild ? dynamic_cast<CDbCatGridView*>(pChild->GetActiveView()) : nullptr;
}

}  // namespace

TEST_F(DbEditorSample, TheCatalogueHasItsBarAndLocationLevelsAndTotalsTheStoresSizes)
{
    m_app->m_bSilentMode = 1;
    CDbCatGridView* pGrid = OpenCatalogueOf(*this, m_pMain, HL_STORE);
    m_app->m_bSilentMode = 0;
    ASSERT_NE(pGrid, nullptr);
    ASSERT_NE(pGrid->m_pToolBar, nullptr);
    CString text;
    pGrid->m_pToolBar->GetWindowText(text);
    EXPECT_EQ(std::string(text), "Database Catalog");
    EXPECT_EQ(BoxLevels(*pGrid), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "the location levels";
    // This is the position in the box and not the level: the list starts at level 1, so the stores
    // at level 4 are item 3.
    EXPECT_EQ(pGrid->m_pLevelCombo->GetCurSel(), 3);
    ASSERT_NE(pGrid->m_pStatusBar, nullptr);
    EXPECT_FALSE(std::string(pGrid->m_pStatusBar->GetPaneText(1)).empty()) << "the plane's name";
    // Nine stores and the totals line under them with the sum of their widths.
    ASSERT_EQ(pGrid->GetRowCount(), 10u);
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(10, 0)), "Totals");
    const ROWCOL width = ColOf(*pGrid, "Width");
    ASSERT_NE(width, 0u);
    double sum = 0;
    // Stops at row 9, because row 10 is the totals line and adding it would double the sum.
    for (ROWCOL r = 1; r <= 9; ++r)
        sum += std::atof(std::string(pGrid->GetValueRowCol(r, width)).c_str());
    // The totals line groups its thousands.
    std::string total(pGrid->GetValueRowCol(10, width));
    // The commas have to go first, since atof stops at the first character that belongs to no
    // number: "1,234.5" would be read as 1.
    total.erase(std::remove(total.begin(), total.end(), ','), total.end());
    EXPECT_NEAR(std::atof(total.c_str()), sum, 0.01) << pGrid->GetValueRowCol(10, width);
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(10, ColOf(*pGrid, "Store"))), "") << "no total of a name";
    testsupport::SaveScreenshot(*pGrid->GetParentFrame(), "db-catalogue-totals");
}

TEST_F(DbEditorSample, AStoreUserSeesOnlyItsOwnRowsWithItsLocationFields) { CheckStoreUser(true); }

// The restriction to the user's store must not depend on a location column being shown. The layout
// loses its location id fields for this test, and the same region, store and section rows are
// still expected.
TEST_F(DbEditorSample, AStoreUserSeesOnlyItsOwnRowsWithoutALocationField) { CheckStoreUser(false); }

// --- The Model Products Editor ------------------------------------------------------------------

namespace {

// Only looks at the active window and sends nothing, so the test can watch the opening command
// itself for dialogs and statements.
CSLGridView* ActiveModelProducts(CMainFrame* pMain)
{
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    return pChild ? dynamic_cast<CSLGridView*>(pChild->GetActiveView()) : nullptr;
}

}  // namespace

TEST_F(DbEditorSample, ModelProductsOpenAtOnceWithTheModelTermWhichTheSavedFilterKeeps)
{
    // Two sort keys in the layout: the opening sorts by the first alone.
    s_sample->Execute("INSERT INTO tsyapp.cfg_grid_sorts (cfg_set_id, level_id, sort_pos, field_id, descending)"
                      " SELECT 25, 10, 1, min(field_id), 1 FROM tsyapp.map_fields WHERE table_no = 19 AND level = 10"
                      " AND column_name = 'name' UNION ALL SELECT 25, 10, 2, min(field_id), 0 FROM tsyapp.map_fields"
                      " WHERE table_no = 19 AND level = 10 AND column_name = 'upc'");
    struct Restore {
        ~Restore() { s_sample->Execute("DELETE FROM tsyapp.cfg_grid_sorts WHERE cfg_set_id = 25"); }
    } restore;
    SqlTrace trace;
    trace.CreateFile();
    int dialogs = 0;
    testsupport::DialogScript script;
    // Counts the dialog and also answers it, so that an unexpected filter dialog at the opening
    // shows up as a failed count instead of holding up the test. The same script later answers the
    // dialog the test opens on purpose.
    script.OnDialog(kFilterDialog, [&](CDialog& dialog) {
        ++dialogs;
        dialog.EndDialog(IDCANCEL);
    });
    m_pMain->SendMessage(WM_COMMAND, 33027);
    CSLGridView* pGrid = ActiveModelProducts(m_pMain);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(dialogs, 0) << "no filter dialog at the opening";
    EXPECT_EQ(pGrid->m_nLevel, HL_PRODUCT);
    CString caption;
    pGrid->GetParentFrame()->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "Model Products Editor");
    const ROWCOL name = ColOf(*pGrid, "Product");
    ASSERT_EQ(pGrid->GetRowCount(), 2u) << "the two model products";
    // The query joins the model products' names in descending order with a comma, and the two rows
    // are joined the same way, so one comparison checks both the names and their order.
    EXPECT_EQ(Query("SELECT string_agg(name, ',' ORDER BY name DESC) FROM tsydata.lv10mast WHERE record_type = 'M'"),
              std::string(pGrid->GetValueRowCol(1, name)) + "," + std::string(pGrid->GetValueRowCol(2, name)))
        << "by the first key, descending";
    const std::string text = trace.Text();
    const size_t term = text.rfind("='M'");
    ASSERT_NE(term, std::string::npos) << "the statement holds the term";
    const size_t start = text.rfind("SELECT", term), end = text.find('\n', term);
    const std::string statement = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t order = statement.find("ORDER BY");
    ASSERT_NE(order, std::string::npos) << statement;
    // Searched from ORDER BY onwards only, because the column may well appear earlier in the
    // statement as one of the selected fields.
    EXPECT_EQ(statement.find("upc", order), std::string::npos) << "the second key is not used: " << statement;
    // The saved filter keeps the term.
    const CFilterExp& filter = pGrid->GetFilterForLevel(HL_PRODUCT);
    // Here the term belongs to the saved filter, unlike the store term of a section, which is
    // added to the select alone.
    EXPECT_EQ(filter.GetNumExpressions(CSLGridView::ModelField()), 1);
    // The lookup drop-down is an unsorted list with its own child id.
    CWnd* pLookup = dynamic_cast<CWnd*>(pGrid->GetRegisteredControl(51699));
    ASSERT_NE(pLookup, nullptr);
    EXPECT_EQ(pLookup->GetDlgCtrlID(), 12001);
    // CBS_SORT is part of the mask but not of the expected value, so the check fails if the list
    // is sorted as well as when one of the two other styles is absent.
    EXPECT_EQ(pLookup->GetStyle() & (CBS_SORT | CBS_DROPDOWNLIST | WS_VSCROLL), static_cast<DWORD>(CBS_DROPDOWNLIST | WS_VSCROLL));
    // The level box cannot be used.
    ASSERT_NE(pGrid->m_pLevelCombo, nullptr);
    EXPECT_FALSE(pGrid->m_pLevelCombo->IsWindowEnabled());
    // Cancel in the filter dialog keeps the editor with its rows.
    const HWND frame = pGrid->GetParentFrame()->m_hWnd;
    // The window handle was taken before this command, so the check after the pending events needs
    // no view pointer, which would be invalid if Cancel had closed the editor. Running the events
    // first lets a posted close take effect before the check.
    pGrid->SendMessage(WM_COMMAND, 32906);
    EXPECT_EQ(dialogs, 1);
    testsupport::ProcessPendingEvents();
    EXPECT_TRUE(::IsWindow(frame));
    EXPECT_EQ(pGrid->GetRowCount(), 2u);
}

TEST_F(DbEditorSample, AModelProductAddedHereHoldsTheMark)
{
    m_pMain->SendMessage(WM_COMMAND, 33027);
    CSLGridView* pGrid = ActiveModelProducts(m_pMain);
    ASSERT_NE(pGrid, nullptr);
    pGrid->SendMessage(WM_COMMAND, 32978);
    ASSERT_NE(pGrid->m_pAddRequest, nullptr);
    ASSERT_NE(pGrid->m_pAddDlg, nullptr);
    EXPECT_TRUE(::IsWindow(pGrid->m_pAddDlg->m_hWnd));
    CDV mark;
    // The mark is in the request as soon as the dialog opens, before any value is entered. It is
    // the same "M" the editor's select asks for, so the new record would be listed here. Apply is
    // never sent, so the sample keeps its two model products.
    ASSERT_TRUE(pGrid->m_pAddRequest->GetNewValue(0, CSLGridView::ModelField(), &mark));
    CString text;
    mark.GetString(text);
    EXPECT_EQ(std::string(text), "M");
}
