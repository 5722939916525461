// Drag and drop between layout windows and the clipboard's copy and paste, as a planner does
// them: the desktop's drag events sent to a view's window with the data a view's drag source
// made, the commands read from the document's history, the rows read back after a save and
// the drag's rectangle read from the window's pixels.
#include "DragEvents.h"
#include "LayoutTools.h"
#include "MapChanges.h"

#include "layoutdlgs/DragDrop.h"
#include "layoutdlgs/SetPercent.h"
#include "TessGridWnd.h"
#include "GXInit.h"
#include "GXRange.h"
#include "WindowPictures.h"
#include "helpers/DialogGrid.h"

#include "CommandHistory.h"
#include "CubeCellDrag.h"
#include "MainFrameMessages.h"
#include "Request.h"

#include "TsyIntApi.h"

#include "afxole.h"
#include "window/ClipboardData.h"
#include "window/CmdUI.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace layoutdrop {

using layouttools::LayoutTools;

// These go out as WM_COMMAND by number. The save is sent to the main frame, while undo, copy and
// paste are sent to the layout view under test, so the view has to be the right one.
constexpr UINT kFileSave = 32990;
constexpr UINT kEditUndo = 33043;
constexpr UINT kEditCopy = 57634;
constexpr UINT kEditPaste = 57637;
const long kStoreSection = 1011;  // the first store's section of the cereal model

// Fixture for the drop and clipboard tests. The sample database outlives a single test, so what
// one test saves is there for the next; for that reason the tests take counts before an action and
// compare them after it instead of expecting fixed totals. A new test that saves should do the
// same or remove its rows.
class LayoutDrops : public LayoutTools {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutdropping", "ADMIN pw 1 1 dsn u p"); }
    // The drag feedback of the process goes back to its start for the tests after.
    void TearDown() override
    {
        // These are static members of CLayout, shared by the views of the process. The rectangle
        // test reads m_tempwidth and m_tempheight directly, so sizes left by an earlier drag would
        // mix into a later test.
        CLayout::m_XScale = CLayout::m_YScale = 0;
        CLayout::m_OLDXScale = CLayout::m_OLDYScale = 1.0f;
        CLayout::m_tempwidth = CLayout::m_tempheight = 0;
        LayoutTools::TearDown();
    }

    // The desktop's data of the cells as a view's drag source offers them.
    static std::unique_ptr<QMimeData> DataOf(const std::vector<const CCubeCell*>& cells, std::uint32_t pid = ::getpid())
    {
        // What travels is the cells' keys and a process id, not pointers or cell contents. The
        // view that takes the drop has to find the cells again by these keys, which is what lets
        // the refusal test try a wrong process id or an id that is not held.
        std::vector<CubeCellKey> keys;
        for (const CCubeCell* pCell : cells)
            keys.push_back(CubeCellKeyOf(*pCell));
        const std::vector<unsigned char> bytes = EncodeCubeCellKeys(pid, keys);
        // A moveable block has no fixed address: it must be locked to be written and unlocked
        // before it is handed on. It is not freed here, because the data source that caches it
        // takes it over.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::copy(bytes.begin(), bytes.end(), static_cast<unsigned char*>(GlobalLock(block)));
        GlobalUnlock(block);
        COleDataSource source;
        source.CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat(CUBECELL_FORMAT_NAME)), block);
        // The data source ends with this function, but the returned data belongs to the caller and
        // stays usable. Several tests drop the same data twice.
        return std::unique_ptr<QMimeData>(source.CreateMimeData());
    }
    // The result tells whether the view takes the data at that point, so the refusal tests read
    // false from the same calls that the accepting tests read true from.
    static bool DragOver(CLayout& view, QMimeData& data, CPoint at) { return layoutdrag::DragOver(view, data, at); }
    static bool DropAt(CLayout& view, QMimeData& data, CPoint at) { return layoutdrag::DropAt(view, data, at); }
    static QWidget* Client(CLayout& view) { return layoutdrag::Client(view); }
    // Gives null without a document or a history as well as when there is nothing to undo. The
    // planogram tests rely on the last case to show that an assignment leaves no step behind.
    static CUserCommand* UndoCommand()
    {
        CCubeDoc* pDoc = CModelServices::GlobalDocument();
        return pDoc && pDoc->GetHistory() ? pDoc->GetHistory()->GetUndoCommand() : nullptr;
    }
    // A missing command becomes an empty name, so a comparison with "Drop" fails with a readable
    // message instead of going through a null pointer.
    static std::string CommandName(CUserCommand* pCommand)
    {
        return pCommand ? static_cast<LPCTSTR>(pCommand->GetName()) : "";
    }
    // Counts the products in the whole subtree, the given cell included, by calling itself for
    // each child. A null cell counts as 0, and so does a child that is not a CCubeCell, because
    // the cast then yields null. For a bin holding two products the result is 2.
    static int CountProducts(const CCubeCell* pCell)
    {
        int count = pCell && pCell->GetHierarchyLevel() == HL_PRODUCT ? 1 : 0;
        POSITION pos = nullptr;
        for (CRelative* p = pCell ? pCell->GetFirstChild(pos) : nullptr; p; p = pCell->GetNextChild(pos))
            count += CountProducts(dynamic_cast<const CCubeCell*>(p));
        return count;
    }
    static bool Enabled(CLayout& view, UINT id)
    {
        // The FALSE tells DoUpdate not to grey a command merely because no handler was found, so a
        // disabled state read here comes from the update handler that the view routes to.
        layouttools::CCheckRecorder state(id);
        state.DoUpdate(&view, FALSE);
        return state.m_bEnabled;
    }
    std::string Query(const std::string& sql) const { return s_sample->QueryValue(sql); }
    // Counts the product rows of all sections, so the number means something just as a difference
    // between two calls. std::stol throws on text without digits, but count(*) yields a number
    // even for an empty table.
    long ProductRows() const { return std::stol(Query("SELECT count(*) FROM tsydata.lv10loc")); }
};

}  // namespace layoutdrop

using namespace layoutdrop;

// Drops the same data twice with an undo between. The save at the end must add one row, not two:
// that shows both that the second drop is stored and that the undone one leaves nothing behind in
// the database.
TEST_F(LayoutDrops, AProductDraggedIntoAnotherWindowIsAddedThereAsOneUndoableDropThatSaves)
{
    CLayout* pSource = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pSource, nullptr);
    const auto products = ObjectsAt(*pSource, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    CLayout* pTarget = OpenGdi(kStoreSection);
    ASSERT_NE(pTarget, nullptr);
    // Were both the same view, the drop would be a move within one window and the counts below
    // would prove nothing about a transfer.
    ASSERT_NE(pTarget, pSource);
    const int before = CountProducts(pTarget->GetRootCell());
    const long rowsBefore = ProductRows();
    auto data = DataOf({products[0]->Cell()});
    const auto shelves = ObjectsAt(*pTarget, HL_SUBFIXTURE);
    ASSERT_FALSE(shelves.empty());
    // The point lies on a shelf of the target, so that the product has a place to go. It is kept
    // for the second drop, which must meet the same conditions as the first.
    const CPoint at = PointOf(*pTarget, shelves[0]);
    ASSERT_TRUE(DropAt(*pTarget, *data, at));
    EXPECT_EQ(CountProducts(pTarget->GetRootCell()), before + 1);
    EXPECT_EQ(CommandName(UndoCommand()), "Drop");

    pTarget->SendMessage(WM_COMMAND, kEditUndo);
    // Messages that the undo may have posted are handled before the tree is counted.
    testsupport::PumpMessages();
    EXPECT_EQ(CountProducts(pTarget->GetRootCell()), before);
    ASSERT_TRUE(DropAt(*pTarget, *data, at));
    m_pMain->SendMessage(WM_COMMAND, kFileSave);
    testsupport::PumpMessages();
    EXPECT_EQ(ProductRows(), rowsBefore + 1);
}

// A drag that leaves the window hands over the selection as its cells' keys in the drag
// format: the data the view's drag source offers names the three selected products, and
// dropped into another window it adds them there.
TEST_F(LayoutDrops, TheDragSourceOfASelectionHoldsItsCellsKeysAndDropsThemIntoAnotherWindow)
{
    CLayout* pSource = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pSource, nullptr);
    const auto products = ObjectsAt(*pSource, HL_PRODUCT);
    ASSERT_GE(products.size(), 3u);
    CSelectionManager& selection = pSource->GetSelectObjectList();
    // The selection is built directly rather than with clicks, so its type is set by hand as well.
    // The end of the test does the reverse with SELECTION_NONE once the list is cleared.
    selection.UnselectObjects(true);
    selection.m_SelectionType = SELECTION_CELLS;
    std::vector<CubeCellKey> expected;
    for (size_t i = 0; i < 3; ++i) {
        selection.SelectObject(products[i]);
        expected.push_back(CubeCellKeyOf(*products[i]->Cell()));
    }
    pSource->SetupDragDrop();
    ASSERT_NE(pSource->GetDragSource(), nullptr);
    // CreateMimeData hands out a new object, which the unique_ptr owns. It is still needed for the
    // drop below, independently of what happens to the view's source.
    std::unique_ptr<QMimeData> data(pSource->GetDragSource()->CreateMimeData());
    QByteArray bytes;
    ASSERT_TRUE(AfxGetFormatData(*data, RegisterClipboardFormat(CUBECELL_FORMAT_NAME), bytes));
    std::vector<CubeCellKey> keys;
    ASSERT_TRUE(DecodeCubeCellKeys(bytes.constData(), static_cast<std::size_t>(bytes.size()),
                                   static_cast<std::uint32_t>(::getpid()), keys));
    // Comparing the vectors checks the number and the order of the keys too: they must come in the
    // order in which the products were selected.
    EXPECT_EQ(keys, expected);

    CLayout* pTarget = OpenGdi(kStoreSection);
    ASSERT_NE(pTarget, nullptr);
    const int before = CountProducts(pTarget->GetRootCell());
    const auto shelves = ObjectsAt(*pTarget, HL_SUBFIXTURE);
    ASSERT_FALSE(shelves.empty());
    ASSERT_TRUE(DropAt(*pTarget, *data, PointOf(*pTarget, shelves[0])));
    EXPECT_EQ(CountProducts(pTarget->GetRootCell()), before + 3);
    EXPECT_EQ(CommandName(UndoCommand()), "Drop");

    // Nothing selected: no source.
    selection.UnselectObjects(true);
    selection.m_SelectionType = SELECTION_NONE;
    // The view still has the source of the three products from the first call. This second call
    // has to take it away, not merely refrain from making a new one, or a later drag would offer
    // cells that are no longer selected.
    pSource->SetupDragDrop();
    EXPECT_EQ(pSource->GetDragSource(), nullptr);
}

TEST_F(LayoutDrops, DataOfAnotherProcessOrOfCellsNoLongerHeldIsRefused)
{
    CLayout* pTarget = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pTarget, nullptr);
    const auto products = ObjectsAt(*pTarget, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    const int before = CountProducts(pTarget->GetRootCell());
    // The product itself is one the target holds; the process id is the one thing wrong with the
    // data. A refusal can therefore be put down to the id alone.
    auto foreign = DataOf({products[0]->Cell()}, ::getpid() + 1);
    EXPECT_FALSE(DropAt(*pTarget, *foreign, CPoint(100, 100)));
    // A drop effect of 0 is DROPEFFECT_NONE, which tells the drag's source that nothing was taken.
    EXPECT_EQ(pTarget->GetDropEffect(), 0u);
    // A key of a product the document never held.
    CubeCellKey stale = CubeCellKeyOf(*products[0]->Cell());
    // Only the id is changed, so the key keeps the form of a real product's key. Encoded below
    // with this process's own id, it can be refused for no other reason than that the cell is not
    // found.
    stale.id = 987654;
    const std::vector<unsigned char> bytes = EncodeCubeCellKeys(::getpid(), {stale});
    QMimeData gone;
    AfxSetFormatData(gone, RegisterClipboardFormat(CUBECELL_FORMAT_NAME),
                     QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    EXPECT_FALSE(DropAt(*pTarget, gone, CPoint(100, 100)));
    // One count covers both attempts: neither may have added a product, even in passing.
    EXPECT_EQ(CountProducts(pTarget->GetRootCell()), before);
}

TEST_F(LayoutDrops, ADragShowsTheRectangleOfItsCellsAndSixProductsAreOnePixelNarrower)
{
    CLayout* pTarget = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pTarget, nullptr);
    const auto products = ObjectsAt(*pTarget, HL_PRODUCT);
    ASSERT_GE(products.size(), 6u);
    // The absolute value keeps the widths positive whichever way the view's x axis runs.
    const double xs = std::fabs(pTarget->GetViewPort()->GetXScale());
    // The width one product adds to the drag rectangle: scaled to pixels, 1.25 added, then cut to
    // a whole number. Each product is cut before the sum is made, and the order matters: two
    // products of 20.5 pixels give 21 + 21 = 42, while cutting their sum of 43.5 would give 43.
    const auto term = [&](const VObject* pObject) {
        const MBoundingBox box = pObject->Cell()->GetPObject()->GetBoundingBox();
        return static_cast<int>(xs * (box.GetMax().x - box.GetMin().x) + 1.25);
    };
    std::vector<const CCubeCell*> cells;
    int terms = 0;
    for (size_t i = 0; i < 6; ++i) {
        cells.push_back(products[i]->Cell());
        terms += term(products[i]);
        // With i at 2 the list holds three cells and terms their three widths, so the unreduced
        // width can be checked halfway through the same loop that builds the set of six.
        if (i == 2) {
            auto three = DataOf(cells);
            ASSERT_TRUE(DragOver(*pTarget, *three, CPoint(50, 300)));
            EXPECT_EQ(CLayout::m_tempwidth, terms) << "three give no reduction";
        }
    }
    auto six = DataOf(cells);
    ASSERT_TRUE(DragOver(*pTarget, *six, CPoint(60, 320)));
    EXPECT_EQ(CLayout::m_tempwidth, terms - 1);
    // Ends the drag, so that its rectangle is not on the window when the picture for the later
    // comparison is taken.
    pTarget->OnDragLeave();

    // The narrowest one's rectangle, drawn where the cursor is: a black outline, white inside.
    const VObject* pNarrow = *std::min_element(products.begin(), products.end(),
                                               [&](const VObject* a, const VObject* b) { return term(a) < term(b); });
    auto one = DataOf({pNarrow->Cell()});
    const QImage before = Shot(*pTarget, "drop_before");
    const CPoint at(20, 300);
    ASSERT_TRUE(DragOver(*pTarget, *one, at));
    const int width = CLayout::m_tempwidth, height = CLayout::m_tempheight;
    // The height must exceed 2 so that a middle exists between the upper and lower outline, and
    // the next line keeps the right edge within the picture, because the pixels read below have to
    // lie inside the image.
    ASSERT_GT(height, 2);
    ASSERT_LT(at.x + width, before.width());
    testsupport::ProcessPendingEvents();
    const QImage shown = ScreenNow(*pTarget);
    shown.save(QDir::temp().filePath("planlayout_drop_rectangle.png"));
    // The cursor is at the lower left corner. With a width of 21 and a height of 40, the rectangle
    // covers x from 20 to 40 and y from 260 to 299: black is expected at (20, 260) and (40, 299),
    // white at (30, 280). The mask drops the alpha byte, so the colours alone are compared.
    EXPECT_EQ(shown.pixel(at.x, at.y - height) & 0xFFFFFF, 0u);
    EXPECT_EQ(shown.pixel(at.x + width - 1, at.y - 1) & 0xFFFFFF, 0u);
    EXPECT_EQ(shown.pixel(at.x + width / 2, at.y - height / 2) & 0xFFFFFF, 0xFFFFFFu);
    // Moving on puts back what was under it.
    QDragMoveEvent away(QPoint(at.x + width + 5, 20), Qt::CopyAction, one.get(), Qt::LeftButton, Qt::NoModifier);
    // The move is sent to the client widget, the one that receives the desktop's events. Its point
    // lies 5 pixels past the old rectangle's right side, so a rectangle drawn there cannot cover
    // the two pixels that are compared next.
    QApplication::sendEvent(Client(*pTarget), &away);
    testsupport::ProcessPendingEvents();
    const QImage after = ScreenNow(*pTarget);
    EXPECT_EQ(after.pixel(at.x + width / 2, at.y - height / 2), before.pixel(at.x + width / 2, at.y - height / 2));
    EXPECT_EQ(after.pixel(at.x, at.y - height), before.pixel(at.x, at.y - height));
}

TEST_F(LayoutDrops, CellsAreTakenByTheLevelRulesOfTheView)
{
    CLayout* pTarget = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pTarget, nullptr);
    // The expected results depend on this level: a view of a section takes products and fixtures,
    // but not another section.
    ASSERT_EQ(pTarget->GetRootLevel(), HL_SECTION);
    const auto fixtures = ObjectsAt(*pTarget, HL_FIXTURE);
    const auto products = ObjectsAt(*pTarget, HL_PRODUCT);
    ASSERT_FALSE(fixtures.empty());
    ASSERT_FALSE(products.empty());
    struct Case {
        const CCubeCell* cell;
        bool taken;
    } cases[] = {{products[0]->Cell(), true}, {fixtures[0]->Cell(), true}, {pTarget->GetRootCell(), false}};
    for (const Case& c : cases) {
        auto data = DataOf({c.cell});
        EXPECT_EQ(DragOver(*pTarget, *data, CPoint(100, 100)), c.taken) << c.cell->GetHierarchyLevel();
        // Each accepted or refused drag is closed before the next begins, so that no state of the
        // previous case decides the following one.
        pTarget->OnDragLeave();
    }
    // The product was taken a moment ago by the same view at the same point, so the flag alone
    // makes the difference. It is cleared again after the check.
    pTarget->m_bReadOnlyPlanogram = 1;
    auto data = DataOf({products[0]->Cell()});
    EXPECT_FALSE(DragOver(*pTarget, *data, CPoint(100, 100)));
    pTarget->m_bReadOnlyPlanogram = 0;
}

TEST_F(LayoutDrops, CopyInOneWindowAndPasteInAnotherAddsTheProductAtTheClick)
{
    CLayout* pSource = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pSource, nullptr);
    const auto products = ObjectsAt(*pSource, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    Click(*pSource, PointOf(*pSource, products[0]));
    ASSERT_EQ(Selection(*pSource).size(), 1u);
    EXPECT_TRUE(Enabled(*pSource, kEditCopy));
    pSource->SendMessage(WM_COMMAND, kEditCopy);

    CLayout* pTarget = OpenGdi(kStoreSection);
    ASSERT_NE(pTarget, nullptr);
    EXPECT_TRUE(Enabled(*pTarget, kEditPaste));
    const int before = CountProducts(pTarget->GetRootCell());
    // The paste command adds nothing yet. It puts the view's tool into the pasting state, and the
    // click that follows supplies the place, which is why the count is compared after the click
    // and not after this line.
    pTarget->SendMessage(WM_COMMAND, kEditPaste);
    ASSERT_TRUE(pTarget->m_pToolState->IsState(TOOL_PASTING));
    const auto shelves = ObjectsAt(*pTarget, HL_SUBFIXTURE);
    ASSERT_FALSE(shelves.empty());
    Click(*pTarget, PointOf(*pTarget, shelves[0]));
    EXPECT_EQ(CountProducts(pTarget->GetRootCell()), before + 1);
    // A paste goes into the history under the same name as a drop, so the undo list does not tell
    // the two apart.
    EXPECT_EQ(CommandName(UndoCommand()), "Drop");
    // One click uses up the paste: the tool is back to selecting, and a further click selects
    // instead of adding another copy.
    EXPECT_TRUE(pTarget->m_pToolState->IsState(TOOL_SELECTING));

    // A read-only view takes no paste; nor does the clipboard without cells.
    pTarget->m_bReadOnlyLevel = 1;
    EXPECT_FALSE(Enabled(*pTarget, kEditPaste));
    pTarget->m_bReadOnlyLevel = 0;
    // The clipboard can be emptied only while it is open and has to be closed again for others to
    // use it. The read-only flag was cleared just before, so the disabled command afterwards is
    // due to the empty clipboard.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(Enabled(*pTarget, kEditPaste));
}

// A shelf copied in one window and pasted in another comes out as the shelf it copies: as
// wide, high and deep, so that it shows in the views and a side view measures it.
TEST_F(LayoutDrops, APastedShelfIsAsLargeAsTheShelfItCopies)
{
    CLayout* pSource = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pSource, nullptr);
    const auto shelves = ObjectsAt(*pSource, HL_SUBFIXTURE);
    ASSERT_FALSE(shelves.empty());
    const CCubeCell* pShelf = shelves.front()->Cell();
    // A click on the shelf could land on a product standing on it; selecting the object itself
    // leaves no doubt about which cell is copied.
    pSource->GetSelectObjectList().UnselectObjects(false);
    pSource->GetSelectObjectList().SelectObject(shelves.front());
    pSource->GetSelectObjectList().m_SelectionType = SELECTION_CELLS;
    ASSERT_TRUE(Enabled(*pSource, kEditCopy));
    pSource->SendMessage(WM_COMMAND, kEditCopy);

    CLayout* pTarget = OpenGdi(kStoreSection);
    ASSERT_NE(pTarget, nullptr);
    // The shelves present before the paste. The copy is found afterwards as the object that is not
    // in this list, since the new cell's id is not known beforehand.
    std::vector<const VObject*> before = ObjectsAt(*pTarget, HL_SUBFIXTURE);
    ASSERT_TRUE(Enabled(*pTarget, kEditPaste));
    pTarget->SendMessage(WM_COMMAND, kEditPaste);
    ASSERT_TRUE(pTarget->m_pToolState->IsState(TOOL_PASTING));
    const auto fixtures = ObjectsAt(*pTarget, HL_FIXTURE);
    ASSERT_FALSE(fixtures.empty());
    Click(*pTarget, PointOf(*pTarget, before.front()));
    const CCubeCell* pCopy = nullptr;
    for (const VObject* pObject : ObjectsAt(*pTarget, HL_SUBFIXTURE))
        if (std::find(before.begin(), before.end(), pObject) == before.end())
            pCopy = pObject->Cell();
    ASSERT_NE(pCopy, nullptr) << "the paste added a shelf";
    // The application's field numbers are first turned into the map's field ids for a shelf's
    // location record. Copy and original are then read with the same id, and the small tolerance
    // allows for rounding of the stored doubles.
    for (int app : {17, 18, 19, 25}) {
        const WORD field = CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_SUBFIXTURE, ENTITY_LOCATION);
        EXPECT_NEAR(pCopy->GetDoubleValue(field), pShelf->GetDoubleValue(field), 1e-6) << "field " << app;
    }
    // Equal values alone would also be found if both shelves had no size at all; this makes sure
    // that a real size was copied.
    EXPECT_GT(pCopy->GetDoubleValue(CFieldIdConv::AppField2MapField(17, HL_SUBFIXTURE, ENTITY_LOCATION)), 0.1);
}

// Built on the tools that change cells of an open map, because the refusal needs a drawing product
// among the selected ones. It has an application name of its own, apart from that of the drop
// tests.
class LayoutCopyRefusals : public layouttools::MapChangingTools {
protected:
    const char* AppName() const override { return "oxel_layoutcopyrefusals"; }
};

TEST_F(LayoutCopyRefusals, CopyRefusesASelectionHoldingADrawingObjectAnywhere)
{
    std::vector<const VObject*> products;
    CLayout* pView = OpenWithADrawingProductSelected(products);
    ASSERT_NE(pView, nullptr);
    // The clipboard starts out empty, so that the missing cell format at the end shows that this
    // copy wrote nothing. Cells left by an earlier test would otherwise be found there.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    {
        // The script answers the message while SendMessage is still running, so it has to exist
        // before the command is sent. Exactly one box may appear, for the selection as a whole and
        // not for each of its products.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("This is a Planmoor Plus object, you can not copy it", IDOK);
        pView->SendMessage(WM_COMMAND, kEditCopy);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    // The refusal also clears the selection, so a second copy would not start again from the same
    // cells.
    EXPECT_TRUE(Selection(*pView).empty());
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat(CUBECELL_FORMAT_NAME)));
    SetNumber(products[1]->Cell(), 90, 0);
}

namespace layoutdrop {

namespace {

// Like CountProducts, but for a level of choice. Despite the name it looks at the whole subtree
// and includes the given cell: asked for fixtures on a fixture that has none below it, it gives 1.
// Null gives 0.
int ChildrenAt(const CCubeCell* pCell, HL_TYPE level)
{
    int count = pCell && pCell->GetHierarchyLevel() == level ? 1 : 0;
    POSITION pos = nullptr;
    for (CRelative* p = pCell ? pCell->GetFirstChild(pos) : nullptr; p; p = pCell->GetNextChild(pos))
        count += ChildrenAt(dynamic_cast<const CCubeCell*>(p), level);
    return count;
}

// Collects the fixtures of a subtree, each parent before what lies below it. The null check serves
// the recursion as well, because a child that is not a CCubeCell arrives here as null and
// contributes an empty list.
std::vector<const CCubeCell*> FixturesOf(const CCubeCell* pCell)
{
    std::vector<const CCubeCell*> fixtures;
    if (!pCell)
        return fixtures;
    if (pCell->GetHierarchyLevel() == HL_FIXTURE)
        fixtures.push_back(pCell);
    POSITION pos = nullptr;
    for (CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos)) {
        const auto more = FixturesOf(dynamic_cast<const CCubeCell*>(p));
        fixtures.insert(fixtures.end(), more.begin(), more.end());
    }
    return fixtures;
}

}  // namespace

// The cases fix the limit at 20 characters. With the four digits of 1234, 16 characters make
// exactly 20 and the id is appended; 17 would make 21, so the last four characters give way to the
// id, leaving 13 + 4 = 17. A replaced id thus keeps the length of the old one.
TEST(CopiedUserIds, TheNewIdIsAppendedWhileBothFitElseItReplacesTheEnd)
{
    struct Case {
        const char* userId;
        long id;
        const char* expected;
    } cases[] = {
        {"ABCDEFGHIJ", 1234, "ABCDEFGHIJ1234"},
        {"ABCDEFGHIJKLMNOPQRS", 1234, "ABCDEFGHIJKLMNO1234"},
        {"ABCDEFGHIJKLMNOP", 1234, "ABCDEFGHIJKLMNOP1234"},
        {"ABCDEFGHIJKLMNOPQ", 1234, "ABCDEFGHIJKLM1234"},
        {"", 77, "77"},
    };
    for (const Case& c : cases) {
        const CString result = CLayout::CopiedUserId(c.userId, c.id);
        EXPECT_STREQ(result.GetString(), c.expected) << c.userId;
    }
    // The two branches by length: appending gives 10 + 4 = 14, replacing leaves the 19 it started
    // with.
    EXPECT_EQ(CLayout::CopiedUserId("ABCDEFGHIJ", 1234).GetLength(), 14);
    EXPECT_EQ(CLayout::CopiedUserId("ABCDEFGHIJKLMNOPQRS", 1234).GetLength(), 19);
}

TEST_F(LayoutDrops, ADroppedFixtureBringsItsShelvesAndOneUndoTakesAllBack)
{
    CLayout* pSource = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pSource, nullptr);
    const auto fixtures = FixturesOf(pSource->GetRootCell());
    ASSERT_FALSE(fixtures.empty());
    const CCubeCell* pFixture = fixtures.front();
    const int shelves = ChildrenAt(pFixture, HL_SUBFIXTURE);
    ASSERT_GT(shelves, 0);
    // The fixture must hold products, or the unchanged product count further down would prove
    // nothing about leaving them out.
    ASSERT_GT(ChildrenAt(pFixture, HL_PRODUCT), 0);
    // A precondition on the option: with it on, the products would come along and the expected
    // counts would differ.
    ASSERT_FALSE(CAppOptions::CopyProductsOn());
    CLayout* pTarget = OpenGdi(kStoreSection);
    ASSERT_NE(pTarget, nullptr);
    const CCubeCell* pRoot = pTarget->GetRootCell();
    const int fixturesBefore = ChildrenAt(pRoot, HL_FIXTURE);
    const int shelvesBefore = ChildrenAt(pRoot, HL_SUBFIXTURE);
    const int productsBefore = ChildrenAt(pRoot, HL_PRODUCT);
    auto data = DataOf({pFixture});
    ASSERT_TRUE(DropAt(*pTarget, *data, CPoint(60, 200)));
    EXPECT_EQ(ChildrenAt(pRoot, HL_FIXTURE), fixturesBefore + 1);
    EXPECT_EQ(ChildrenAt(pRoot, HL_SUBFIXTURE), shelvesBefore + shelves) << "the fixture's shelves come with it";
    EXPECT_EQ(ChildrenAt(pRoot, HL_PRODUCT), productsBefore) << "products only with Copy Products";
    EXPECT_EQ(CommandName(UndoCommand()), "Drop");
    // Read after the drop but before the save. So far the drop has changed the model and not the
    // table, so the save must account for the full number of the fixture's shelves.
    const long shelfRows = std::stol(Query("SELECT count(*) FROM tsydata.lv9loc"));
    m_pMain->SendMessage(WM_COMMAND, kFileSave);
    testsupport::PumpMessages();
    EXPECT_EQ(std::stol(Query("SELECT count(*) FROM tsydata.lv9loc")), shelfRows + shelves);

    // The second drop comes after a save, and one undo has to take back that drop alone. With
    // three shelves on the fixture the target gains 3, then 6, and is back at 3 after the undo,
    // the first copy staying in place.
    ASSERT_TRUE(DropAt(*pTarget, *data, CPoint(60, 200)));
    ASSERT_EQ(ChildrenAt(pRoot, HL_SUBFIXTURE), shelvesBefore + 2 * shelves);
    pTarget->SendMessage(WM_COMMAND, kEditUndo);
    testsupport::PumpMessages();
    EXPECT_EQ(ChildrenAt(pRoot, HL_FIXTURE), fixturesBefore + 1);
    EXPECT_EQ(ChildrenAt(pRoot, HL_SUBFIXTURE), shelvesBefore + shelves);
}

TEST_F(LayoutDrops, ASectionsPlanogramHistoryIsCopiedToTheNewSectionUnderNewKeys)
{
    CLayout* pView = OpenGdi(kStoreSection);
    ASSERT_NE(pView, nullptr);
    const std::string source = std::to_string(kStoreSection);
    const long rows = std::stol(Query("SELECT count(*) FROM tsydata.pogmaster WHERE live_lv7loc_id = " + source));
    ASSERT_GT(rows, 0);
    // Picks the lowest section that has no planogram history, so that the rows found under it
    // later come from the copy. The inner IS NOT NULL is needed: in SQL a single null in the list
    // would keep NOT IN from being true, and no section would be found.
    const std::string target = Query("SELECT min(lv7loc_id) FROM tsydata.lv7loc WHERE lv7loc_id NOT IN"
                                     " (SELECT live_lv7loc_id FROM tsydata.pogmaster WHERE live_lv7loc_id IS NOT NULL)");
    ASSERT_FALSE(target.empty());
    const std::string store = Query("SELECT min(lv4loc_id) FROM tsydata.lv4loc");
    pView->DuplicateInPogMaster(kStoreSection, std::stol(target), std::stol(store), 1);
    // First the number of rows. The join that follows then pairs them with the source's rows field
    // by field, using IS NOT DISTINCT FROM for the planned start so that a null in both counts as
    // equal, which a plain = would not.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster WHERE live_lv7loc_id = " + target), std::to_string(rows));
    // Planogram, code, version and dates as the source's; the store given, no movement, new keys.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster n JOIN tsydata.pogmaster o ON o.pog_model_id = n.pog_model_id"
                    " AND o.pog_userid = n.pog_userid AND o.lv7_version_id = n.lv7_version_id"
                    " AND o.pog_planned_start IS NOT DISTINCT FROM n.pog_planned_start"
                    " AND o.approval_status = n.approval_status AND o.pog_master_id <> n.pog_master_id"
                    " WHERE o.live_lv7loc_id = " + source + " AND n.live_lv7loc_id = " + target +
                    " AND n.pog_lv4loc_id = " + store + " AND n.pog_mvmt_applied = 0"),
              std::to_string(rows));
    // The copy is written straight to the table and is not taken back by an undo, so its rows are
    // deleted here and the section has no history again.
    s_sample->Execute("DELETE FROM tsydata.pogmaster WHERE live_lv7loc_id = " + target);
}

}  // namespace layoutdrop

namespace layoutdrop {

// Drops of whole planograms on the sections of a store view. An assignment shows up as a row in
// pogmaster without a save, so these tests count rows there rather than cells in the model.
class LayoutPlanogramDrops : public LayoutDrops {
protected:
    // Without layers: a section of another layer than the active one is no target then.
    void SetUp() override
    {
        // The layering option belongs to the process, so its value is kept before it is changed.
        // The change comes before the application is opened, so that the views are made with
        // layering off.
        m_layering = CAppOptions::LayeringOn();
        CAppOptions::SetLayering(FALSE);
        OpenApp(*s_sample, "oxel_layoutpogdrops", "ADMIN pw 1 1 dsn u p");
    }
    void TearDown() override
    {
        // The application is torn down first and the option put back after it, the reverse of the
        // order in SetUp.
        LayoutDrops::TearDown();
        CAppOptions::SetLayering(m_layering);
    }
    BOOL m_layering = FALSE;

    // The section's window rectangle with its descendants'.
    static CRect WindowRectOf(CLayout& view, const CCubeCell& cell)
    {
        CRect rect;
        view.WorldToWindow(view.GetViewPort()->GetHierarchicalBoundingRect(cell), rect, 0);
        // World heights grow upwards and window coordinates downwards, so the converted rectangle
        // can come out with its edges swapped. Normalized, its width is positive and the tests can
        // use it for their drop points.
        rect.NormalizeRect();
        return rect;
    }
    // Searches what the view shows, comparing the id in field 1, and gives null if the section is
    // not among it. The callers assert the result before they use it.
    static const CCubeCell* SectionOf(CLayout& view, long id)
    {
        for (const VObject* pObject : ObjectsAt(view, HL_SECTION))
            if (pObject->Cell()->GetLongValue(1) == id)
                return pObject->Cell();
        return nullptr;
    }
    // One section can have several rows for the same planogram, since each assignment adds one.
    // The callers therefore compare with the number they read before the drop.
    long Assignments(long planogram, long section) const
    {
        return std::stol(Query("SELECT count(*) FROM tsydata.pogmaster WHERE pog_model_id = " + std::to_string(planogram) +
                               " AND live_lv7loc_id = " + std::to_string(section)));
    }
    // Drops the planogram at the point; beside the sections, the copy choice of its new
    // section is answered with physical space only.
    bool DropPlanogram(CLayout& view, const CCubeCell* pPlanogram, CPoint at, bool asksChoice = false)
    {
        auto data = DataOf({pPlanogram});
        if (!asksChoice)
            return DropAt(view, *data, at);
        // The dialog opens inside DropAt, which does not return until it is closed, so its answer
        // has to be arranged first and the script must live until the drop is over.
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(DragDrop::IDD, [&](CDialog& d) {
            // Selects button 528 and clears the rest of the group up to 530, whatever choice the
            // dialog opened with.
            d.CheckRadioButton(528, 530, 528);
            testsupport::ClickButton(d, IDOK);
        });
        return DropAt(view, *data, at);
    }
    // Writes a date into a store cell of the open model. A null pointer stores a null value rather
    // than leaving the field alone, so each case of a table can wipe the date set by the one
    // before.
    static void SetDate(CCubeCell* pCell, int app, const CTime* pDate)
    {
        CDV value(DV_DATE);
        if (pDate)
            value.SetDate(*pDate);
        else
            value.SetNull();
        pCell->SetValue(CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_STORE, ENTITY_LOCATION), &value);
    }
};

TEST_F(LayoutPlanogramDrops, APlanogramOnASectionIsAssignedThereAndOnItsOuterTenthBecomesANewSection)
{
    CLayout* pSource = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pSource, nullptr);
    const CCubeCell* pPlanogram = pSource->GetRootCell();
    ASSERT_STREQ(pPlanogram->GetStringValue(903).GetString(), "M");
    CLayout* pStore = OpenFromCatalogue(5, "S001-A1", IDYES);
    ASSERT_NE(pStore, nullptr);
    ASSERT_EQ(pStore->GetCurrentLevel(), HL_SECTION);
    // Kept for two comparisons: the number of sections after the assignment, and which section is
    // new after the second drop.
    const auto sections = ObjectsAt(*pStore, HL_SECTION);
    ASSERT_FALSE(sections.empty());
    // The aisle's own section (the suite's earlier drops may have saved others beside it).
    const CCubeCell* pSection = SectionOf(*pStore, kStoreSection);
    ASSERT_NE(pSection, nullptr);
    const long sectionId = pSection->GetLongValue(1);
    const long before = Assignments(layouttest::kCereal, sectionId);
    const CRect rect = WindowRectOf(*pStore, *pSection);
    // The second drop goes a twentieth of the width inside the edge. Beyond 20 pixels this is at
    // least one whole pixel, so the point is really within the section and still in its outer
    // tenth.
    ASSERT_GT(rect.Width(), 20);

    ASSERT_TRUE(DropPlanogram(*pStore, pPlanogram, rect.CenterPoint()));
    EXPECT_EQ(Assignments(layouttest::kCereal, sectionId), before + 1);
    EXPECT_EQ(ObjectsAt(*pStore, HL_SECTION).size(), sections.size()) << "no section added";
    EXPECT_EQ(UndoCommand(), nullptr) << "an assignment leaves no undo step";
    // The row with the highest key is the one just added. Its store must be the one the section
    // itself names in field 7, since the dragged planogram belongs to no position in this store.
    EXPECT_EQ(Query("SELECT pog_lv4loc_id FROM tsydata.pogmaster WHERE pog_model_id = 90001 AND live_lv7loc_id = " +
                    std::to_string(sectionId) + " ORDER BY pog_master_id DESC LIMIT 1"),
              std::to_string(pSection->GetLongValue(7)));

    // Inside the outer tenth the section is missed: the planogram becomes a new section, saved
    // at once with its master row.
    const CPoint edge(rect.left + std::max(1, rect.Width() / 20), rect.CenterPoint().y);
    // For a section from x = 100 with a width of 200, the point is at 110, halfway into the outer
    // tenth that ends at 120. This drop asks how to copy, hence the last argument; without the
    // scripted answer the dialog would stay open.
    ASSERT_TRUE(DropPlanogram(*pStore, pPlanogram, edge, true));
    EXPECT_EQ(Assignments(layouttest::kCereal, sectionId), before + 1);
    const auto now = ObjectsAt(*pStore, HL_SECTION);
    ASSERT_EQ(now.size(), sections.size() + 1);
    const CCubeCell* pNew = nullptr;
    // The new section is the one whose cell none of the earlier objects had. Cells are compared
    // rather than view objects, which are just the view's representation of them.
    for (const VObject* pObject : now)
        if (std::none_of(sections.begin(), sections.end(), [&](const VObject* p) { return p->Cell() == pObject->Cell(); }))
            pNew = pObject->Cell();
    ASSERT_NE(pNew, nullptr);
    const long newId = pNew->GetLongValue(1);
    // No save command was sent in this test, so the row can only have been written by the drop
    // itself.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7loc WHERE lv7loc_id = " + std::to_string(newId)), "1");
    EXPECT_EQ(Assignments(layouttest::kCereal, newId), 1);
    EXPECT_EQ(UndoCommand(), nullptr);
}

TEST_F(LayoutPlanogramDrops, AClosedStoreRefusesPlanogramsByItsCloseAndPlannedDates)
{
    CLayout* pSource = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pSource, nullptr);
    const CCubeCell* pPlanogram = pSource->GetRootCell();
    CLayout* pView = OpenFromCatalogue(5, "S001-A1", IDYES);
    ASSERT_NE(pView, nullptr);
    auto* pStore = const_cast<CCubeCell*>(pView->GetRootCell());
    // A higher level number lies deeper in the tree, so this climbs from the view's root towards
    // the store and stops there. If a parent is missing or is not a CCubeCell, the loop ends with
    // null, which the next assertion catches.
    while (pStore && pStore->GetHierarchyLevel() > HL_STORE)
        pStore = dynamic_cast<CCubeCell*>(pStore->GetParent());
    ASSERT_NE(pStore, nullptr);
    const CCubeCell* pSection = SectionOf(*pView, kStoreSection);
    ASSERT_NE(pSection, nullptr);
    const long sectionId = pSection->GetLongValue(1);
    const CTime now = CTime::GetCurrentTime();
    // Whole days on either side of now, so that neither the hour of the run nor its duration can
    // move a date across the limit.
    const CTime past = now - CTimeSpan(10, 0, 0, 0), future = now + CTimeSpan(10, 0, 0, 0),
                later = now + CTimeSpan(20, 0, 0, 0);
    // A null pointer means that the date is not set. The cases fix two grounds for refusal: a
    // close that has passed, and a planned start after the close. A close in 10 days with a start
    // in 20 is refused, while a close in 20 with a start in 10 is accepted.
    struct Case {
        const char* what;
        const CTime* close;
        const CTime* planned;
        bool refused;
    } cases[] = {
        {"closed ten days ago", &past, nullptr, true},
        {"closing in ten days", &future, nullptr, false},
        {"planned start after the close", &future, &later, true},
        {"planned start before the close", &later, &future, false},
    };
    for (const Case& c : cases) {
        // Both dates are written for each case, the absent one as null, so no case inherits a date
        // from the one before.
        SetDate(pStore, 84, c.close);
        SetDate(pStore, 897, c.planned);
        testsupport::PumpMessages();
        // Where the section is now: the view may have been drawn anew.
        const CPoint at = WindowRectOf(*pView, *pSection).CenterPoint();
        // Read anew for each case, because the accepted ones add a row of their own.
        const long before = Assignments(layouttest::kCereal, sectionId);
        {
            testsupport::MessageBoxScript boxes;
            // The message is expected for the refused cases alone; in the accepted ones the script
            // has no answer prepared, because no box should come.
            if (c.refused)
                boxes.Expect("Cannot assign planogram to a closed store.", IDOK);
            EXPECT_EQ(DropPlanogram(*pView, pPlanogram, at), !c.refused) << c.what;
        }
        EXPECT_EQ(Assignments(layouttest::kCereal, sectionId), before + (c.refused ? 0 : 1)) << c.what;
    }
    // Both dates are emptied in the model before the next part, so that the close date written to
    // the table there is the sole reason for a refusal.
    SetDate(pStore, 84, nullptr);
    SetDate(pStore, 897, nullptr);

    // The store's close date stored but not among what the open views hold: it is read for the
    // check all the same.
    const std::string store = std::to_string(pStore->GetLongValue(1));
    s_sample->Execute("UPDATE tsydata.lv4loc SET close_date = CURRENT_DATE - 3 WHERE lv4loc_id = " + store);
    {
        const CPoint at = WindowRectOf(*pView, *pSection).CenterPoint();
        const long before = Assignments(layouttest::kCereal, sectionId);
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Cannot assign planogram to a closed store.", IDOK);
        EXPECT_FALSE(DropPlanogram(*pView, pPlanogram, at));
        EXPECT_EQ(Assignments(layouttest::kCereal, sectionId), before);
    }
    // The sample is shared, and a store left closed would refuse the planograms of the tests that
    // run later.
    s_sample->Execute("UPDATE tsydata.lv4loc SET close_date = NULL WHERE lv4loc_id = " + store);

    // A store version takes no planograms.
    auto* pRoot = const_cast<CCubeCell*>(pView->GetRootCell());
    const WORD versionField = CFieldIdConv::AppField2MapField(4, pRoot->GetHierarchyLevel(), ENTITY_LOCATION);
    // The field id depends on the root's level. A 0 would mean that this level has no such field,
    // and the value below would then be written to the wrong place.
    ASSERT_NE(versionField, 0);
    CDV kept(DV_LONG), version(DV_LONG);
    kept.SetNum(pRoot->GetLongValue(4));
    version.SetNum(-2L);
    pRoot->SetValue(versionField, &version);
    const long before = Assignments(layouttest::kCereal, sectionId);
    const CPoint at = WindowRectOf(*pView, *pSection).CenterPoint();
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Planograms cannot be assigned to store versions.", IDOK);
        EXPECT_FALSE(DropPlanogram(*pView, pPlanogram, at));
    }
    EXPECT_EQ(Assignments(layouttest::kCereal, sectionId), before);
    // The root gets its own value back, so the store is treated as an ordinary one again.
    pRoot->SetValue(versionField, &kept);
}

}  // namespace layoutdrop

namespace layoutdrop {

TEST_F(LayoutDrops, ACustomDropChangesNothingAndHandsTheExitTheFixtureTheSectionAndTheCell)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps two runs at the same time from reading each other's record.
    const fs::path dir = fs::temp_directory_path() / ("layoutdrop-exit-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path record = dir / "record.txt";
    // The name contains a space on purpose for the check: the exit must be started with the path
    // taken as one piece.
    const fs::path program = dir / "drop exit.sh";
    // The script writes one argument per line to a .part file and then renames it. The rename
    // makes the record appear in one step, so the wait below, which looks for the file's
    // existence, cannot read a half-written text.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" << record.string()
                           << ".part\"\nmv \"" << record.string() << ".part\" \"" << record.string() << "\"\n";
    ::chmod(program.c_str(), 0755);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, CTsyIntApi::kUserExitsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              ERROR_SUCCESS);
    const std::string path = program.string();
    // The size of a REG_SZ value includes the terminating null character, hence the added 1.
    RegSetValueEx(key, "DropUserExit", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                  static_cast<DWORD>(path.size() + 1));
    RegCloseKey(key);

    CLayout* pSource = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pSource, nullptr);
    const CCubeCell* pProduct = ObjectsAt(*pSource, HL_PRODUCT).front()->Cell();
    CLayout* pTarget = OpenGdi(kStoreSection);
    ASSERT_NE(pTarget, nullptr);
    // A shelf that is what the window shows at its point (the suite's earlier drops saved
    // fixtures that may cover others).
    const VObject* pShelf = nullptr;
    CPoint at;
    for (const VObject* pObject : ObjectsAt(*pTarget, HL_SUBFIXTURE)) {
        // VisiblePoint proposes a point, and the view's back reference tells which object is on
        // top there. Both must agree, or the drop would reach another object and hand over another
        // fixture's id.
        if (VisiblePoint(*pTarget, pObject, at) && pTarget->GetViewPort()->GetBackReference(at) == pObject) {
            pShelf = pObject;
            break;
        }
    }
    ASSERT_NE(pShelf, nullptr);
    // The exit is told the fixture, not the shelf under the cursor, so the expected id is that of
    // the shelf's parent.
    const auto* pFixture = dynamic_cast<const CCubeCell*>(pShelf->Cell()->GetParent());
    ASSERT_NE(pFixture, nullptr);
    const int before = CountProducts(pTarget->GetRootCell());
    // The last argument turns the custom drop on for this window, and the same message with 0
    // turns it off after the drop.
    pTarget->SendMessage(WM_LAYOUT_CUSTOMDROPFLAG, 0, 1);
    auto data = DataOf({pProduct});
    EXPECT_TRUE(DragOver(*pTarget, *data, at));
    EXPECT_EQ(pTarget->GetDropEffect(), static_cast<DWORD>(DROPEFFECT_COPY));
    DropAt(*pTarget, *data, at);
    pTarget->SendMessage(WM_LAYOUT_CUSTOMDROPFLAG, 0, 0);
    // The program runs on its own, so its record may come after DropAt has returned. The loop
    // waits up to 500 times 10 milliseconds, five seconds in all, and a missing record then shows
    // as a failed comparison.
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::stringstream text;
    text << std::ifstream(record).rdbuf();
    // The exit's name comes first, then the ids of the fixture, the section and the dropped
    // product, with the two constant values in between and at the end. The order is part of what
    // an exit program relies on.
    EXPECT_EQ(text.str(), "DropUserExit\n" + std::to_string(pFixture->GetLongValue(1)) + "\n8\n" +
                              std::to_string(kStoreSection) + "\n" + std::to_string(pProduct->GetLongValue(1)) + "\n0\n");
    EXPECT_EQ(CountProducts(pTarget->GetRootCell()), before) << "the model is left alone";
    // The key was closed after the value was written, so it is opened again. Without the deletion
    // later drops would still find a program registered whose directory is removed next.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, CTsyIntApi::kUserExitsKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegDeleteValue(key, "DropUserExit");
        RegCloseKey(key);
    }
    fs::remove_all(dir);
}

}  // namespace layoutdrop

namespace layoutdrop {

TEST_F(LayoutDrops, PasteIsEnabledByTheLevelsTheViewTakes)
{
    CLayout* pPlanogram = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pPlanogram, nullptr);
    const CCubeCell* pFixture = FixturesOf(pPlanogram->GetRootCell()).front();
    const CCubeCell* pProduct = ObjectsAt(*pPlanogram, HL_PRODUCT).front()->Cell();
    CLayout* pSection = OpenGdi(kStoreSection);
    ASSERT_NE(pSection, nullptr);
    CLayout* pAisle = OpenFromCatalogue(5, "S001-A1", IDYES);
    ASSERT_NE(pAisle, nullptr);
    ASSERT_EQ(pAisle->GetCurrentLevel(), HL_SECTION);
    const CCubeCell* pStoreSection = ObjectsAt(*pAisle, HL_SECTION).front()->Cell();
    // The views take by level: the section view accepts products and fixtures, while the store
    // view that shows sections accepts a section and nothing below it.
    struct Case {
        const char* what;
        const CCubeCell* cell;
        CLayout* view;
        bool enabled;
    } cases[] = {
        {"a product in a section view", pProduct, pSection, true},
        {"a fixture in a section view showing products", pFixture, pSection, true},
        {"a section in a store view of sections", pStoreSection, pAisle, true},
        {"a fixture in a store view of sections", pFixture, pAisle, false},
        {"a product in a store view of sections", pProduct, pAisle, false},
    };
    for (const Case& c : cases) {
        // Each case puts its own cell on the clipboard, replacing that of the case before. The
        // command's state is then read without pasting, so the three views stay unchanged
        // throughout the loop.
        COleDataSource source;
        CacheCubeCellKeys(&source, {CubeCellKeyOf(*c.cell)});
        source.SetClipboard();
        EXPECT_EQ(Enabled(*c.view, kEditPaste), c.enabled) << c.what;
    }
}

}  // namespace layoutdrop

// "Cotton Socks 3 Pack Black" dragged from the Database Catalog onto the sock bins with their
// first bin selected: the Set Percentage dialog offers that bin's rows with the new product's,
// each taking half of the automatic bin, and its OK places the product there, kept by the save.
TEST_F(LayoutDrops, ASoftlinesProductFromTheCatalogueIsPlacedThroughSetPercentage)
{
    const long bin = 9000601;
    // The grid library has to be initialized and the grid's window class registered before a
    // window with a grid is created; here both the catalogue and the dialog have one.
    GXInit();
    CTessGridWnd::RegisterClass();
    CLayout* pView = OpenGdi(90006);
    ASSERT_NE(pView, nullptr);
    const VObject* pBin = nullptr;
    for (const VObject* pObject : ObjectsAt(*pView, HL_SUBFIXTURE))
        if (pObject->Cell()->GetLongValue(1) == bin)
            pBin = pObject;
    ASSERT_NE(pBin, nullptr);
    const CPoint at = WindowRectOf(*pView, pBin).CenterPoint();
    // The selection decides which bin's rows the dialog offers, so the bin is selected before the
    // drop and not merely hit by it.
    pView->GetSelectObjectList().SelectObject(pBin);

    m_app->m_bSilentMode = 1;
    // The catalogue commands follow the levels, one number each: level 1 is kDbListFirst itself,
    // and a level n is n - 1 further on.
    m_pMain->SendMessage(WM_COMMAND, CMainFrame::kDbListFirst + HL_PRODUCT - 1);
    m_app->m_bSilentMode = 0;
    CMDIChildWnd* pChild = m_pMain->MDIGetActive();
    auto* pGrid = pChild ? dynamic_cast<CDbCatGridView*>(pChild->GetActiveView()) : nullptr;
    ASSERT_NE(pGrid, nullptr);
    const CCubeCell* pSocks = nullptr;
    // Rows and columns count from 1, as 0 is the grid's header. Both loops stop once a record is
    // found, so the first row with this text supplies the dragged cell.
    for (ROWCOL r = 1; r <= pGrid->GetRowCount() && !pSocks; ++r)
        for (ROWCOL c = 1; c <= pGrid->GetColCount() && !pSocks; ++c)
            if (pGrid->GetValueRowCol(r, c) == "Cotton Socks 3 Pack Black")
                pSocks = pGrid->DragRecord(r);
    ASSERT_NE(pSocks, nullptr);
    ASSERT_TRUE(m_app->IsSoftLines(const_cast<CCubeCell*>(pSocks)));
    // The shared end of two queries, the count before the drop and the rows after the save, so
    // that both speak of the same product in the same bin.
    const std::string placed = "FROM tsydata.lv10loc WHERE lv10mast_id = 24 AND lv9loc_id = " + std::to_string(bin);
    ASSERT_EQ(Query("SELECT count(*) " + placed), "1");

    auto data = DataOf({pSocks});
    testsupport::DialogScript dialogs;
    std::vector<std::string> rows;
    std::vector<int> states;
    // Both start with the opposite of what is expected, so the checks at the end fail if the
    // dialog was never shown.
    bool newShaded = false, loadedShaded = true;
    // Runs while the dialog is open inside DropAt. The grid is gone once the drop returns, so the
    // texts, states and colours are copied out here and compared afterwards.
    dialogs.OnDialog(SetPercent::IDD, [&](CDialog& shown) {
        auto& set = dynamic_cast<SetPercent&>(shown);
        EXPECT_EQ(set.GetOpenMode(), 1) << "the new-product mode";
        CTessGridWnd& grid = *set.GetGrid();
        for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) {
            std::string line;
            for (ROWCOL col = 1; col <= 6; ++col)
                line += (col > 1 ? "|" : "") + shelltest::CellText(grid, row, col);
            rows.push_back(line);
            // The state comes from the dialog's own row data, not from the grid's text; -1 stands
            // for a grid row without such data.
            states.push_back(set.GetRow(static_cast<int>(row)) ? set.GetRow(static_cast<int>(row))->state : -1);
            // The colour is looked up in the style of the second column. Row 1 sets the flag of
            // the new row, and the rows after it set that of the loaded one.
            const bool shaded = grid.LookupStyleRowCol(row, 2).GetInterior().GetColor() == RGB(224, 224, 224);
            (row == 1 ? newShaded : loadedShaded) = shaded;
        }
        testsupport::SaveScreenshot(shown, "set-percentage-drop");
        shelltest::ClickButton(shown, 20982);
    });
    ASSERT_TRUE(DropAt(*pView, *data, at));
    testsupport::PumpMessages();
    // One product was in the bin before, as the count in the table showed, and the drop adds the
    // second.
    EXPECT_EQ(CountProducts(pBin->Cell()), 2) << "the product placed in the bin";
    // Only the selected bin's rows: the new one and the one already there, each half of it.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "POG-SOC-4-B1|Cotton Socks 3 Pack Black|0|50.00|4|A") << "the new row, at the bin's first entry";
    EXPECT_EQ(rows[1], "POG-SOC-4-B1|Cotton Socks 3 Pack Black|1|50.00|8|A");
    EXPECT_EQ(states, (std::vector<int>{1, 3})) << "the new row, and the loaded one its share changed";
    EXPECT_TRUE(newShaded) << "the new row is shaded";
    EXPECT_FALSE(loadedShaded);

    // After the save the rows are read in the order of their ids, so the loaded one comes first
    // although the dialog listed the new one on top. The units agree with the dialog's fifth
    // column: 8 wide by 1 high for the loaded row's 8, 1 wide by 4 high for the new row's 4.
    m_pMain->SendMessage(WM_COMMAND, kFileSave);
    testsupport::PumpMessages();
    // Each row at half the bin with its entry, and its units as facings along its direction:
    // the loaded one wide, the new one high.
    EXPECT_EQ(Query("SELECT string_agg(concat_ws(' ', round(fill_pct::numeric, 2), q_matrix_id, facings_wide, "
                    "facings_high), '; ' ORDER BY lv10loc_id) " +
                    placed),
              "50.00 3 8 1; 50.00 4 1 4");
}
