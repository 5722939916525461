// GXExtensionLibrary: the start-up every grid-using extension library of the program shares:
// the grid kit initialised for the library's instance, the framework's extension module, the
// language set of the user's language as the library's resources when there is one, and the
// library's link in the chain of extension libraries; and the way back.
#pragma once

#include "window/DynLinkLibrary.h"

class GXExtensionLibrary {
public:
    // Attaches the library of the instance, its language set named languageBase + the user
    // language's three-letter abbreviation + ".DLL". TRUE when attached (also when it was);
    // FALSE, with nothing attached, when the extension module cannot be initialised. The
    // library registers its grid windows' classes afterwards.
    BOOL Attach(HINSTANCE instance, LPCTSTR languageBase);
    // The grid kit's classes of the library go, then the extension module (its link leaves the
    // chain) and the language set.
    void Detach();

    BOOL IsAttached() const { return m_bAttached; }
    HINSTANCE Instance() const { return m_bAttached ? m_extension.hModule : nullptr; }

private:
    AFX_EXTENSION_MODULE m_extension{};
    BOOL m_bAttached = FALSE;
};
