// CPageRender: the page converter of the web layout distribution. Initialize installs the
// site's Resources folder below the web root (a stylesheet per page format and the store
// report page) where it is missing; Process turns every XML page of a store folder into the
// index.html beside it.
#pragma once

#include "core/String.h"

class CPageRender {
public:
    // The Resources folder below the web root: each of its files written when missing, never
    // over a file the site has (two converters starting together install it once). False when
    // it cannot be written.
    bool Initialize(const CString& webRoot);
    // Writes index.html beside every page (a folder's "lv..." XML named as its folder, or the
    // store's own page) below the store folder, with the Resources stylesheet of its format.
    // False when a stylesheet cannot be read or a page cannot be converted or written; the
    // other pages are still converted.
    bool Process(const CString& storeFolder);

    // The file names inside Resources.
    static const char* const kLocationStylesheet;
    static const char* const kSectionStylesheet;
    static const char* const kStoreReport;

private:
    CString m_strWebRoot;
};
