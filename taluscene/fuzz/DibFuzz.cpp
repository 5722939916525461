// Feeds arbitrary bytes to the bitmap file reader (OpenDIB) and walks the rows of what it
// returns as the DIB's users do: a DIB it hands out must hold every row its header declares.
#include "core/DibUtil.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The sum of the bytes of every row of an uncompressed DIB (run-length DIBs are not rows).
unsigned SumOfDibRows(const BITMAPINFOHEADER& h)
{
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
        return 0;
    const std::size_t rowBytes = ((std::size_t(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    const std::size_t rows = std::size_t(h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight);
    const std::size_t table = h.biBitCount <= 8 ? h.biClrUsed * 4 : (h.biCompression == BI_BITFIELDS ? 12 : 0);
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(&h + 1) + table;
    unsigned sum = 0;
    for (std::size_t i = 0; i < rowBytes * rows; ++i)
        sum += pixels[i];
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int fd = memfd_create("taluscene-dib-fuzz", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || (size > 0 && pwrite(fd, data, size, 0) != ssize_t(size)))
        std::abort();
    HDIB dib = OpenDIB(path.c_str());
    if (!dib)
        return 0;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    volatile unsigned sum = SumOfDibRows(*header);
    (void)sum;
    GlobalUnlock(dib);
    GlobalFreeDIB(dib);
    return 0;
}
