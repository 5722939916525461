// The Sort dialog on the offscreen platform: the columns and keys it starts with, adding,
// removing and turning keys round, the arrows it draws, and what OK and Cancel leave in the
// layout.
#include "viewcfg/SortDlg.h"

#include "GridCfg.h"
#include "SortDef.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using SortKeys = std::vector<std::pair<int, int>>;  // field id, descending

// The dialog's control ids: the Add and Remove buttons, the list of sort keys and the list of
// columns to choose from.
constexpr int kSortDlgAdd = 181;
constexpr int kSortDlgRemove = 182;
constexpr int kSortBy = 191;
constexpr int kColumns = 192;

// Reads the keys from the layout and not from the dialog, so it shows what OK or Cancel really
// left there. The order is kept, and comparisons therefore check it too.
SortKeys LayoutKeys(const CGridCfg& cfg)
{
    SortKeys keys;
    for (INT_PTR i = 0; i < cfg.GetSortDefs().GetSize(); ++i) {
        // The array is read through a plain cast, so it may hold nothing but CSortDef objects.
        const auto* pDef = static_cast<const CSortDef*>(cfg.GetSortDefs().GetAt(i));
        keys.emplace_back(pDef->m_wFieldId, pDef->m_nDescending);
    }
    return keys;
}

// The keys "Sort By:" shows, with their texts.
std::vector<std::string> ListedKeys(CSortDlg& dialog)
{
    std::vector<std::string> keys;
    for (int i = 0; i < dialog.m_lbSortFields.GetCount(); ++i) {
        const CSortListItem* pItem = dialog.m_lbSortFields.GetSortItem(i);
        // Any value other than 0 counts as descending.
        keys.push_back(std::string(pItem->m_strText) + (pItem->m_pSortDef->m_nDescending ? " desc" : " asc"));
    }
    return keys;
}

// The result of GetDlgItem is used at once, so the id must belong to a control of the dialog.
bool Enabled(CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// Gives each test a fresh layout with four columns and no sort keys. A test adds its keys, runs
// the dialog with an action inside it and then reads the layout back.
class SortDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        m_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_resources, m_resources);
        m_cfg = std::make_unique<CGridCfg>(7, 52);
        const struct {
            WORD id;
            const char* name;
        } fields[] = {{1201, "Section Code"}, {1202, "Version"}, {1203, "Width"}, {1204, "Store"}};
        for (const auto& f : fields) {
            auto pDef = std::make_unique<CFieldDef>();
            pDef->SetFieldId(f.id);
            pDef->SetFieldName(f.name);
            // The title differs from the name, "T Width" against "Width", so the expected texts
            // show that the dialog lists names.
            pDef->SetFieldTitle(CString("T ") + f.name);
            // The field definition passes to the layout here; pDef is empty afterwards.
            m_cfg->AddFieldDef(std::move(pDef));
        }
    }
    void TearDown() override
    {
        testsupport::PumpMessages();
        AfxRemoveResourceModule(m_resources, m_resources);
    }

    // Keys stand in the order of the calls. The id is not checked against the columns, which lets
    // a test add a key for a column that does not exist.
    void AddKey(WORD id, int descending) { m_cfg->GetSortDefs().Add(new CSortDef(id, descending)); }

    // Runs the dialog on the layout with the action inside it; the dialog's result.
    INT_PTR Run(const std::function<void(CSortDlg&)>& action)
    {
        // Set up before DoModal, which blocks while the dialog is open. The actions end by
        // pressing OK or Cancel, and that press is what lets Run return.
        testsupport::DialogScript script;
        script.OnDialog(CSortDlg::IDD, [&](CDialog& dialog) {
            // The script hands over the base class; the tests need the derived one to reach its
            // lists.
            auto* pSort = dynamic_cast<CSortDlg*>(&dialog);
            ASSERT_NE(pSort, nullptr);
            action(*pSort);
        });
        // The dialog gets a bare pointer. The fixture keeps the layout, so it can still be read
        // after the dialog is gone.
        CSortDlg dialog(m_cfg.get());
        return dialog.DoModal();
    }

    HINSTANCE m_resources = nullptr;
    std::unique_ptr<CGridCfg> m_cfg;
};

}  // namespace

TEST_F(SortDialog, StartsWithTheColumnsAndTheKeysOfTheLayoutAndBothButtonsDisabled)
{
    AddKey(1203, 1);
    // Placed between two valid keys, so the test also shows that dropping it leaves the order and
    // directions of the others alone.
    AddKey(1999, 0);  // no longer a column
    AddKey(1201, 0);
    EXPECT_EQ(Run([&](CSortDlg& dialog) {
                  CString caption;
                  dialog.GetWindowText(caption);
                  EXPECT_STREQ(caption, "Sort");
                  ASSERT_EQ(dialog.m_lbDispFields.GetCount(), 4);
                  CString text;
                  dialog.m_lbDispFields.GetText(0, text);
                  EXPECT_STREQ(text, "Section Code");
                  // A column's entry carries its field id as item data: row 3 is Store, 1204.
                  EXPECT_EQ(dialog.m_lbDispFields.GetItemData(3), 1204u);
                  EXPECT_EQ(ListedKeys(dialog), (std::vector<std::string>{"Width desc", "Section Code asc"}));
                  // Nothing is chosen in either list yet, so there is nothing to add or remove.
                  EXPECT_FALSE(Enabled(dialog, kSortDlgAdd));
                  EXPECT_FALSE(Enabled(dialog, kSortDlgRemove));
                  testsupport::ClickButton(dialog, IDOK);
              }),
              IDOK);
    // The key of the missing column is gone after OK.
    EXPECT_EQ(LayoutKeys(*m_cfg), (SortKeys{{1203, 1}, {1201, 0}}));
}

TEST_F(SortDialog, AddedColumnsBecomeAscendingKeysOnceEachInTheOrderAdded)
{
    EXPECT_EQ(Run([&](CSortDlg& dialog) {
                  // Row 1 is Version. Choosing it only enables Add; the key appears when the
                  // button is pressed.
                  testsupport::ChooseEntry(dialog, kColumns, 1);
                  EXPECT_TRUE(Enabled(dialog, kSortDlgAdd));
                  testsupport::ClickButton(dialog, kSortDlgAdd);
                  testsupport::ClickButton(dialog, kSortDlgAdd);  // already a key
                  testsupport::DoubleClickEntry(dialog, kColumns, 3);
                  // Version once more, this time by double click: both ways of adding refuse a
                  // column that is already a key, so the list stays at two.
                  testsupport::DoubleClickEntry(dialog, kColumns, 1);
                  EXPECT_EQ(ListedKeys(dialog), (std::vector<std::string>{"Version asc", "Store asc"}));
                  testsupport::ClickButton(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(LayoutKeys(*m_cfg), (SortKeys{{1202, 0}, {1204, 0}}));
}

TEST_F(SortDialog, ADoubleClickTurnsAKeyRoundAndASecondBringsItBack)
{
    AddKey(1201, 0);
    AddKey(1202, 0);
    EXPECT_EQ(Run([&](CSortDlg& dialog) {
                  testsupport::DoubleClickEntry(dialog, kSortBy, 1);
                  EXPECT_EQ(ListedKeys(dialog), (std::vector<std::string>{"Section Code asc", "Version desc"}));
                  // Two turns of row 0 cancel out, and Version in row 1 keeps the direction it was
                  // given before.
                  testsupport::DoubleClickEntry(dialog, kSortBy, 0);
                  testsupport::DoubleClickEntry(dialog, kSortBy, 0);
                  EXPECT_EQ(ListedKeys(dialog), (std::vector<std::string>{"Section Code asc", "Version desc"}));
                  testsupport::SaveScreenshot(dialog, "sort-dialog");
                  testsupport::ClickButton(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(LayoutKeys(*m_cfg), (SortKeys{{1201, 0}, {1202, 1}}));
}

TEST_F(SortDialog, RemoveTakesTheChosenKeyAwayAndDisablesItself)
{
    AddKey(1201, 0);
    AddKey(1202, 1);
    AddKey(1203, 0);
    EXPECT_EQ(Run([&](CSortDlg& dialog) {
                  // The middle key is taken, so the check below also shows that its neighbours
                  // close up with their order unchanged.
                  testsupport::ChooseEntry(dialog, kSortBy, 1);
                  EXPECT_TRUE(Enabled(dialog, kSortDlgRemove));
                  testsupport::ClickButton(dialog, kSortDlgRemove);
                  // The removal leaves no key chosen, so another one must be chosen before the
                  // button works again.
                  EXPECT_FALSE(Enabled(dialog, kSortDlgRemove));
                  EXPECT_EQ(ListedKeys(dialog), (std::vector<std::string>{"Section Code asc", "Width asc"}));
                  testsupport::ClickButton(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(LayoutKeys(*m_cfg), (SortKeys{{1201, 0}, {1203, 0}}));
}

TEST_F(SortDialog, OkWithNoKeysLeavesTheLayoutUnsortedAndCancelChangesNothing)
{
    AddKey(1201, 0);
    AddKey(1204, 1);
    EXPECT_EQ(Run([&](CSortDlg& dialog) {
                  // One existing key is turned and one column added before Cancel. Had the dialog
                  // turned the layout's own key, 1201 would come out descending in spite of
                  // Cancel.
                  testsupport::DoubleClickEntry(dialog, kSortBy, 0);
                  testsupport::DoubleClickEntry(dialog, kColumns, 2);
                  testsupport::ClickButton(dialog, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(LayoutKeys(*m_cfg), (SortKeys{{1201, 0}, {1204, 1}}));

    // Runs on the same layout, which still has both keys because the first run was cancelled.
    EXPECT_EQ(Run([&](CSortDlg& dialog) {
                  testsupport::ChooseEntry(dialog, kSortBy, 0);
                  testsupport::ClickButton(dialog, kSortDlgRemove);
                  // Row 0 again: the second key has moved up into the place of the removed one.
                  testsupport::ChooseEntry(dialog, kSortBy, 0);
                  testsupport::ClickButton(dialog, kSortDlgRemove);
                  EXPECT_EQ(dialog.m_lbSortFields.GetCount(), 0);
                  testsupport::ClickButton(dialog, IDOK);
              }),
              IDOK);
    // OK with an empty list must clear the old keys and not take the empty list for no change.
    EXPECT_EQ(m_cfg->GetSortCount(), 0);
}

TEST_F(SortDialog, EachKeyIsDrawnWithTheArrowOfItsDirection)
{
    AddKey(1201, 0);
    AddKey(1202, 1);
    EXPECT_EQ(Run([&](CSortDlg& dialog) {
                  CClientDC screen(&dialog.m_lbSortFields);
                  CDC dc;
                  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
                  CBitmap picture;
                  // Made compatible with the list's DC and not with the new memory DC, which
                  // starts with a monochrome bitmap and would give a picture without colours.
                  ASSERT_TRUE(picture.CreateCompatibleBitmap(&screen, 120, 15));
                  // Kept so that the picture can be selected out again before it is destroyed.
                  CBitmap* pOld = dc.SelectObject(&picture);
                  // The arrow's head is wide in its upper half when ascending, in its lower
                  // half when descending; its stem is narrow.
                  const struct {
                      int item;
                      bool upper;
                  } cases[] = {{0, true}, {1, false}};
                  for (const auto& c : cases) {
                      // Wiped before each item, so that pixels of the previous arrow or text
                      // cannot pass for this one's.
                      dc.FillSolidRect(0, 0, 120, 15, RGB(255, 255, 255));
                      // Zeroed, so the item state says neither selected nor focused and the arrow
                      // is drawn in its normal colour.
                      DRAWITEMSTRUCT dis{};
                      dis.CtlType = ODT_LISTBOX;
                      dis.itemID = static_cast<UINT>(c.item);
                      dis.itemAction = ODA_DRAWENTIRE;
                      dis.hDC = dc.GetSafeHdc();
                      dis.rcItem = RECT{0, 0, 120, 15};
                      // Called directly with the memory DC, so the drawing goes into the picture
                      // and does not depend on the list being painted on the screen.
                      dialog.m_lbSortFields.DrawItem(&dis);
                      const COLORREF navy = RGB(0, 0, 128);
                      // The row is 15 high with its middle at y = 7. The points at y = 6 and y = 8
                      // lie just above and below it, and x = 3 is clear of the narrow stem: item
                      // 0, ascending, is navy at 6 and not at 8, item 1 the other way round.
                      EXPECT_EQ(dc.GetPixel(3, 6) == navy, c.upper) << c.item;
                      EXPECT_EQ(dc.GetPixel(3, 8) == navy, !c.upper) << c.item;
                      // The stem passes through the middle in both directions, so this point is
                      // navy for either item.
                      EXPECT_EQ(dc.GetPixel(7, 7), navy) << c.item;
                      // The text starts right of the arrow, at the item height plus 5.
                      bool text = false;
                      // The height of 15 plus 5 gives x = 20. The search ends at the first pixel
                      // that is not white, so it does not depend on the font or the exact shape of
                      // the letters.
                      for (int x = 20; x < 120 && !text; ++x)
                          for (int y = 0; y < 15 && !text; ++y)
                              text = dc.GetPixel(x, y) != RGB(255, 255, 255);
                      EXPECT_TRUE(text) << c.item;
                  }
                  // A bitmap should not be destroyed while it is selected into a DC, so the old
                  // one goes back first.
                  dc.SelectObject(pOld);
                  testsupport::ClickButton(dialog, IDCANCEL);
              }),
              IDCANCEL);
}
