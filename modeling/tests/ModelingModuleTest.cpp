// The library's start-up: attached, it has started the grid kit and registered the dialog grid
// control's class in its own instance, so that a page holding that control opens; a failed
// extension start fails the load and nothing else.
#include "ModelingModule.h"

#include "TessGridWnd.h"

#include "GXInit.h"

#include "afxdlgs.h"
#include "resources/Resource.h"
#include "win32/Module.h"
#include "window/WindowRecord.h"

#include "DialogHooks.h"
#include "QtApp.h"

#include <gtest/gtest.h>

namespace {

HINSTANCE ModelingModule() { return GetModuleHandle("modeling.DLL"); }

// A page template of the program's that holds a dialog grid control (553).
constexpr UINT kPageWithGrid = 489;
constexpr int kGridControl = 553;

}  // namespace

TEST(ModelingModule, AttachingRegistersTheGridControlInTheLibrarysInstance)
{
    testsupport::QtApp();
    ModelingDllMain(ModelingModule(), DLL_PROCESS_DETACH, nullptr);
    ASSERT_TRUE(ModelingDllMain(ModelingModule(), DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(ModelingInstance(), ModelingModule());
    EXPECT_TRUE(GXIsInitialized());
    const AfxWindowClass* grid = AfxFindWindowClass(TESSGRID_WNDCLASS);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->wc.hInstance, ModelingModule());

    HINSTANCE resources = GetModuleHandle("oxel.DLL");
    AfxAddResourceModule(resources, resources);
    CPropertySheet sheet("Modeling");
    CPropertyPage page(kPageWithGrid);
    sheet.AddPage(&page);
    bool opened = false;
    testsupport::SheetScript script;
    script.OnPage(kPageWithGrid, [&](CPropertySheet& shown, CPropertyPage& active) {
        CWnd* control = active.GetDlgItem(kGridControl);
        opened = control && dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(control->m_hWnd)) != nullptr;
        shown.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    AfxRemoveResourceModule(resources, resources);
    EXPECT_TRUE(opened) << "the page's grid control was made as the library's dialog grid";

    ModelingDllMain(ModelingModule(), DLL_PROCESS_DETACH, nullptr);
    EXPECT_EQ(ModelingInstance(), nullptr);
}

TEST(ModelingModule, TheLoadFailsOnlyWhenTheExtensionModuleCannotStart)
{
    testsupport::QtApp();
    ModelingDllMain(ModelingModule(), DLL_PROCESS_DETACH, nullptr);
    EXPECT_FALSE(ModelingDllMain(nullptr, DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(ModelingInstance(), nullptr);
    EXPECT_TRUE(EnsureModelingLoaded()) << "loading it as the wizard does attaches it again";
    EXPECT_EQ(ModelingInstance(), ModelingModule());
    ModelingDllMain(ModelingModule(), DLL_PROCESS_DETACH, nullptr);
}
