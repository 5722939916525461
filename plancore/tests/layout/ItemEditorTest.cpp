// The item editor hosted as its owners host it, over a layout view of the sample planogram
// and for the scanning manager: its buttons and titles per mode, its place beside the owner,
// edits of a product applied as one undoable request, the save question when it closes,
// field definitions edited from the grid, the scanning hooks and a refused request.
#include "layout/LayoutViews.h"

#include "managers/IEGridWnd.h"
#include "managers/ItemEditor.h"
#include "layoutdlgs/ScanMgr.h"
#include "viewcfg/EditFieldsDlg.h"

#include "CfgSet.h"
#include "GridCfg.h"

#include "CommandHistory.h"
#include "Request.h"

#include "GXResourceIds.h"
#include "NumericEditControl.h"

#include "helpers/IEGridTyping.h"

#include <algorithm>
#include <cctype>

namespace layouttest {
namespace {

// Child control ids of the editor's buttons. The captions change with the mode, so the tests look
// a button up by id and check its text separately.
constexpr UINT kFields = 153;
constexpr UINT kQuit = 337;
// In edit mode this button reads OK. Sending its id as a command applies the pending edits.
constexpr UINT kApply = 338;
constexpr UINT kClear = 339;

// Rows of the sample's item editor layout of a product.
constexpr ROWCOL kUpcRow = 1;
constexpr ROWCOL kOrderCodeRow = 2;
constexpr ROWCOL kNameRow = 3;
constexpr ROWCOL kWidthRow = 4;
constexpr ROWCOL kFacingsRow = 6;

// Each test hosts one editor frame and keeps it in m_pFrame. The helpers read the result from two
// sides: Shown gives the text in the grid, Value gives what the cube cell holds, and the two
// differ while an edit is pending.
class ItemEditorTest : public LayoutViews {
protected:
    // An application name of its own: the logon it keeps under the name is this suite's
    // database, not that of another suite of layout views run before it.
    void SetUp() override { OpenApp(*s_sample, "oxel_itemeditor", "ADMIN pw 1 1 dsn u p"); }
    void TearDown() override
    {
        if (m_pFrame && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        m_requests.clear();
        // The option is set through a static call and would outlast the fixture, so it goes back
        // to inches for the next test.
        CAppOptions::SetMeasureToMetric(FALSE);
        // The base class goes last, because the frame was hosted on the document of the
        // application it takes down.
        LayoutViews::TearDown();
    }
    // The editor as the layout view hosts it: read-only, over the view, which keeps it.
    CItemEditor* HostOnLayout(CLayout& layout, BOOL bEdit)
    {
        auto* pEditor = new CItemEditor(HL_PRODUCT, HL_NONE, 1, nullptr, nullptr);
        m_pFrame = CIEFrameWnd::HostEditor(&layout, "Item Editor", CRect(1, 1, 400, 400), HL_PRODUCT, pEditor,
                                           m_app->GetGlobalDocument(), bEdit);
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the editor.
        EXPECT_NE(m_pFrame, nullptr);
        // The frame is hosted here directly, so the layout is given both pointers by hand. The
        // tests rely on them: OK leaves the frame pointer set, while CloseItemEditor sets both to
        // null.
        layout.m_pItemEditorFrame = m_pFrame;
        layout.m_pItemEditor = pEditor;
        pEditor->m_pContextCell = layout.GetRootCell();
        testsupport::ProcessPendingEvents();
        return pEditor;
    }
    // The editor as the scanning manager hosts it: editable, titled by the container.
    CItemEditor* HostForScanning(CScanMgr& scan)
    {
        // It differs from the frame title passed to HostEditor below, so a test can tell which of
        // the two ends up in the title bar.
        const CString title = "Add Product - Shelf : 1";
        auto* pEditor = new CItemEditor(HL_PRODUCT, HL_NONE, 0, &title, &scan);
        m_pFrame = CIEFrameWnd::HostEditor(m_pMain, "Add Product", CRect(1, 1, 300, 400), HL_PRODUCT, pEditor,
                                           m_app->GetGlobalDocument(), FALSE);
        EXPECT_NE(m_pFrame, nullptr);
        testsupport::ProcessPendingEvents();
        return pEditor;
    }
    // The visible buttons' texts from left to right.
    static std::vector<std::string> Buttons(CItemEditor& editor)
    {
        // Pairs sort by their first member, so the left edge decides the order and the order of
        // the ids in the loop doesn't matter. Screen coordinates will do, as only the relative
        // position counts.
        std::vector<std::pair<int, std::string>> found;
        for (UINT id : {kFields, kQuit, kApply, kClear}) {
            CWnd* pButton = editor.GetDlgItem(id);
            // IsWindowVisible also looks at the parent windows, so the list is empty while the
            // frame is hidden.
            if (!pButton || !pButton->IsWindowVisible())
                continue;
            CRect rect;
            pButton->GetWindowRect(&rect);
            CString text;
            pButton->GetWindowText(text);
            found.emplace_back(rect.left, testsupport::Str(text));
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> texts;
        for (const auto& [x, text] : found)
            texts.push_back(text);
        return texts;
    }
    static std::string FrameText(CItemEditor& editor)
    {
        CString text;
        editor.GetParentFrame()->GetWindowText(text);
        return testsupport::Str(text);
    }
    static void Type(CIEGridWnd& grid, ROWCOL row, WORD control, const char* text)
    {
        shelltest::TypeInIEGrid(grid, row, control, text);
    }
    // Column 1 holds the values and column 0 the field titles. A typed value shows up here before
    // it reaches the cell.
    static std::string Shown(CIEGridWnd& grid, ROWCOL row) { return testsupport::Str(grid.GetValueRowCol(row, 1)); }
    // Reads the cell itself by field number, past the grid. In these tests 29 is the product name
    // and 403 the number of facings.
    static std::string Value(const CCubeCell& cell, int app)
    {
        return testsupport::Str(cell.GetStringValue(static_cast<WORD>(app)));
    }
    // Null when the planogram has no product, so the tests that read the cell assert the result
    // first.
    const CCubeCell* FirstProduct(CLayout& layout)
    {
        const auto products = ObjectsAt(layout, HL_PRODUCT);
        return products.empty() ? nullptr : products.front()->Cell();
    }
    CRequest* OwnRequest()
    {
        m_requests.push_back(std::make_unique<CRequest>(m_app->GetGlobalDocument()));
        return m_requests.back().get();
    }

    CIEFrameWnd* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CRequest>> m_requests;
};

TEST_F(ItemEditorTest, ButtonsAndTitlesFollowTheModeAndTheFrameIsNeverMaximised)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    CItemEditor* pEditor = HostOnLayout(*pLayout, FALSE);
    ASSERT_NE(pEditor->GetGrid(), nullptr);
    EXPECT_EQ(pEditor->GetMode(), CItemEditor::modeBrowse);
    EXPECT_EQ(Buttons(*pEditor), (std::vector<std::string>{"Fields...", "Quit"}));

    pEditor->SetReadOnly(0);
    EXPECT_EQ(pEditor->GetMode(), CItemEditor::modeEdit);
    EXPECT_EQ(Buttons(*pEditor), (std::vector<std::string>{"Fields...", "OK", "Cancel"}));
    EXPECT_EQ(FrameText(*pEditor), "Item Editor - Edit Mode");

    // Browsing again keeps the Cancel button's text.
    pEditor->SetReadOnly(1);
    // Only OK goes away on the way back to browsing. The caption therefore depends on the modes
    // passed through: a fresh browse editor reads Quit, this one Cancel.
    EXPECT_EQ(Buttons(*pEditor), (std::vector<std::string>{"Fields...", "Cancel"}));
    EXPECT_EQ(FrameText(*pEditor), "Item Editor - Browse Mode");

    pEditor->SetReadOnly(0);
    pEditor->SetCubeCell(FirstProduct(*pLayout));
    testsupport::ProcessPendingEvents();
    testsupport::SaveScreenshot(*m_pFrame, "item-editor-edit");
    // The buttons are centred in equal slots under the grid.
    CRect client;
    pEditor->GetClientRect(&client);
    CRect ok;
    pEditor->GetDlgItem(kApply)->GetWindowRect(&ok);
    // GetWindowRect answers in screen coordinates, while the expected position is counted from the
    // editor's client area.
    pEditor->ScreenToClient(&ok);
    // Three visible buttons give three slots, and OK is centred in the second. For a width of 384
    // that is 128 + 64 - 40 = 152, half of the 80 pixel button left of the slot's centre at 192.
    // The divisions round down separately: 383 gives 127 + 63 = 190 for the centre, not 383 / 2 =
    // 191.
    EXPECT_EQ(ok.left, client.Width() / 3 + client.Width() / 6 - 40);
    EXPECT_EQ(ok.Width(), 80);
    EXPECT_EQ(ok.top, client.bottom - 27);

    // Asks for the maximised state outright; the frame has to end up not zoomed all the same.
    m_pFrame->ShowWindow(SW_MAXIMIZE);
    testsupport::ProcessPendingEvents();
    EXPECT_FALSE(m_pFrame->IsZoomed());
}

TEST_F(ItemEditorTest, TheScanningManagersTitleStandsAloneOverFourButtons)
{
    CScanMgr scan(nullptr, nullptr);
    CItemEditor* pEditor = HostForScanning(scan);
    EXPECT_EQ(pEditor->GetMode(), CItemEditor::modeScan);
    EXPECT_EQ(Buttons(*pEditor), (std::vector<std::string>{"Fields...", "Apply", "Clear", "Quit"}));
    pEditor->SetReadOnly(0);
    // Over a layout SetReadOnly(0) adds the mode to the title. Here the container's title stays as
    // it was given, with no mode after it.
    EXPECT_EQ(FrameText(*pEditor), "Add Product - Shelf : 1");
    EXPECT_TRUE(pEditor->GetDlgItem(kApply)->IsWindowEnabled());
}

// PlaceRect is static and works on plain rectangles, so this needs neither the fixture nor a
// window.
TEST(ItemEditorPlacement, TheFrameGoesBesideItsOwnerWithinTheMainWindow)
{
    const CRect M(0, 0, 1000, 800);
    const CRect C(0, 0, 992, 760);
    // The editor before placing, 300 wide and 400 high. The width is kept while there is a grid.
    // For an owner ending at 500 the editor spans 500 to 800; for one ending at 900 it would reach
    // 1200, so it is pulled back to 700 to 1000.
    const CRect E(10, 10, 310, 410);
    const struct {
        const char* what;
        CRect owner;
        // With the same owner rectangle, 500 to 1000, this flag alone moves the editor from 200 on
        // the left to 700 on the right.
        BOOL maximised;
        // Ten rows of 20 give 200, and the expected height is 272, so 72 pixels come on top. Sixty
        // rows would need far more than the client's 760 and are cut to 760 - 46 = 714.
        int rows;
        // The case without a grid passes -1 here and 0 rows. The height then stays at 400 and the
        // width halves to 150, set against the right edge at 1000.
        int rowHeight;
        CRect expected;
    } cases[] = {
        {"owner on the left, editor beside it", CRect(0, 0, 500, 700), FALSE, 10, 20, CRect(500, 0, 800, 272)},
        {"a wide owner: the editor over its right half", CRect(0, 0, 900, 700), FALSE, 10, 20, CRect(700, 0, 1000, 272)},
        {"owner on the right: the editor left of it", CRect(500, 0, 1000, 700), FALSE, 10, 20, CRect(200, 0, 500, 272)},
        {"a maximised owner: always the right side", CRect(500, 0, 1000, 700), TRUE, 10, 20, CRect(700, 0, 1000, 272)},
        {"a narrow owner on the right: left of it", CRect(600, 0, 900, 700), FALSE, 10, 20,
         CRect(300, 0, 600, 272)},
        {"an owner near the main window's left edge: at that edge", CRect(200, 0, 900, 700), FALSE, 10, 20,
         CRect(0, 0, 300, 272)},
        {"more rows than fit: 46 pixels short of the client", CRect(0, 0, 500, 700), FALSE, 60, 20,
         CRect(500, 0, 800, 714)},
        {"no grid: half as wide, as high as before", CRect(0, 0, 500, 700), FALSE, 0, -1, CRect(850, 0, 1000, 400)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CItemEditor::PlaceRect(M, C, c.owner, E, c.maximised, c.rows, c.rowHeight), c.expected);
    }
}

TEST_F(ItemEditorTest, EditsOfAProductAreOneUndoableItemEditAndAMasterFieldAsksFirst)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pProduct = FirstProduct(*pLayout);
    ASSERT_NE(pProduct, nullptr);
    // Kept as copies, because the cell changes under the same pointer when the edits are applied
    // and again when they are undone.
    const std::string oldName = Value(*pProduct, 29);
    const std::string oldFacings = Value(*pProduct, 403);
    CItemEditor* pEditor = HostOnLayout(*pLayout, TRUE);
    pEditor->SetCubeCell(pProduct);
    CIEGridWnd& grid = *pEditor->GetGrid();
    EXPECT_EQ(Shown(grid, kNameRow), oldName);

    // The facings raise no question, unlike the name below. This edit stays pending while the name
    // is refused once and then accepted.
    Type(grid, kFacingsRow, GX_IDS_CTRL_NUMERICEDIT, "7");
    {
        // The name belongs to the product master: No puts the old name back.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Changing master field", IDNO);
        Type(grid, kNameRow, GX_IDS_CTRL_EDIT, "Renamed Flakes");
    }
    EXPECT_EQ(Shown(grid, kNameRow), oldName);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("will change", IDYES);
        Type(grid, kNameRow, GX_IDS_CTRL_EDIT, "Renamed Flakes");
    }
    EXPECT_EQ(Value(*pProduct, 403), oldFacings) << "nothing reaches the cell before OK";

    // The bare id as wParam has a zero notification code, which is a button click. SendMessage
    // returns after the handler has run, so the cell can be checked at once.
    pEditor->SendMessage(WM_COMMAND, kApply);
    EXPECT_EQ(Value(*pProduct, 403), "7");
    EXPECT_EQ(Value(*pProduct, 29), "Renamed Flakes");
    EXPECT_FALSE(m_pFrame->IsWindowVisible()) << "OK closes the editor: the layout hides it";
    EXPECT_EQ(pLayout->m_pItemEditorFrame, m_pFrame);

    CCommandHistory* pHistory = m_app->GetGlobalDocument()->GetHistory();
    CUserCommand* pCommand = pHistory->GetUndoCommand();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(testsupport::Str(pCommand->GetName()), "Item Edit");
    // Two fields were changed, facings and name, and still the command counts one unit.
    EXPECT_EQ(pCommand->GetCount(), 1) << "one unit, the field change";
    ASSERT_EQ(pHistory->UndoCommand(), 1);
    EXPECT_EQ(Value(*pProduct, 403), oldFacings);
}

TEST_F(ItemEditorTest, ClosingWithEditsAsksToSaveAndSaveAppliesThem)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pProduct = FirstProduct(*pLayout);
    ASSERT_NE(pProduct, nullptr);
    CItemEditor* pEditor = HostOnLayout(*pLayout, TRUE);
    pEditor->SetCubeCell(pProduct);
    Type(*pEditor->GetGrid(), kFacingsRow, GX_IDS_CTRL_NUMERICEDIT, "5");

    testsupport::DialogScript dialogs;
    std::string text;
    // Registered before the close, since a modal dialog would otherwise wait for an answer. The
    // handler captures text by reference and reads the caption before the click ends the dialog.
    dialogs.OnDialog(CIESaveDlg::IDD, [&](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        text = testsupport::Str(caption);
        testsupport::ClickButton(d, IDOK);
    });
    pEditor->CloseItemEditor();
    EXPECT_EQ(text, "Dialog");
    EXPECT_EQ(Value(*pProduct, 403), "5");
    EXPECT_EQ(pLayout->m_pItemEditorFrame, nullptr) << "closing forgets the window";
    EXPECT_EQ(pLayout->m_pItemEditor, nullptr);

    // Nothing typed since: no question.
    pEditor->CloseItemEditor();
    // The count covers both closes, so one dialog in total means the second close brought up none.
    EXPECT_EQ(dialogs.Seen().size(), 1u);
}

TEST_F(ItemEditorTest, AFieldDefinitionEditedFromTheGridChangesItsRow)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    CItemEditor* pEditor = HostOnLayout(*pLayout, FALSE);
    pEditor->SetCubeCell(FirstProduct(*pLayout));
    CIEGridWnd& grid = *pEditor->GetGrid();
    const struct {
        const char* title;
        const char* width;
        bool hide;
    } cases[] = {{"Pack Name", "20", false}, {"Hidden Name", "20", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        testsupport::DialogScript dialogs;
        // EditFieldDef opens the dialog modally, so the handler has to be in place first. It fills
        // in the fields, then presses OK.
        dialogs.OnDialog(CEditFieldsDlg::IDD, [&](CDialog& d) {
            testsupport::FindControl(d, CEditFieldsDlg::kTitle)->SetWindowText(c.title);
            testsupport::FindControl(d, CEditFieldsDlg::kWidth)->SetWindowText(c.width);
            if (c.hide)
                testsupport::ClickButton(d, CEditFieldsDlg::kHide);
            testsupport::ClickButton(d, IDOK);
        });
        grid.EditFieldDef(kNameRow);
        // The grid row number serves as the index of the field definition too, so row 3 is checked
        // against definition 3.
        const CFieldDef* pDef = grid.GetGridCfg()->GetFieldDef(static_cast<int>(kNameRow));
        EXPECT_EQ(testsupport::Str(pDef->GetFieldTitle()), c.title);
        EXPECT_EQ(pDef->GetFieldShow() == 0, c.hide);
        if (c.hide) {
            // Either form of hiding is accepted, a row flagged as hidden or one with no height.
            EXPECT_TRUE(grid.IsRowHidden(kNameRow) || grid.GetRowHeight(kNameRow) == 0);
            // A hidden row has no visible title or width to check. This case comes last because it
            // hides the row the other case reads.
            continue;
        }
        EXPECT_EQ(testsupport::Str(grid.GetValueRowCol(kNameRow, 0)), c.title);
        CClientDC dc(&grid);
        CFont font;
        // The dialog's width is in characters of the grid's font, so the font is selected before
        // measuring. With an average character 6 pixels wide, 20 characters make a column of 120.
        font.CreateFontIndirect(&grid.GetGridCfg()->GetFont());
        CFont* pOld = dc.SelectObject(&font);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        // The font object is destroyed before the device context, being declared after it, so it
        // must be deselected first.
        dc.SelectObject(pOld);
        EXPECT_EQ(grid.GetColWidth(1), 20 * static_cast<int>(tm.tmAveCharWidth));
    }
}

TEST_F(ItemEditorTest, SwitchingTheMetricOptionRebuildsTheUnitSuffixes)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pProduct = FirstProduct(*pLayout);
    CItemEditor* pEditor = HostOnLayout(*pLayout, FALSE);
    CIEGridWnd& grid = *pEditor->GetGrid();
    // Going back to FALSE checks the switch in both directions, not just away from the starting
    // unit.
    for (BOOL metric : {FALSE, TRUE, FALSE}) {
        CAppOptions::SetMeasureToMetric(metric);
        // The same product is set again each time, so the title has to be rebuilt even though the
        // cell hasn't changed.
        pEditor->SetCubeCell(pProduct);
        EXPECT_EQ(testsupport::Str(grid.GetValueRowCol(kWidthRow, 0)), metric ? "Width (mm.)" : "Width (in.)");
    }
}

TEST_F(ItemEditorTest, ARefusedRequestKeepsTheTypedValuesAndTheCellAsItWas)
{
    // The rule is built from each row's own field id: an id of 57 would give {57} <= 20. The 99
    // typed below breaks it.
    s_sample->Execute("UPDATE tsyapp.map_fields SET validation = '{' || field_id || '} <= 20', "
                      "validation_error = 'At most 20 facings wide' WHERE table_no = 20 AND column_name = 'facings_wide'");
    // The map is loaded again after the update so that the application works with the new rule,
    // and before the planogram is opened.
    testsupport::LoadMap(*m_app, m_map);
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pProduct = FirstProduct(*pLayout);
    ASSERT_NE(pProduct, nullptr);
    const std::string oldFacings = Value(*pProduct, 403);
    CItemEditor* pEditor = HostOnLayout(*pLayout, TRUE);
    pEditor->SetCubeCell(pProduct);
    CIEGridWnd& grid = *pEditor->GetGrid();
    Type(grid, kFacingsRow, GX_IDS_CTRL_NUMERICEDIT, "99");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("At most 20 facings wide", IDOK);
        // Applied through the grid and not the OK button, so the result can be read: 0 when the
        // request is refused.
        EXPECT_EQ(grid.ApplyChanges(m_app->GetGlobalDocument()), 0);
    }
    EXPECT_EQ(Value(*pProduct, 403), oldFacings);
    EXPECT_EQ(grid.IsRequestEmpty(), 0) << "the typed value stays pending";
    ASSERT_NE(grid.GetRequest(), nullptr);
    // The request is still tied to the product it was started for, so the pending value keeps its
    // target.
    EXPECT_EQ(grid.GetRequest()->GetOldCell(0), pProduct);
    EXPECT_EQ(Shown(grid, kFacingsRow), "99");
    // The sample database is shared with the other tests, so the rule is taken out again.
    s_sample->Execute("UPDATE tsyapp.map_fields SET validation = NULL, validation_error = NULL"
                      " WHERE table_no = 20 AND column_name = 'facings_wide'");
}

}  // namespace
}  // namespace layouttest
