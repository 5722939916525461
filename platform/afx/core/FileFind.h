// CFileFind: lists the files of a folder that match a name with wildcards.
//
// FindFile takes a path whose last part may hold '*' (any run of characters) and '?' (one
// character), matched without regard to case as on Windows; "*.*" matches every name,
// "." and ".." included. Without wildcards it finds that one file or folder. Separators
// are '/' or '\\' (see core/File.h); the paths it gives back use '/'. The entries are
// taken when FindFile runs and come in name order ("." and ".." first), compared
// without regard to case.
//
// As in the framework, FindNextFile must be called before the first entry can be read,
// and it returns FALSE when the entry it moved to is the last one:
//     BOOL more = finder.FindFile("data\\*.cfg");
//     while (more) { more = finder.FindNextFile(); use(finder.GetFilePath()); }
#pragma once

#include "core/Object.h"
#include "core/String.h"
#include "core/Time.h"

#include <ctime>
#include <string>
#include <vector>

#ifndef FILE_ATTRIBUTE_READONLY
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#define FILE_ATTRIBUTE_COMPRESSED 0x00000800
#endif

class CFileFind : public CObject {
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind() = default;

    // Starts a search (NULL means "*.*" in the current folder); FALSE when nothing matches.
    virtual BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    // Moves to the next entry; FALSE when that entry is the last (or there is none).
    virtual BOOL FindNextFile();
    // Ends the search.
    void Close();

    // The current entry: its name ("set.cfg"), title ("set"), path and folder ("dir/").
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFilePath() const;
    virtual CString GetRoot() const;
    ULONGLONG GetLength() const;
    virtual BOOL GetLastWriteTime(CTime& refTime) const;
    virtual BOOL GetLastAccessTime(CTime& refTime) const;
    // Linux keeps no creation time; this is the time of the last status change.
    virtual BOOL GetCreationTime(CTime& refTime) const;

    // FILE_ATTRIBUTE_ bits of the current entry, as CFile::GetStatus gives them
    // (FILE_ATTRIBUTE_NORMAL when no other applies).
    DWORD GetAttributes() const;
    virtual BOOL MatchesMask(DWORD dwMask) const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
    BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
    BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
    BOOL IsCompressed() const { return MatchesMask(FILE_ATTRIBUTE_COMPRESSED); }
    // "." or "..".
    virtual BOOL IsDots() const;

private:
    struct Entry {
        std::string name;
        unsigned mode = 0;
        ULONGLONG size = 0;
        std::time_t mtime = 0;
        std::time_t atime = 0;
        std::time_t ctime = 0;
    };
    // The current entry; raises CInvalidArgException when there is none.
    const Entry& Current() const;

    std::string m_root;  // folder of the search, with a trailing '/' (empty: current folder)
    std::vector<Entry> m_entries;
    std::size_t m_nNext = 0;
    bool m_bHasCurrent = false;
};
