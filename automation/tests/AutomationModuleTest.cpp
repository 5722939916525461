// The library's start-up: attached, it has started the grid kit, registered the dialog grid
// control's class and joined the chain with the user language's set (the German set beside
// the test program) or its own resources; detached, it has left the chain.
#include "AutomationModule.h"

#include "TessGridWnd.h"

#include "GXInit.h"

#include "resources/Resource.h"
#include "win32/Module.h"
#include "window/WindowRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The library attached anew under the user language of a locale, detached again at the end
// with the locale restored.
class AutomationAttachedUnder {
public:
    explicit AutomationAttachedUnder(const char* locale)
    {
        if (const char* previous = std::getenv("LC_ALL"))
            m_previous = previous;
        AutomationDllMain(GetModuleHandle("automation.DLL"), DLL_PROCESS_DETACH, nullptr);
        setenv("LC_ALL", locale, 1);
        m_attached = AutomationDllMain(GetModuleHandle("automation.DLL"), DLL_PROCESS_ATTACH, nullptr);
    }
    ~AutomationAttachedUnder()
    {
        AutomationDllMain(GetModuleHandle("automation.DLL"), DLL_PROCESS_DETACH, nullptr);
        if (m_previous)
            setenv("LC_ALL", m_previous->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    AutomationAttachedUnder(const AutomationAttachedUnder&) = delete;
    AutomationAttachedUnder& operator=(const AutomationAttachedUnder&) = delete;

    BOOL Attached() const { return m_attached; }

private:
    std::optional<std::string> m_previous;
    BOOL m_attached = FALSE;
};

// The string of the resource chain; empty when no module of the chain holds it.
std::string AutomationChainString(UINT id)
{
    char buffer[256];
    return AfxLoadString(id, buffer, sizeof buffer) > 0 ? buffer : "";
}

const UINT kGermanOnlyString = 41990;

}  // namespace

TEST(AutomationModule, AttachingJoinsTheUserLanguagesSetToTheChainUntilDetach)
{
    {
        AutomationAttachedUnder attached("de_DE.UTF-8");
        ASSERT_TRUE(attached.Attached());
        EXPECT_EQ(AutomationInstance(), GetModuleHandle("automation.DLL"));
        EXPECT_EQ(AutomationChainString(kGermanOnlyString), "Profile der Automatisierung");
        EXPECT_TRUE(GXIsInitialized());
        EXPECT_NE(AfxFindWindowClass(TESSGRID_WNDCLASS), nullptr);
    }
    EXPECT_EQ(AutomationInstance(), nullptr);
    EXPECT_EQ(AutomationChainString(kGermanOnlyString), "") << "the set left the chain with the library";
}

TEST(AutomationModule, WithoutALanguageSetTheLibrarysOwnResourcesServe)
{
    AutomationAttachedUnder attached("en_US.UTF-8");
    ASSERT_TRUE(attached.Attached()) << "a missing language set is no error";
    EXPECT_EQ(AutomationInstance(), GetModuleHandle("automation.DLL"));
    EXPECT_EQ(AutomationChainString(kGermanOnlyString), "");
}

TEST(AutomationModule, TheLoadFailsOnlyWhenTheExtensionModuleCannotStart)
{
    AutomationDllMain(GetModuleHandle("automation.DLL"), DLL_PROCESS_DETACH, nullptr);
    EXPECT_FALSE(AutomationDllMain(nullptr, DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(AutomationInstance(), nullptr);
    // Loading it as its dialogs do attaches it again.
    EXPECT_TRUE(EnsureAutomationLoaded());
    EXPECT_EQ(AutomationInstance(), GetModuleHandle("automation.DLL"));
    AutomationDllMain(GetModuleHandle("automation.DLL"), DLL_PROCESS_DETACH, nullptr);
}
