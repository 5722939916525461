// CFileStatus: what CFile::GetStatus tells of a file.
#pragma once

#include "core/Time.h"
#include "core/Types.h"

struct CFileStatus {
    CTime m_ctime;           // when the file's status last changed (Linux has no creation time)
    CTime m_mtime;           // last modification
    CTime m_atime;           // last access
    ULONGLONG m_size = 0;    // length in bytes
    BYTE m_attribute = 0;    // CFile::Attribute bits
    TCHAR m_szFullName[MAX_PATH] = {};  // absolute path, cut to fit
};
