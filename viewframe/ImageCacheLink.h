// CImageCacheLink: how the application hands settings to the product image cache. The cache
// lives in the view engine, which builds on this library, so the engine registers its link
// when it attaches and takes it back when it detaches.
#pragma once

class CDC;
class CRect;
class CString;

class CImageCacheLink {
public:
    // Draws the cached picture of the name from the folder into the rectangle for the user
    // key (see CImageHolder::DrawImage); 0 when nothing was drawn.
    virtual int DrawImage(void* user, CDC* pDC, const CString& folder, const CString& name, const CRect& rect,
                          bool scale, int fill, float angle)
    {
        (void)user, (void)pDC, (void)folder, (void)name, (void)rect, (void)scale, (void)fill, (void)angle;
        return 0;
    }
    // Drops the pictures cached for the user key.
    virtual void Unregister(void* user) { (void)user; }

    // The nine clear-colour values: red low, high and show, then green, then blue.
    virtual void SetClearColors(const unsigned colors[9]) = 0;

    // The link the engine registered, or null while no engine is attached.
    static CImageCacheLink* Get();
    // Registers the link (null: none).
    static void Register(CImageCacheLink* pLink);

protected:
    ~CImageCacheLink() = default;
};
