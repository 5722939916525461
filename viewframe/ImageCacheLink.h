// CImageCacheLink: how the libraries below the view engine reach its product image and line
// shape caches (the application hands its settings, the grids draw their image cells). The
// caches live in the view engine, which builds on this library, so the engine registers its
// link when it attaches and takes it back when it detaches.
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
    // Draws the line shape of the name (a ".shp" file found along the folder list) into the
    // rectangle for the user key (see CLineShapeHolder::DrawLineShape); 0 when nothing was
    // drawn.
    virtual int DrawLineShape(void* user, CDC* pDC, const CString& folders, const CString& name, const CRect& rect,
                              int stretch)
    {
        (void)user, (void)pDC, (void)folders, (void)name, (void)rect, (void)stretch;
        return 0;
    }
    // Drops the line shapes cached for the user key.
    virtual void UnregisterLineShapes(void* user) { (void)user; }

    // The nine clear-colour values: red low, high and show, then green, then blue.
    virtual void SetClearColors(const unsigned colors[9]) = 0;

    // The link the engine registered, or null while no engine is attached.
    static CImageCacheLink* Get();
    // Registers the link (null: none).
    static void Register(CImageCacheLink* pLink);

protected:
    ~CImageCacheLink() = default;
};
