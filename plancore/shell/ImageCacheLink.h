// CImageCacheLink: how the application hands settings to the product image cache. The cache
// lives in the view engine, which builds on this library, so the engine registers its link
// when it attaches and takes it back when it detaches.
#pragma once

class CImageCacheLink {
public:
    // The nine clear-colour values: red low, high and show, then green, then blue.
    virtual void SetClearColors(const unsigned colors[9]) = 0;

    // The link the engine registered, or null while no engine is attached.
    static CImageCacheLink* Get();
    // Registers the link (null: none).
    static void Register(CImageCacheLink* pLink);

protected:
    ~CImageCacheLink() = default;
};
