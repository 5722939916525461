// IKAnyDecoder: reads a picture of any format the kit knows, chosen by the content, from a
// file or a URL. BMP, PNG, JPEG, TIFF and GIF go through the framework's image codecs (the
// ones GDI+ uses); TGA and PSD are read here. A URL (http or https) is fetched through the
// framework's download cache, with its size and time limits, and the cached file decoded.
#pragma once

#include <string>

class IKBitmap;

class IKAnyDecoder {
public:
    // Throw IKException when the source can't be read or decoded.
    void MakeBmpFromFile(const std::string& path, IKBitmap& bitmap) const;
    void MakeBmpFromURL(const std::string& url, IKBitmap& bitmap) const;
    // Pictures of more pixels than this are scaled down to it, keeping their proportions, as
    // they are read (0, the default: read at their own size).
    void SetMaxPixels(long long pixels) { m_maxPixels = pixels; }

private:
    long long m_maxPixels = 0;
};

// The readers of the two formats the framework's codecs don't know, from the file's bytes;
// they throw IKException for anything they can't read whole.
namespace imagekit {
bool LooksLikePsd(const unsigned char* data, size_t size);
bool LooksLikeTga(const unsigned char* data, size_t size);
void ReadPsd(const unsigned char* data, size_t size, IKBitmap& bitmap);
void ReadTga(const unsigned char* data, size_t size, IKBitmap& bitmap);
}  // namespace imagekit
