// CBuffer: the data layer's buffer pool. Rows and their values are freed to the process's
// allocator as they go; Reclaim hands the memory the allocator keeps free back to the system,
// after a large plan was opened or closed.
#pragma once

class CBuffer {
public:
    // Returns the free memory of the pool to the system.
    static void Reclaim();
};
