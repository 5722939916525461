// Feeds arbitrary bytes to the kit's own readers (the first byte chooses TGA or PSD): each
// must end in a picture or an IKException, never in a crash, a leak or undefined behaviour.
#include "IKBitmap.h"
#include "IKDecoder.h"
#include "IKException.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    IKBitmap bitmap;
    try {
        if (data[0] & 1)
            imagekit::ReadPsd(data + 1, size - 1, bitmap);
        else
            imagekit::ReadTga(data + 1, size - 1, bitmap);
    } catch (const IKException&) {
    }
    return 0;
}
