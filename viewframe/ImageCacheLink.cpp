/*
 * Holds the one registered link in a function-local static, null until the first Register call.
 */
#include "ImageCacheLink.h"

namespace {
CImageCacheLink*& RegisteredImageCacheLink()
{
    static CImageCacheLink* link = nullptr;
    return link;
}
}  // namespace

CImageCacheLink* CImageCacheLink::Get() { return RegisteredImageCacheLink(); }

void CImageCacheLink::Register(CImageCacheLink* pLink) { RegisteredImageCacheLink() = pLink; }
