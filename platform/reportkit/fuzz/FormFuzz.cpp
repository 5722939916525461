// Feeds arbitrary bytes to the report form reader (CRkForm::Read): each must end in a form,
// Unreadable or NotAForm, never in a crash, a leak or undefined behaviour.
#include "RkForm.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int fd = memfd_create("reportkit-form-fuzz", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || (size > 0 && pwrite(fd, data, size, 0) != ssize_t(size)))
        std::abort();
    CRkForm form;
    if (form.Read(path) != CRkForm::Ok && (!form.fields.empty() || !form.sorts.empty()))
        std::abort();  // a refused form is left empty
    return 0;
}
