/*
 * Checks how the module shows its table messages, keeps its handle and links the application to
 * the image cache. Attach and detach are simulated by calling SceneviewDllMain directly, so the
 * tests share the state of one module and of the single image holder. Each test therefore brings
 * the module into the state it needs and does not count on what ran before.
 */
#include "SceneviewModule.h"

#include "ImageHolder.h"
#include "ImageCacheLink.h"

#include "BoxRecorder.h"
#include "win32/Module.h"
#include "window/MessageBox.h"
#include "window/WinApp.h"

#include <gtest/gtest.h>

TEST(SceneviewMessages, TableMessagesShowTheirInsertWithTheIconOfTheirSeverityAndTheApplicationsName)
{
    // The application object must exist before the first box, as its name becomes the caption.
    CWinApp app("Space Planner");
    struct {
        DWORD id;
        const char* text;
        UINT icon;
    } cases[] = {
        {SCENEVIEW_MSG_ERROR, "abc. \r\n", MB_ICONHAND},
        {SCENEVIEW_MSG_NOTICE, "abc. \r\n", MB_ICONASTERISK},
    };
    BoxRecorder recorder;
    for (const auto& c : cases) {
        SceneviewMessageBox(c.id, "abc");
        // Stops the test before back() is called on an empty list.
        ASSERT_FALSE(recorder.boxes.empty());
        const AFX_MSGBOX_REQUEST& box = recorder.boxes.back();
        EXPECT_STREQ(box.text, c.text) << std::hex << c.id;
        EXPECT_EQ(box.icon, c.icon) << std::hex << c.id;
        EXPECT_STREQ(box.caption, "Space Planner");
        EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
        EXPECT_EQ(box.owner, nullptr);
        // The type holds several flags, so a single bit is tested and not the whole value.
        EXPECT_TRUE(box.type & MB_TASKMODAL);
    }
}

TEST(SceneviewMessages, AttachKeepsTheModuleHandleAndBoxesAttachAgainAfterDetach)
{
    HINSTANCE module = GetModuleHandle("sceneview.DLL");
    ASSERT_NE(module, nullptr);
    SceneviewDllMain(module, DLL_PROCESS_DETACH, nullptr);
    ASSERT_TRUE(SceneviewDllMain(module, DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(SceneviewMessageModule(), module);
    SceneviewDllMain(module, DLL_PROCESS_DETACH, nullptr);
    // Boxes attach the library again when they need its table.
    EXPECT_EQ(SceneviewMessageModule(), module);
}

TEST(SceneviewMessages, AnAttachedEngineTakesTheApplicationsClearColoursIntoTheImageCache)
{
    HINSTANCE module = GetModuleHandle("sceneview.DLL");
    // Detaching first gives a known start without a link, even if an earlier test left the module
    // attached.
    SceneviewDllMain(module, DLL_PROCESS_DETACH, nullptr);
    EXPECT_EQ(CImageCacheLink::Get(), nullptr);
    ASSERT_TRUE(SceneviewDllMain(module, DLL_PROCESS_ATTACH, nullptr));
    CImageCacheLink* pLink = CImageCacheLink::Get();
    ASSERT_NE(pLink, nullptr);
    CLEARCOLORS before;
    CImageHolder::Instance()->GetClearColors(before);
    // Nine different values, so any two swapped on the way to the holder would show up.
    const unsigned colours[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    pLink->SetClearColors(colours);
    CLEARCOLORS held;
    CImageHolder::Instance()->GetClearColors(held);
    const UINT got[9] = {held.redLow,   held.redHigh,   held.redShow,  held.greenLow, held.greenHigh,
                         held.greenShow, held.blueLow, held.blueHigh, held.blueShow};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(got[i], colours[i]) << i;
    // The key colour is made of the three shown values, every third entry: 3, 6 and 9.
    EXPECT_EQ(CImageHolder::GetKeyColor(), RGB(3, 6, 9));
    // The holder outlives the test, so the colours read before are put back.
    CImageHolder::Instance()->SetClearColors(before.redLow, before.redHigh, before.redShow, before.greenLow,
                                             before.greenHigh, before.greenShow, before.blueLow, before.blueHigh,
                                             before.blueShow);
    SceneviewDllMain(module, DLL_PROCESS_DETACH, nullptr);
    EXPECT_EQ(CImageCacheLink::Get(), nullptr);
}
