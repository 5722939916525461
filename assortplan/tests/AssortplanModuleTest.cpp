// The library's start-up: attached, it has started the grid kit, registered both grid
// windows' classes and joined the chain with the user language's set (the German set beside
// the test program) or its own resources, so that its dialogs with grid controls can be made.
#include "workflow/AssortplanModule.h"
#include "workflow/TsyDlgGrid.h"

#include "GXInit.h"
#include "TessGridWnd.h"

#include "QtApp.h"

#include "resources/Resource.h"
#include "win32/Module.h"
#include "window/WindowInternal.h"
#include "window/WindowRecord.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The library attached anew under a locale, detached at the end with the locale restored and
// attached again as the other tests find it.
class AttachedUnder {
public:
    explicit AttachedUnder(const char* locale)
    {
        // The old value is copied into a string, because the pointer from getenv need not stay
        // valid once setenv changes the variable.
        if (const char* previous = std::getenv("LC_ALL"))
            m_previous = previous;
        // The library has to be detached first and the locale set before the attach, since the
        // choice of language set is made while attaching.
        AssortplanDllMain(GetModuleHandle("assortplan.DLL"), DLL_PROCESS_DETACH, nullptr);
        setenv("LC_ALL", locale, 1);
        m_attached = AssortplanDllMain(GetModuleHandle("assortplan.DLL"), DLL_PROCESS_ATTACH, nullptr);
    }
    // Detaches while the test's locale is still set, then restores the old one. The library is
    // left detached here; the test loads it again through EnsureAssortplanLoaded.
    ~AttachedUnder()
    {
        AssortplanDllMain(GetModuleHandle("assortplan.DLL"), DLL_PROCESS_DETACH, nullptr);
        if (m_previous)
            setenv("LC_ALL", m_previous->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    // A copy would detach the library and restore the locale a second time.
    AttachedUnder(const AttachedUnder&) = delete;
    AttachedUnder& operator=(const AttachedUnder&) = delete;
    BOOL Attached() const { return m_attached; }

private:
    // Empty when LC_ALL was not set at all, which differs from being set to an empty text: the
    // variable is then removed instead of written.
    std::optional<std::string> m_previous;
    BOOL m_attached = FALSE;
};

}  // namespace

TEST(AssortplanModule, TheUserLanguagesSetGivesTheLibrarysStringsOnlyForAThreeLetterLanguage)
{
    testsupport::QtApp();
    struct Case {
        const char* locale;
        const char* title;
    };
    // German has a set of its own and gives the translated title. The other two locales show the
    // English title from the library's own resources.
    for (const Case& c : {Case{"de_DE.UTF-8", "Sortimentsplanung"}, Case{"en_US.UTF-8", "Assortment Planning"},
                          Case{"eo_XX.UTF-8", "Assortment Planning"}}) {
        // Lives for one pass of the loop, so each locale starts from a detached library and the
        // check after the loop finds no instance.
        AttachedUnder attached(c.locale);
        ASSERT_TRUE(attached.Attached()) << c.locale;
        EXPECT_EQ(AssortplanInstance(), GetModuleHandle("assortplan.DLL"));
        EXPECT_EQ(AssortplanText(51226), c.title) << c.locale;
        // Checked under German as well: a string the language set lacks must come from the
        // library's own resources, not come back empty.
        EXPECT_EQ(AssortplanText(16), "Review Financial Plans") << "the set holds only some strings";
        EXPECT_TRUE(GXIsInitialized());
        EXPECT_NE(AfxFindWindowClass(TSYDLGGRID_WNDCLASS), nullptr);
        EXPECT_NE(AfxFindWindowClass(TESSGRID_WNDCLASS), nullptr);
    }
    EXPECT_EQ(AssortplanInstance(), nullptr);
    EXPECT_TRUE(EnsureAssortplanLoaded());
}

TEST(AssortplanModule, ThePlanListFormWithItsDialogGridCanBeMadeOnceTheLibraryIsLoaded)
{
    testsupport::QtApp();
    ASSERT_TRUE(EnsureAssortplanLoaded());
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
    CDialog form;
    ASSERT_TRUE(form.Create(816, &host));
    // The dialog template names the control's window class, and creating the form works only if
    // the library has registered it. FromHandlePermanent returns only an object already attached
    // to the window, so the cast tests the real grid and not a temporary wrapper.
    auto* pGrid = dynamic_cast<CTsyDlgGrid*>(CWnd::FromHandlePermanent(::GetDlgItem(form.m_hWnd, 6115)));
    ASSERT_NE(pGrid, nullptr) << "control 6115 is a CTsyDlgGrid";
    EXPECT_EQ(pGrid->GetRowCount(), 256u);
    CString label;
    form.GetDlgItemText(1009, label);
    EXPECT_EQ(label, "Assortment Id");
    // The form goes before its owner, so each window is destroyed explicitly while its C++ object
    // is still alive.
    form.DestroyWindow();
    host.DestroyWindow();
}

TEST(AssortplanModule, TheCellDragCursorIsTheLibrarysOwnArrowCarryingACell)
{
    testsupport::QtApp();
    ASSERT_TRUE(EnsureAssortplanLoaded());
    const HCURSOR cursor = ::LoadCursor(AssortplanInstance(), MAKEINTRESOURCE(460));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(::LoadCursor(AssortplanInstance(), MAKEINTRESOURCE(460)), cursor) << "loaded once";
    // The same number asked of the application's module must find nothing, which proves that the
    // picture comes from the library.
    EXPECT_EQ(::LoadCursor(GetModuleHandle("oxel.DLL"), MAKEINTRESOURCE(460)), nullptr) << "not the application's";
    const QCursor shown = AfxQtCursor(cursor);
    EXPECT_EQ(shown.hotSpot(), QPoint(0, 0)) << "the arrow's tip";
    const QImage picture = shown.pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(32, 32));
    // Masks off the alpha byte and compares only red, green and blue. Transparency is checked
    // separately with qAlpha, because a transparent pixel's colour says nothing about what is
    // seen.
    auto colour = [&](int x, int y) { return picture.pixel(x, y) & 0xFFFFFFu; };
    EXPECT_EQ(qAlpha(picture.pixel(0, 1)), 255);
    EXPECT_EQ(colour(0, 1), 0u) << "the arrow's black edge";
    EXPECT_EQ(colour(1, 2), 0xFFFFFFu) << "its white inside";
    EXPECT_EQ(colour(10, 8), 0u) << "the cell's frame";
    EXPECT_EQ(colour(7, 9), 0xFFFFFFu) << "the cell's inside";
    EXPECT_EQ(qAlpha(picture.pixel(15, 15)), 0) << "transparent around";
    EXPECT_EQ(qAlpha(picture.pixel(9, 11)), 0) << "and in the cell's middle";
}
