/*
 * Turns a file or a URL into an IKBitmap, scaled down to the decoder's pixel bound if one is set.
 * A file is offered to the framework's codecs first; if they return no image, its bytes are read
 * whole and tried as PSD, then as TGA. A URL is downloaded to the cache and then takes the same
 * path as a file, and failures end in IKException.
 */
#include "IKDecoder.h"

#include "IKBitmap.h"
#include "IKException.h"
#include "IKFilters.h"

#include "core/File.h"
#include "gdiplus/ImageCodec.h"
#include "win32/UrlDownload.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The most bytes of a TGA or PSD file the kit reads.
constexpr std::streamoff kMaxFileBytes = 256LL * 1024 * 1024;

std::vector<unsigned char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw IKException("cannot open " + path);
    // The size is taken by seeking to the end, so the limit is checked before any memory is
    // allocated. tellg gives -1 on failure, which the same test rejects.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileBytes)
        throw IKException("file too large: " + path);
    in.seekg(0);
    std::vector<unsigned char> data(static_cast<size_t>(size));
    // An empty file skips the read and gives an empty vector.
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), size))
        throw IKException("cannot read " + path);
    return data;
}

// The size a picture of width x height takes within the pixel bound, its proportions kept;
// the size itself when it fits.
QSize BoundedSize(long long width, long long height, long long maxPixels)
{
    if (maxPixels <= 0 || width <= 0 || height <= 0 || width * height <= maxPixels)
        return QSize(static_cast<int>(width), static_cast<int>(height));
    // Both sides shrink by the square root of the pixel ratio: 4000 x 3000 with a bound of 3000000
    // gives f = 0.5 and 2000 x 1500.
    const double f = std::sqrt(static_cast<double>(maxPixels) / static_cast<double>(width * height));
    // Rounding down keeps the product within the bound; the minimum of 1 stops a very thin picture
    // from getting a side of 0.
    return QSize(std::max(1, static_cast<int>(std::floor(static_cast<double>(width) * f))),
                 std::max(1, static_cast<int>(std::floor(static_cast<double>(height) * f))));
}

}  // namespace

void IKAnyDecoder::MakeBmpFromFile(const std::string& name, IKBitmap& bitmap) const
{
    const std::string path = afx::NativePath(name.c_str());
    bool alpha = false;
    // A null image is not yet an error here: it sends the file on to the PSD and TGA readers
    // below.
    QImage image = afx::image::Read(path, &alpha);
    if (!image.isNull()) {
        // Scaled while the decoded pixels are still the codec's, so that only the bounded
        // picture is copied into the bitmap.
        const QSize bounded = BoundedSize(image.width(), image.height(), m_maxPixels);
        // The bounded size already has the right proportions, so Qt is told to use it exactly.
        if (bounded != image.size())
            image = image.scaled(bounded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        bitmap.CreateFrom(image, alpha);
        return;
    }
    const std::vector<unsigned char> data = FileBytes(path);
    // PSD is tested first because it starts with a fixed signature, while TGA has none at its
    // start.
    if (imagekit::LooksLikePsd(data.data(), data.size()))
        imagekit::ReadPsd(data.data(), data.size(), bitmap);
    else if (imagekit::LooksLikeTga(data.data(), data.size()))
        imagekit::ReadTga(data.data(), data.size(), bitmap);
    else
        throw IKException("unknown picture format: " + path);
    const QSize bounded = BoundedSize(bitmap.GetWidth(), bitmap.GetHeight(), m_maxPixels);
    // The bitmap is both source and target, so Apply must finish reading the old pixels before it
    // replaces them.
    if (bounded != QSize(bitmap.GetWidth(), bitmap.GetHeight()))
        IKFilterResizeBilinear(bounded.width(), bounded.height()).Apply(bitmap, bitmap);
}

void IKAnyDecoder::MakeBmpFromURL(const std::string& url, IKBitmap& bitmap) const
{
    char cached[1024];
    if (URLDownloadToCacheFileA(nullptr, url.c_str(), cached, sizeof cached, 0, nullptr) != 0)
        throw IKException("download failed: " + url);
    // The cached file is decoded like a local one, so the pixel bound holds for downloads too.
    MakeBmpFromFile(cached, bitmap);
}
