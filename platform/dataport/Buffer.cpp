/*
 * Asks glibc to return free heap memory, keeping no padding.
 */
#include "Buffer.h"

#include <malloc.h>

void CBuffer::Reclaim()
{
    malloc_trim(0);
}
