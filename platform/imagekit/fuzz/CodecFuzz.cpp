// Feeds arbitrary bytes to the readers of the image libraries (afx::image::Read): the first
// byte chooses BMP, PNG, JPEG, TIFF or GIF, whose signature starts the file the rest is
// written to. Each read must end in a picture within the size limit or in none, never in a
// crash, a leak or an allocation of what a header merely claims.
#include "gdiplus/ImageCodec.h"
#include "gdiplus/ImageLimits.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The file every input is written to: in memory, by its descriptor's name.
const std::string& CodecFuzzFile(int& descriptor)
{
    static int fd = memfd_create("imagekit-codec-fuzz", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    descriptor = fd;
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const std::string_view signatures[] = {std::string_view("BM", 2), std::string_view("\x89PNG\r\n\x1a\n", 8),
                                                  std::string_view("\xFF\xD8", 2), std::string_view("II*\0", 4),
                                                  std::string_view("GIF8", 4)};
    const std::string_view signature = signatures[data[0] % 5];
    std::vector<std::uint8_t> file(data + 1, data + size);
    const bool bigEndianTiff = data[0] % 5 == 3 && file.size() >= 4 && std::equal(file.begin(), file.begin() + 4, "MM\0*");
    if (file.size() < signature.size())
        file.resize(signature.size());
    if (!bigEndianTiff)
        std::copy(signature.begin(), signature.end(), file.begin());
    int fd = -1;
    const std::string& path = CodecFuzzFile(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, file.data(), file.size(), 0) != ssize_t(file.size()))
        std::abort();
    const QImage image = afx::image::Read(path);
    if (!image.isNull() && !afx::image::FitsLimits(image.width(), image.height()))
        std::abort();
    return 0;
}
