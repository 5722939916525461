#include "gdi/Resources.h"

#include <mutex>

namespace afx::gdi {

namespace {
std::mutex sourceLock;
BitmapSource& source()
{
    static BitmapSource s;
    return s;
}
}  // namespace

void SetBitmapSource(BitmapSource s)
{
    std::lock_guard<std::mutex> lock(sourceLock);
    source() = std::move(s);
}

QImage LoadResourceBitmap(UINT id, LPCTSTR name)
{
    BitmapSource s;
    {
        std::lock_guard<std::mutex> lock(sourceLock);
        s = source();
    }
    return s ? s(id, name) : QImage();
}

}  // namespace afx::gdi
