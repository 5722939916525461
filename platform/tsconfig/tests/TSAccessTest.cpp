// The logged-on user's module rights, read from the rights of the group the user's row names
// on a real database, and the main tool bar they allow.
#include "TSAccess.h"
#include "TsyLogon.h"

#include "LorvantiDb.h"

#include "QtApp.h"
#include "SchemaDatabase.h"

#include "WindowPictures.h"

#include "afxext.h"
#include "window/FrameResources.h"
#include "window/WindowRecord.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A drawn button against its image in a strip of 16 x 15 images: how many of the image's own
// pixels (light grey shows the bar through) it drew, and how many of them differ.
struct ButtonPixels {
    int drawn = 0, differing = 0;
};
ButtonPixels CompareButton(const QImage& shot, const CRect& r, const QImage& strip, int image)
{
    // The 16 x 15 image is centred with whole-number division: in a button of 24 x 22 it starts 4
    // pixels from the left and 3 from the top.
    const QPoint at(r.left + (r.Width() - 16) / 2, r.top + (r.Height() - 15) / 2);
    ButtonPixels result;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x) {
            // The images lie side by side in the strip, so image 2 starts at x = 32.
            const QRgb want = strip.pixel(image * 16 + x, y);
            // The mask drops the alpha byte, so only the colours are compared.
            if ((want & 0xFFFFFF) == 0xC0C0C0)
                continue;
            // Counts the image's own pixels whatever the picture shows. The tests therefore ask
            // for more than 30 of them, as an all-grey image would otherwise pass with no
            // differences.
            ++result.drawn;
            result.differing += (shot.pixel(at.x() + x, at.y() + y) & 0xFFFFFF) != (want & 0xFFFFFF);
        }
    return result;
}

// The users, groups and rights are inserted once for the whole suite, so a test that changes a row
// has to put it back. The connection is made anew for each test.
class TSAccessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // On module 7, group 21 may view but not edit, 22 may do both, and 24 may edit but not
        // view. Group 23 has no rights rows, and user 124 has group 0, which stands for no group.
        testsupport::SchemaDatabase().Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (21, 'Viewers'), (22, 'Planners'), "
            "(23, 'Guests');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (121, 'VIEWER', 21), "
            "(122, 'PLANNER', 22), (123, 'GUEST', 23), (124, 'NOGROUP', 0), (125, 'BROWSER', 24);"
            "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted) VALUES "
            "(21, 7, 1, 1), (21, 7, 2, 0), (21, 0, 1, 0), (22, 7, 1, 1), (22, 7, 2, 1), (24, 7, 1, 0), (24, 7, 2, 1)");
    }
    static void TearDownTestSuite()
    {
        // Group 24 was never inserted as a group, but its rights rows and user 125 were, so it
        // belongs in these lists too.
        testsupport::SchemaDatabase().Execute(
            "DELETE FROM tsyapp.tsy_group_rights WHERE tsy_group_id IN (21, 22, 23, 24);"
            "DELETE FROM tsyapp.tsy_user WHERE tsy_user_id IN (121, 122, 123, 124, 125);"
            "DELETE FROM tsyapp.tsy_group WHERE tsy_group_id IN (21, 22, 23, 24)");
    }
    void SetUp() override
    {
        m_db = std::make_unique<CLorvantiDb>();
        m_db->OpenEx(testsupport::SchemaDatabase().ConnectString().c_str(), CDatabase::noOdbcDialog);
    }
    void TearDown() override
    {
        // The logon is static and would otherwise carry over into the next test.
        CTsyLogon::ClearUserInfo();
        m_db.reset();
    }
    // The command line names a user and claims group 22, which must count for nothing.
    static void LogOnAs(long user)
    {
        // The user id is the third token and the group id the fourth. The data source and login
        // are made up; m_db was already opened in SetUp with the test database's connect string.
        CTsyLogon::InitUserInfo(("planner pw " + std::to_string(user) + " 22 dsn u p").c_str());
    }

    std::unique_ptr<CLorvantiDb> m_db;
};

}  // namespace

TEST_F(TSAccessTest, OnlyTheRightsOfTheGroupOfTheUsersRowCountAndAGroupWithoutARowIsNotLimited)
{
    // The last number is the expected answer in the sense of GetModuleRights: 1 is denied, 0 is
    // allowed. Module 4 is allowed for user 121 because group 21 has no row for it, while its row
    // for module 0 denies viewing.
    struct {
        long user;
        int module;
        int right;
        int denied;
    } cases[] = {
        {121, 7, 1, 0}, {121, 7, 2, 1}, {121, 0, 1, 1}, {121, 4, 2, 0},  // the group's rows; no row
        {122, 7, 2, 0}, {123, 7, 2, 0},                                  // granted; a group without rows
        {99, 7, 1, 1},  {124, 7, 1, 1},  {0, 7, 1, 1},                   // no user row, no group
    };
    CTSAccess access;  // one object follows the logons
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.user) + " " + std::to_string(c.module) + "," + std::to_string(c.right));
        LogOnAs(c.user);
        EXPECT_EQ(access.GetModuleRights(c.module, c.right), c.denied);
    }
}

TEST_F(TSAccessTest, RightsAreReadOnceAndAgainWhenTheyCouldNotBe)
{
    CTSAccess access;
    // Loads the rights of user 121 before that user logs on, so the later question finds them
    // already read for the same user.
    ASSERT_TRUE(access.LoadRights(m_db.get(), 121));
    testsupport::SchemaDatabase().Execute(
        "UPDATE tsyapp.tsy_group_rights SET granted = 1 WHERE tsy_group_id = 21 AND module_level = 7");
    // The table now grants editing, so a fresh read would answer 0 below; the expected 1 shows
    // that no second read took place.
    LogOnAs(121);
    EXPECT_EQ(access.GetModuleRights(7, 2), 1);  // still what was read
    // Restores the row for the other tests. The view row needs nothing, since it was granted
    // before the update as well.
    testsupport::SchemaDatabase().Execute(
        "UPDATE tsyapp.tsy_group_rights SET granted = 0 WHERE tsy_group_id = 21 AND module_level = 7 AND "
        "right_mode = 2");

    m_db->Close();
    // The failed load must also discard what was read before: group 21 may view module 7, yet the
    // answer below is denied.
    EXPECT_FALSE(access.LoadRights(m_db.get(), 122));
    EXPECT_EQ(access.GetModuleRights(7, 1), 1);  // nothing granted without a connection
}

TEST_F(TSAccessTest, TheMainToolBarHoldsTheButtonsTheRightsAllow)
{
    // Qt needs its application object before the first widget is created.
    testsupport::QtApp();
    auto* pFrame = new CFrameWnd;  // deletes itself when its window goes
    ASSERT_TRUE(pFrame->Create(nullptr, "Bars"));
    // A 0 in the lists is a separator. User 121 may not edit module 7 and loses 32990 together
    // with the separator behind it, so the bar does not begin with a separator.
    struct {
        long user;
        std::vector<UINT> buttons;
    } cases[] = {
        {122, {32990, 0, 142, 33045, 33059, 33149, 0, 33142}},
        {121, {142, 33045, 33059, 33149, 0, 33142}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        LogOnAs(c.user);
        CToolBar bar;
        ASSERT_TRUE(bar.CreateEx(pFrame));
        ASSERT_TRUE(CTSAccess().BuildToolbar(&bar, 1, 0, 0));
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            ids.push_back(bar.GetItemID(i));
        EXPECT_EQ(ids, c.buttons);
        // The next round creates a new bar on the same frame, so this one's window goes first.
        bar.DestroyWindow();
    }
    pFrame->DestroyWindow();
}

TEST_F(TSAccessTest, EachButtonOfTheMainToolBarShowsItsOwnCommandsImage)
{
    testsupport::QtApp();
    QImage strip(TSCONFIG_RESOURCES "/mainbar.bmp");
    // Asserted before any pixel is read, because the image positions are computed from this size.
    ASSERT_EQ(strip.size(), QSize(6 * 16, 15));
    // A command's index in this list is its image number; separators have no image and are not
    // listed.
    const std::vector<UINT> order = {32990, 142, 33045, 33059, 33149, 33142};  // the strip's images
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Bars"));
    // Users 121 and 125 have opposite rights on module 7. Without the edit right only 32990 goes;
    // without the view right 33045 and 33059 go and 32990 stays.
    struct {
        long user;
        std::vector<UINT> buttons;
    } cases[] = {
        {122, {32990, 0, 142, 33045, 33059, 33149, 0, 33142}},
        {121, {142, 33045, 33059, 33149, 0, 33142}},  // save left out
        {125, {32990, 0, 142, 33149, 0, 33142}},      // the planogram managers left out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        LogOnAs(c.user);
        CToolBar bar;
        ASSERT_TRUE(bar.CreateEx(pFrame));
        ASSERT_TRUE(CTSAccess().BuildToolbar(&bar, 1, 0, 0));
        ASSERT_EQ(bar.GetCount(), static_cast<int>(c.buttons.size()));
        // The picture covers just the bar's own area, so the bar is made wide enough for all its
        // buttons before it is grabbed.
        bar.MoveWindow(0, 0, 300, 30);
        const QImage shot = AfxGetWidget(bar.m_hWnd)->grab().toImage();
        if (c.user == 125)
            testsupport::SaveScreenshot(bar, "tsconfig-mainbar-browser");
        for (int i = 0; i < bar.GetCount(); ++i) {
            UINT id = 0, style = 0;
            int image = -1;
            bar.GetButtonInfo(i, id, style, image);
            // A separator has no image to compare; for it the last value of GetButtonInfo is a
            // width.
            if (id == ID_SEPARATOR)
                continue;
            SCOPED_TRACE(id);
            // The image must follow the command and not the button's place. For user 121 the
            // button 142 stands at place 0, because 32990 is left out, but still has image 1.
            const int own = static_cast<int>(std::find(order.begin(), order.end(), id) - order.begin());
            EXPECT_EQ(image, own);
            // The drawn button, centred in its rectangle, against the command's image in the
            // strip.
            CRect r;
            bar.GetItemRect(i, &r);
            const ButtonPixels pixels = CompareButton(shot, r, strip, own);
            EXPECT_GT(pixels.drawn, 30);
            EXPECT_EQ(pixels.differing, 0);
        }
        bar.DestroyWindow();
    }
    pFrame->DestroyWindow();
}

TEST_F(TSAccessTest, TheLayoutToolBarKeepsItsBoxPlacesAtThreeAndTenAndDrawsEachCommandsImage)
{
    testsupport::QtApp();
    QImage strip(TSCONFIG_RESOURCES "/layoutbar.bmp");
    ASSERT_EQ(strip.size(), QSize(15 * 16, 15));
    // The strip's images.
    const std::vector<UINT> order = {124,   125,   32940, 32865, 621,   33021, 0xE107, 32961,
                                     32838, 32782, 32800, 50048, 52085, 33208, 33129};
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Bars"));
    // The user's rights leave every button: the view relies on the places of its boxes.
    for (long user : {122L, 125L}) {
        SCOPED_TRACE(user);
        LogOnAs(user);
        CToolBar bar;
        ASSERT_TRUE(bar.CreateEx(pFrame));
        ASSERT_TRUE(CTSAccess().BuildToolbar(&bar, 2, 4, 13));
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            ids.push_back(bar.GetItemID(i));
        // Counted from 0 with the separators, 113 stands at place 3 and 129 at place 10. A button
        // dropped or added before them would shift the boxes.
        EXPECT_EQ(ids, (std::vector<UINT>{124, 125, 0, 113, 0, 32940, 32865, 621, 33021, 0, 129, 0, 0xE107, 32961, 0,
                                          32838, 32782, 32800, 0, 50048, 52085, 33208, 33129}));
        bar.MoveWindow(0, 0, 800, 30);
        const QImage shot = AfxGetWidget(bar.m_hWnd)->grab().toImage();
        for (int i = 0; i < bar.GetCount(); ++i) {
            UINT id = 0, style = 0;
            int image = -1;
            bar.GetButtonInfo(i, id, style, image);
            // A box's place is a separator that carries a command id of its own, which tells it
            // apart from the plain separators with id 0.
            if (id == 113 || id == 129)
                EXPECT_TRUE(style & TBBS_SEPARATOR) << id << ": a box's place draws nothing of its own";
            const auto at = std::find(order.begin(), order.end(), id);
            // Separators and box places are not in the list and have no image to compare.
            if (at == order.end())
                continue;
            SCOPED_TRACE(id);
            const int own = static_cast<int>(at - order.begin());
            EXPECT_EQ(image, own);
            CRect r;
            bar.GetItemRect(i, &r);
            const ButtonPixels pixels = CompareButton(shot, r, strip, own);
            EXPECT_GT(pixels.drawn, 30);
            EXPECT_EQ(pixels.differing, 0);
        }
        bar.DestroyWindow();
    }
    pFrame->DestroyWindow();
}

TEST_F(TSAccessTest, TheGridBarsEndInTheGridGroupAndDrawEachCommandsImage)
{
    testsupport::QtApp();
    // The buttons come from two pictures: the bars' own commands from the first, the group's four
    // from the second. Each is numbered from 0 by its own list below.
    const QImage grids(TSCONFIG_RESOURCES "/dbgridbar.bmp");
    const QImage group(TSCONFIG_RESOURCES "/gridgroup.bmp");
    ASSERT_EQ(grids.size(), QSize(17 * 16, 15));
    ASSERT_EQ(group.size(), QSize(4 * 16, 15));
    const std::vector<UINT> gridOrder = {32906, 109,   32858, 32959, 32934, 32978, 33140, 32940, 57607,
                                         32866, 33208, 32871, 32924, 33161, 33162, 124,   125};
    const std::vector<UINT> groupOrder = {33042, 50040, 50038, 33130};
    struct Case {
        int module;
        std::vector<UINT> buttons;
    };
    // The three bars take their commands from the same strip in different orders, so place and
    // image number differ. In modules 7 and 8 the group ends the bar; in module 3 a separator and
    // 57607 follow it.
    const Case cases[] = {
        {3, {124, 125, 0, 113, 0, 109, 32906, 32858, 32959, 32934, 32866, 33208, 0, 33042, 50040, 50038, 33130, 0, 57607}},
        {7, {113, 0, 32906, 109, 32858, 32959, 32934, 0, 32978, 33140, 0, 32940, 57607, 0, 33042, 50040, 50038, 33130}},
        {8, {113,   0,     32906, 109,   32858, 32959, 32934, 0,     32866, 33208, 0,     32871,
             32924, 33161, 33162, 0,     57607, 0,     33042, 50040, 50038, 33130}},
    };
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Bars"));
    LogOnAs(122);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        CToolBar bar;
        ASSERT_TRUE(bar.CreateEx(pFrame));
        ASSERT_TRUE(CTSAccess().BuildToolbar(&bar, c.module, 4, 13));
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            ids.push_back(bar.GetItemID(i));
        EXPECT_EQ(ids, c.buttons);
        bar.MoveWindow(0, 0, 640, 30);
        const QImage shot = AfxGetWidget(bar.m_hWnd)->grab().toImage();
        if (c.module == 3)
            testsupport::SaveScreenshot(bar, "tsconfig-layout-editor-bar");
        for (int i = 0; i < bar.GetCount(); ++i) {
            UINT id = 0, style = 0;
            int image = -1;
            bar.GetButtonInfo(i, id, style, image);
            if (id == 113) {
                EXPECT_TRUE(style & TBBS_SEPARATOR) << "the level box's place draws nothing of its own";
            }
            if (id == ID_SEPARATOR || id == 113)
                continue;
            SCOPED_TRACE(id);
            CRect r;
            bar.GetItemRect(i, &r);
            const auto inGroup = std::find(groupOrder.begin(), groupOrder.end(), id);
            const bool grouped = inGroup != groupOrder.end();
            // The index counts within the command's own picture: 50038 is image 2 of the group and
            // 32858 is image 2 of the grid strip. The index reported by the bar is not compared
            // here, only the drawn pixels.
            const int own = grouped ? static_cast<int>(inGroup - groupOrder.begin())
                                    : static_cast<int>(std::find(gridOrder.begin(), gridOrder.end(), id) - gridOrder.begin());
            const ButtonPixels pixels = CompareButton(shot, r, grouped ? group : grids, own);
            EXPECT_GT(pixels.drawn, 30);
            EXPECT_EQ(pixels.differing, 0);
        }
        bar.DestroyWindow();
    }
    pFrame->DestroyWindow();
}

TEST_F(TSAccessTest, AppendingTheGridGroupKeepsTheBarsOwnButtonsAndTheirPlaces)
{
    testsupport::QtApp();
    const QImage group(TSCONFIG_RESOURCES "/gridgroup.bmp");
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Bars"));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(pFrame));
    const UINT own[] = {32990, ID_SEPARATOR, 142};
    ASSERT_TRUE(bar.SetButtons(own, 3));
    // With the separator style the last argument is a width and not an image number. The test
    // gives one so that it can see whether appending keeps the id, the style and the width.
    bar.SetButtonInfo(1, 113, TBBS_SEPARATOR, 110);  // a box's place, 110 pixels wide
    ASSERT_TRUE(CTSAccess::AppendGridGroup(&bar));
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(bar.GetItemID(i));
    // The three own buttons keep places 0 to 2, the new separator takes 3, and the group starts at
    // 4.
    EXPECT_EQ(ids, (std::vector<UINT>{32990, 113, 142, 0, 33042, 50040, 50038, 33130}));
    UINT id = 0, style = 0;
    int width = 0;
    // Read back through the parameter that holds the image number for an ordinary button.
    bar.GetButtonInfo(1, id, style, width);
    EXPECT_TRUE(style & TBBS_SEPARATOR);
    EXPECT_EQ(width, 110);
    bar.MoveWindow(0, 0, 400, 30);
    const QImage shot = AfxGetWidget(bar.m_hWnd)->grab().toImage();
    for (int k = 0; k < 4; ++k) {
        CRect r;
        // The 4 skips the own buttons and the separator, so k is both the place within the group
        // and the image number in its strip.
        bar.GetItemRect(4 + k, &r);
        const ButtonPixels pixels = CompareButton(shot, r, group, k);
        EXPECT_GT(pixels.drawn, 30) << k;
        EXPECT_EQ(pixels.differing, 0) << k;
    }
    // Each of the group's commands has its tool tip.
    for (UINT command : {33042u, 50040u, 50038u, 33130u}) {
        CString text;
        ASSERT_TRUE(AfxLoadResourceString(command, text)) << command;
        // In MFC the part of a command's string after the line break is the tool tip, so a string
        // without one would show none.
        EXPECT_NE(text.Find('\n'), -1) << command;
    }
    // The bar is a local object on the frame, so its window is destroyed before the frame's.
    bar.DestroyWindow();
    pFrame->DestroyWindow();
}
