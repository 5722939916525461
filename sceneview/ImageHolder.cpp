#include "ImageHolder.h"


namespace {

CImageHolder* g_pImages = nullptr;

}  // namespace

COLORREF CImageHolder::s_keyColor = RGB(255, 255, 255);

CImageHolder* CImageHolder::Instance()
{
    if (!g_pImages)
        g_pImages = new CImageHolder;
    return g_pImages;
}

CImageHolder::~CImageHolder()
{
    Flush();
    if (g_pImages == this)
        g_pImages = nullptr;
}

void CImageHolder::SetClearColors(UINT redLow, UINT redHigh, UINT redShow, UINT greenLow, UINT greenHigh,
                                  UINT greenShow, UINT blueLow, UINT blueHigh, UINT blueShow)
{
    m_clearColors = CLEARCOLORS{redLow, redHigh, redShow, greenLow, greenHigh, greenShow, blueLow, blueHigh, blueShow};
    s_keyColor = RGB(redShow, greenShow, blueShow);
}

void CImageHolder::Unregister(void* user)
{
    UnregisterCacheUser<CImageInstance>(m_images, user);
}

void CImageHolder::Unregister(void* user, const CString& name)
{
    UnregisterCacheUser<CImageInstance>(m_images, user, name.GetString());
}

void CImageHolder::Flush()
{
    FlushCache<CImageInstance>(m_images);
}
