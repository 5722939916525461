// Feeds arbitrary bytes to the drawing reader as a file: each must end in a drawing or a
// refusal with its reason, never in a crash, an exception, a leak or undefined behaviour.
#include "CadDrawing.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One file in memory for the whole run, rewritten for each input; the reader opens it
    // by its path as it opens a store's drawing.
    static const int fd = memfd_create("drawing.dxf", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0)
        std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0)
            std::abort();
        done += static_cast<std::size_t>(n);
    }
    cadfile::Drawing drawing;
    std::string error;
    if (!cadfile::ReadDrawing(path, drawing, &error) && error.empty())
        std::abort();   // a refusal always says why
    drawing.ComputeExtents();
    return 0;
}
