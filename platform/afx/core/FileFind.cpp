/*
 * Takes a snapshot of a folder and hands it out entry by entry. FindFile splits the path, gathers
 * the names that match, reads their status and sorts them into m_entries; FindNextFile then moves
 * m_nNext, which stays one past the current entry. The getters go through Current, so they raise
 * an exception until FindNextFile has been called once. Changes on disk after FindFile don't show
 * until it runs again.
 */
#include "core/FileFind.h"

#include "core/Exception.h"
#include "core/File.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <sys/stat.h>

IMPLEMENT_DYNAMIC(CFileFind, CObject)

namespace {

char Fold(char ch)
{
    // tolower is undefined for negative values other than EOF, which a signed char above 0x7F
    // would give, hence the cast.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

// Wildcard match without regard to case; '*' any run, '?' one character.
bool Matches(const std::string& pattern, const std::string& name)
{
    // Only the latest '*' is remembered: starP is its place, starN where the text after it is
    // being tried. On a mismatch that '*' takes one more character and matching resumes behind it.
    // "a*b" against "axbb" tries 'b' at 'x', then at the first 'b', which leaves a character over,
    // then at the last one, and succeeds.
    std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the pattern may only be '*', each matching nothing.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool NameLess(const std::string& a, const std::string& b)
{
    const auto dots = [](const std::string& s) { return s == "." ? 0 : s == ".." ? 1 : 2; };
    if (dots(a) != dots(b))
        return dots(a) < dots(b);
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [](char x, char y) { return Fold(x) < Fold(y); });
    const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                      [](char x, char y) { return Fold(x) < Fold(y); });
    // Names equal but for case fall back to byte order ("Set" before "set"), so different names
    // never tie.
    return less || (!greater && a < b);
}

}  // namespace

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    Close();
    const std::string path = afx::NativePath(pstrName ? pstrName : "*.*");
    const std::size_t slash = path.rfind('/');
    // "data\\*.cfg" gives the root "data/" and the pattern "*.cfg"; a path ending in a separator
    // has no pattern and finds nothing.
    m_root = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
    if (pattern.empty())
        return FALSE;
    // Taken literally, "*.*" would miss names without a dot.
    if (pattern == "*.*")
        pattern = "*";
    const std::string folder = m_root.empty() ? std::string(".") : m_root;

    std::vector<std::string> names;
    if (pattern.find_first_of("*?") == std::string::npos) {
        // No folder scan here, so this name must match the case on disk; the stat below decides
        // whether it exists.
        names.push_back(pattern);
    } else if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (Matches(pattern, entry->d_name))
                names.emplace_back(entry->d_name);
        }
        ::closedir(dir);
    }

    for (const std::string& name : names) {
        struct stat st {};
        // stat follows links, so a link is listed with its target's size, times and mode.
        if (::stat((folder + "/" + name).c_str(), &st) != 0)
            continue;  // gone meanwhile, or a dangling link
        m_entries.push_back({name, static_cast<unsigned>(st.st_mode), static_cast<ULONGLONG>(st.st_size),
                             st.st_mtime, st.st_atime, st.st_ctime});
    }
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return NameLess(a.name, b.name); });
    return !m_entries.empty();
}

BOOL CFileFind::FindNextFile()
{
    if (m_nNext >= m_entries.size())
        return FALSE;
    ++m_nNext;
    m_bHasCurrent = true;
    // The result tells whether more entries follow, not whether this call moved. With one entry
    // the first call returns FALSE, yet that entry is now current and must still be read.
    return m_nNext < m_entries.size();
}

void CFileFind::Close()
{
    m_root.clear();
    m_entries.clear();
    m_nNext = 0;
    m_bHasCurrent = false;
}

const CFileFind::Entry& CFileFind::Current() const
{
    if (!m_bHasCurrent)
        AfxThrowInvalidArgException();
    // m_bHasCurrent is set only after m_nNext was raised, so the index can't drop below zero.
    return m_entries[m_nNext - 1];
}

CString CFileFind::GetFileName() const
{
    return CString(Current().name);
}

CString CFileFind::GetFileTitle() const
{
    const std::string& name = Current().name;
    const std::size_t dot = name.rfind('.');
    // ".profile" stays whole, as its only dot comes first; ".." needs the IsDots test, its last
    // dot being at 1. "a.tar.gz" gives "a.tar".
    if (dot == std::string::npos || dot == 0 || IsDots())
        return CString(name);
    return CString(name.substr(0, dot));
}

CString CFileFind::GetFilePath() const
{
    // Without a folder in the search path this is the bare name, with no "./" before it.
    return CString(m_root + Current().name);
}

CString CFileFind::GetRoot() const
{
    return CString(m_root);
}

ULONGLONG CFileFind::GetLength() const
{
    return Current().size;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const
{
    refTime = CTime(Current().mtime);
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const
{
    refTime = CTime(Current().atime);
    return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const
{
    refTime = CTime(Current().ctime);
    return TRUE;
}

DWORD CFileFind::GetAttributes() const
{
    const Entry& entry = Current();
    const DWORD attributes = afx::FileAttributes(entry.name, entry.mode);
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    // One shared bit is enough; the mask need not match in full.
    return (GetAttributes() & dwMask) != 0;
}

BOOL CFileFind::IsDots() const
{
    const std::string& name = Current().name;
    return name == "." || name == "..";
}
