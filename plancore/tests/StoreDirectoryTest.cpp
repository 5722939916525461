// The store directory (Tools, Directory) on the sample: the stores of the user's location with
// their codes, names and districts, drawn in lines with the marked one highlighted; a store
// opened in its layout window by the right button's Layout Window, a double click or Enter.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "CubeCell.h"

#include "LorvantiDb.h"
#include "TsyLogon.h"

#include "Layout.h"
#include "StoreDirView.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "afxwin.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class StoreDirectory : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }

    void SetUp() override { OpenApp(*s_sample, "oxel_storedirectory", "PLANNER pw 2 2 dsn u p"); }
    void TearDown() override
    {
        s_sample->Execute("UPDATE tsyapp.tsy_user SET init_loc_level = 0, init_loc_id = NULL WHERE tsy_user_id = 2");
        CTsyLogon::ClearInitialLocation();
        CloseApp();
    }

    // Tools, Directory: the directory it opened, maximised.
    CStoreDirView* OpenDirectory()
    {
        m_pMain->SendMessage(WM_COMMAND, 142);
        testsupport::ProcessPendingEvents();
        const std::vector<CStoreDirView*> views = ViewsOf<CStoreDirView>();
        return views.empty() ? nullptr : views.back();
    }
    CLayout* ActiveLayout() const
    {
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? dynamic_cast<CLayout*>(pChild->GetActiveView()) : nullptr;
    }
    static std::vector<std::string> Codes(const CStoreDirView& view)
    {
        std::vector<std::string> codes;
        for (const StoreDirEntry& store : view.GetStores())
            codes.push_back(static_cast<LPCTSTR>(store.strCode));
        return codes;
    }
    static LPARAM At(CPoint point) { return MAKELPARAM(point.x, point.y); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

// Whether any pixel of the rectangle is far from the colour: something is drawn there.
bool DrawsIn(const QImage& picture, const CRect& rect, QRgb background)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            const QRgb p = picture.pixel(x, y);
            if (std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                    std::abs(qBlue(p) - qBlue(background)) > 120)
                return true;
        }
    return false;
}

QRgb Rgb(COLORREF colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

}  // namespace

TEST_F(StoreDirectory, ListsTheStoresWithTheirNamesAndDistrictsAndDrawsEachOnItsLine)
{
    CStoreDirView* pView = OpenDirectory();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(Codes(*pView), (std::vector<std::string>{"S001", "S002", "S003", "S004", "S005", "S006", "S007",
                                                       "S008", "S009"}));
    const StoreDirEntry& last = pView->GetStores().back();
    EXPECT_EQ(last.id, 9);
    EXPECT_STREQ(last.strName, "Ivybridge Store");
    EXPECT_STREQ(last.strDistrict, "District 4");
    EXPECT_STREQ(pView->GetStores()[0].strName, "Ashby Store");

    // A click marks the third store: its line is filled in the highlight colour, the others
    // keep the window's; each line shows its texts.
    pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pView->GetLineRect(2).CenterPoint()));
    pView->SendMessage(WM_LBUTTONUP, 0, At(pView->GetLineRect(2).CenterPoint()));
    EXPECT_EQ(pView->GetMarked(), 2);
    const QImage picture = testsupport::ClientPicture(*pView);
    ASSERT_FALSE(picture.isNull());
    const QRgb window = Rgb(::GetSysColor(COLOR_WINDOW));
    const QRgb highlight = Rgb(::GetSysColor(COLOR_HIGHLIGHT));
    for (int line = 0; line < 9; ++line) {
        const CRect rect = pView->GetLineRect(line);
        // The right end of a line holds no text: its colour is the line's own.
        const QRgb end = picture.pixel(rect.right - 3, rect.CenterPoint().y);
        EXPECT_EQ(end, line == 2 ? highlight : window) << "line " << line;
        // The code column has its text.
        const CRect code(rect.left + 2, rect.top + 3, rect.left + 80, rect.bottom - 3);
        EXPECT_TRUE(DrawsIn(picture, code, line == 2 ? highlight : window)) << "line " << line;
    }
    // Below the last line the window is empty.
    const CRect below = pView->GetLineRect(8) + CPoint(0, CStoreDirView::kLineHeight);
    EXPECT_FALSE(DrawsIn(picture, below, window));
    testsupport::SaveScreenshot(*pView, "store_directory");
}

TEST_F(StoreDirectory, LayoutWindowOpensTheMarkedStoresLayoutAsADoubleClickAndEnterDo)
{
    CStoreDirView* pView = OpenDirectory();
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pView->GetStores().size(), 9u);
    // The right button on the ninth store: its menu's Layout Window.
    std::vector<std::string> items;
    AFX_POPUPMENU_HOOK previous = AfxSetPopupMenuHook([&items](HMENU hMenu, HWND) -> UINT {
        CMenu* pMenu = CMenu::FromHandle(hMenu);
        for (UINT i = 0; i < pMenu->GetMenuItemCount(); ++i) {
            CString text;
            pMenu->GetMenuString(i, text, MF_BYPOSITION);
            items.push_back(static_cast<LPCTSTR>(text));
        }
        return CStoreDirView::kLayoutWindow;
    });
    pView->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(pView->GetLineRect(8).CenterPoint()));
    AfxSetPopupMenuHook(previous);
    testsupport::PumpMessages();
    EXPECT_EQ(items, std::vector<std::string>{"Layout Window"});
    CLayout* pLayout = ActiveLayout();
    ASSERT_NE(pLayout, nullptr);
    ASSERT_NE(pLayout->GetRootCell(), nullptr);
    EXPECT_EQ(pLayout->GetRootCell()->GetHierarchyLevel(), HL_STORE);
    EXPECT_EQ(pLayout->GetRootCell()->GetLongValue(1), 9);

    // A double click on the first store, and Enter on the second.
    pView->GetParentFrame()->ActivateFrame();
    pView->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(pView->GetLineRect(0).CenterPoint()));
    testsupport::PumpMessages();
    ASSERT_NE(ActiveLayout(), nullptr);
    EXPECT_EQ(ActiveLayout()->GetRootCell()->GetLongValue(1), 1);
    pView->GetParentFrame()->ActivateFrame();
    pView->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(pView->GetMarked(), 1);
    pView->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    testsupport::PumpMessages();
    ASSERT_NE(ActiveLayout(), nullptr);
    EXPECT_EQ(ActiveLayout()->GetRootCell()->GetLongValue(1), 2);
    EXPECT_EQ(ViewsOf<CLayout>().size(), 3u);
}

TEST_F(StoreDirectory, AUserPlacedAtADistrictSeesItsStoresOnly)
{
    s_sample->Execute("UPDATE tsyapp.tsy_user SET init_loc_level = 3, init_loc_id = 4 WHERE tsy_user_id = 2");
    ASSERT_TRUE(CTsyLogon::IsInitialLocationValid(CLorvantiDb::GetDB()));
    ASSERT_EQ(CTsyLogon::GetInitialLocationLevel(), 3);
    CStoreDirView* pView = OpenDirectory();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(Codes(*pView), (std::vector<std::string>{"S007", "S008", "S009"}));
    // Placed in a section, the user sees the section's store.
    s_sample->Execute("UPDATE tsyapp.tsy_user SET init_loc_level = 7, init_loc_id = 9011 WHERE tsy_user_id = 2");
    ASSERT_TRUE(CTsyLogon::IsInitialLocationValid(CLorvantiDb::GetDB()));
    pView->Reload();
    EXPECT_EQ(Codes(*pView), std::vector<std::string>{"S009"});
}
