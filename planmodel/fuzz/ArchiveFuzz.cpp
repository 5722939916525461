// Feeds arbitrary archives to the archive readers of the model and of the framework's
// collections (ArchiveReaders.h; the first byte chooses the reader): each must end in what
// it read or a CArchiveException, never in a crash, a leak or undefined behaviour.
#include "ArchiveReaders.h"

#include "afx.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto reader = static_cast<ArchiveReader>(data[0] % archiveReaderCount);
    CMemFile file;
    file.Write(data + 1, static_cast<UINT>(size - 1));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    try {
        ReadWith(reader, ar);
    } catch (CArchiveException* e) {
        e->Delete();
    }
    return 0;
}
