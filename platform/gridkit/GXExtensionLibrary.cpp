#include "GXExtensionLibrary.h"

#include "GXInit.h"

#include "resources/Resource.h"
#include "win32/Module.h"

namespace {

// The grid kit's texts in the system's default language.
constexpr WORD kGridLanguage = 0x0800;

}  // namespace

BOOL GXExtensionLibrary::Attach(HINSTANCE instance, LPCTSTR languageBase)
{
    if (m_bAttached)
        return TRUE;
    GXInitForModule(instance, kGridLanguage);
    if (!AfxInitExtensionModule(m_extension, instance))
        return FALSE;
    if (HINSTANCE language = AfxLoadUserLanguageSet(languageBase))
        m_extension.hResource = language;
    m_bAttached = TRUE;
    // The link object belongs to the extension module: AfxTermExtensionModule deletes it.
    new CDynLinkLibrary(m_extension);
    return TRUE;
}

void GXExtensionLibrary::Detach()
{
    if (!m_bAttached)
        return;
    GXUnregisterClasses(m_extension.hModule);
    HINSTANCE language = m_extension.hResource != m_extension.hModule ? m_extension.hResource : nullptr;
    AfxTermExtensionModule(m_extension);
    if (language)
        FreeLibrary(language);
    m_extension = AFX_EXTENSION_MODULE{};
    m_bAttached = FALSE;
}
