// ImageLib: a product picture with a pristine copy, behind one interface; ImgPaintLib, its
// one implementation, over the image kit. Every operation returns a status, 0 on success.
#pragma once

#include <cstddef>
#include <vector>

#include "IKBitmap.h"
#include "IKDecoder.h"

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/String.h"
#include "core/Types.h"

class CDC;

class ImageLib : public CObject {
public:
    // Status codes.
    enum : WORD {
        IL_OK = 0,
        IL_NOT_LOADED = 0xFC8C,
        IL_LOAD_FAILED = 0xFC20,
        IL_BITS_FAILED = 0xFC8E,
        IL_SIZE_FAILED = 0xFC1B,
        IL_RESIZE_FAILED = 0xFC1F,
        IL_ROTATE_FAILED = 0xFC22,
        IL_CONTRAST_FAILED = 0xFC8D,
        IL_DRAW_FAILED = 0xFC90
    };

    // Reads the picture of a path, or of a URL when it holds "http://", "https://" or "ftp://".
    virtual WORD Load(const CString& source) = 0;
    virtual WORD IsLoaded(int& loaded) const = 0;
    // Whether the decoded file carries transparency, taken at load.
    virtual WORD HasAlpha(int& alpha) const = 0;
    virtual WORD Unload() = 0;
    virtual WORD GetBits(void*& bits) = 0;
    virtual WORD GetBitsPerPixel(int& bits) const = 0;
    virtual WORD GetSize(CSize& size) const = 0;
    virtual WORD GetWidth(int& width) const = 0;
    virtual WORD GetHeight(int& height) const = 0;
    // The working picture becomes its bilinear resize to the rectangle's size.
    virtual WORD Resize(CRect rect) = 0;
    // Turns the working picture by the quarter turn the angle rounds to (see the source).
    virtual WORD Rotate(double degrees) = 0;
    virtual WORD Contrast(double contrast, BYTE offset = 128) = 0;
    // Draws the whole working picture into the rectangle.
    virtual WORD Draw(CDC* pDC, CRect rect) = 0;
    // The working picture becomes a copy of the pristine one.
    virtual WORD Restore() = 0;

    // The bytes of pixels the picture holds (its working and pristine pictures and the
    // copies kept).
    virtual std::size_t GetBytesHeld() const = 0;
    // Lets the pristine picture go while the working one is a picture of its own: drawing it
    // as it is needs no pristine one, and the next preparation reads the file again. The
    // bytes let go.
    virtual std::size_t DropPristine() = 0;
};

class ImgPaintLib : public ImageLib {
public:
    // Product pictures are read scaled down to at most this many pixels (a 4096 x 4096
    // picture), whatever their file holds.
    static constexpr long long kMaxPicturePixels = 16LL * 1024 * 1024;

    ImgPaintLib();
    WORD Load(const CString& source) override;
    WORD IsLoaded(int& loaded) const override;
    WORD HasAlpha(int& alpha) const override;
    WORD Unload() override;
    WORD GetBits(void*& bits) override;
    WORD GetBitsPerPixel(int& bits) const override;
    WORD GetSize(CSize& size) const override;
    WORD GetWidth(int& width) const override;
    WORD GetHeight(int& height) const override;
    WORD Resize(CRect rect) override;
    WORD Rotate(double degrees) override;
    WORD Contrast(double contrast, BYTE offset = 128) override;
    WORD Draw(CDC* pDC, CRect rect) override;
    WORD Restore() override;
    std::size_t GetBytesHeld() const override;
    std::size_t DropPristine() override;

    // The file name or URL last loaded.
    const CString& GetSource() const { return m_strSource; }

private:
    // The working picture as it stands, and the copy of the pristine one a Restore put off.
    const IKBitmap& Working() const;
    void TakePristine();
    // The pristine picture, read again when it was let go; false when that read fails.
    bool EnsurePristine();
    // The source of a filter: the pristine picture while the working one is it (no copy is
    // made first), else the working picture.
    const IKBitmap& FilterSource();

    CString m_strSource;
    bool m_bLoaded = false;
    BYTE m_bAlpha = 0;
    IKBitmap m_picture;
    IKBitmap m_pristine;
    CSize m_pristineSize;
    bool m_bPristineDropped = false;  // let go to keep the picture cache within its budget
    bool m_bRestorePending = false;  // the working picture is the pristine one, not yet copied
    IKAnyDecoder m_decoder;
    // While the working picture is the pristine one turned by m_nTurn degrees (after Load or
    // Restore and quarter turns only), its resized copies are kept by size: a wall of one
    // product at two rounded sizes resizes each once.
    struct Sized {
        int turn, width, height;
        IKBitmap picture;
    };
    bool m_bKnown = false;
    int m_nTurn = 0;
    std::vector<Sized> m_sized;
};
