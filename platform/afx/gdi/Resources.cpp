/*
 * Finds a bitmap resource, locks its bytes and decodes them into a QImage; a failure at any step
 * gives a null image.
 */
#include "gdi/Resources.h"

#include "resources/Resource.h"

namespace afx::gdi {

QImage LoadResourceBitmap(UINT id, LPCTSTR name)
{
    // A name wins over the id, which is used only when name is null.
    LPCTSTR resource = name ? name : MAKEINTRESOURCE(id);
    HINSTANCE module = AfxFindResourceHandle(resource, RT_BITMAP);
    HRSRC found = FindResource(module, resource, RT_BITMAP);
    if (!found)
        return {};
    const auto* bytes = static_cast<const uchar*>(LockResource(LoadResource(module, found)));
    const DWORD size = SizeofResource(module, found);
    QImage picture;
    if (!bytes || !picture.loadFromData(bytes, int(size), "BMP"))
        return {};
    return picture;
}

}  // namespace afx::gdi
