// The PDF printer driver's progress window, hidden by its title before printing.
#include "PrintProgress.h"

#include "QtApp.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Opens visible top-level windows with given titles and checks which of them the hiding call
// affects: the one with the exact title is hidden but still exists, and without such a window the
// call does nothing.
std::unique_ptr<CWnd> TopLevelWindow(const char* title)
{
    auto window = std::make_unique<CWnd>();
    EXPECT_TRUE(window->CreateEx(0, AfxRegisterWndClass(0), title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 120,
                                 nullptr, nullptr));
    return window;
}

}  // namespace

TEST(PdfProgressWindow, OnlyTheWindowOfTheDriversTitleIsHidden)
{
    testsupport::QtApp();
    // Without the window: nothing happens.
    HideAdobeProgressWindow();
    // This title merely adds a word to the driver's, so a match on the beginning would wrongly
    // hide this window too.
    std::unique_ptr<CWnd> other = TopLevelWindow("Creating Adobe PDF files");
    std::unique_ptr<CWnd> progress = TopLevelWindow("Creating Adobe PDF");
    ASSERT_TRUE(progress->IsWindowVisible());
    HideAdobeProgressWindow();
    EXPECT_FALSE(progress->IsWindowVisible());
    EXPECT_TRUE(other->IsWindowVisible());
    EXPECT_TRUE(::IsWindow(progress->GetSafeHwnd())) << "hidden, not closed";
    progress->DestroyWindow();
    other->DestroyWindow();
}
