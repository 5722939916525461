#include "core/File.h"

#include "core/FileStatus.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace afx {

std::string NativePath(LPCTSTR lpszPath)
{
    std::string path = lpszPath ? lpszPath : "";
    for (char& ch : path) {
        if (ch == '\\')
            ch = '/';
    }
    return path;
}

std::string FullPath(const std::string& path)
{
    std::error_code ec;
    fs::path full = fs::absolute(fs::path(path), ec);
    if (ec)
        return path;
    return full.lexically_normal().string();
}

BYTE FileAttributes(const std::string& name, unsigned mode)
{
    BYTE attributes = S_ISDIR(mode) ? CFile::directory : CFile::archive;
    if (!(mode & S_IWUSR))
        attributes |= CFile::readOnly;
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attributes |= CFile::hidden;
    return attributes;
}

}  // namespace afx

namespace {

void FillStatus(const std::string& fullPath, const struct stat& st, CFileStatus& rStatus)
{
    rStatus.m_ctime = CTime(st.st_ctime);
    rStatus.m_mtime = CTime(st.st_mtime);
    rStatus.m_atime = CTime(st.st_atime);
    rStatus.m_size = static_cast<ULONGLONG>(st.st_size);
    rStatus.m_attribute = afx::FileAttributes(fs::path(fullPath).filename().string(), st.st_mode);
    std::snprintf(rStatus.m_szFullName, sizeof(rStatus.m_szFullName), "%s", fullPath.c_str());
}

int OpenFlagsToPosix(UINT nOpenFlags)
{
    int flags = O_CLOEXEC;
    switch (nOpenFlags & 3) {
    case CFile::modeWrite:
        flags |= O_WRONLY;
        break;
    case CFile::modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    if (nOpenFlags & CFile::modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & CFile::modeNoTruncate))
            flags |= O_TRUNC;
    }
    return flags;
}

}  // namespace

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    if (m_fd >= 0)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_fd >= 0)
        Abort();
    const std::string path = afx::NativePath(lpszFileName);
    const int fd = path.empty() ? -1 : ::open(path.c_str(), OpenFlagsToPosix(nOpenFlags), 0666);
    if (fd < 0) {
        const int nErrno = path.empty() ? ENOENT : errno;
        if (pError != nullptr) {
            pError->m_cause = CFileException::OsErrorToException(nErrno);
            // A missing folder is a bad path, as on Windows; a missing file is not found.
            std::error_code ec;
            const fs::path folder = fs::path(path).parent_path();
            if (nErrno == ENOENT && !folder.empty() && !fs::is_directory(folder, ec))
                pError->m_cause = CFileException::badPath;
            pError->m_lOsError = nErrno;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (pError != nullptr) {
            pError->m_cause = CFileException::accessDenied;
            pError->m_lOsError = EISDIR;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_fd = fd;
    m_nOpenFlags = nOpenFlags;
    m_strFileName = afx::FullPath(path);
    return TRUE;
}

void CFile::CheckOpen() const
{
    if (m_fd < 0)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
}

void CFile::ThrowErrno(int nErrno) const
{
    AfxThrowFileException(CFileException::OsErrorToException(nErrno), nErrno, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    CheckOpen();
    auto* out = static_cast<char*>(lpBuf);
    UINT nRead = 0;
    while (nRead < nCount) {
        const ssize_t n = ::read(m_fd, out + nRead, nCount - nRead);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno(errno);
        if (n == 0)
            break;
        nRead += static_cast<UINT>(n);
    }
    return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    CheckOpen();
    const auto* in = static_cast<const char*>(lpBuf);
    UINT nWritten = 0;
    while (nWritten < nCount) {
        const ssize_t n = ::write(m_fd, in + nWritten, nCount - nWritten);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno(errno);
        if (n == 0)
            AfxThrowFileException(CFileException::diskFull, ENOSPC, m_strFileName);
        nWritten += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    CheckOpen();
    const int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    const off_t pos = ::lseek(m_fd, static_cast<off_t>(lOff), whence);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const
{
    CheckOpen();
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const
{
    CheckOpen();
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    CheckOpen();
    if (dwNewLen > static_cast<ULONGLONG>(LLONG_MAX))
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    if (::ftruncate(m_fd, static_cast<off_t>(dwNewLen)) != 0)
        ThrowErrno(errno);
}

void CFile::Flush()
{
    if (m_fd < 0)
        return;
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

void CFile::Abort()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

CString CFile::GetFileName() const
{
    return CString(fs::path(m_strFileName.GetString()).filename().string());
}

CString CFile::GetFileTitle() const
{
    return CString(fs::path(m_strFileName.GetString()).stem().string());
}

void CFile::SetFilePath(LPCTSTR lpszNewName)
{
    m_strFileName = afx::FullPath(afx::NativePath(lpszNewName));
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    const std::string path = afx::NativePath(lpszFileName);
    struct stat st {};
    // Remove deletes files only, as the framework's does.
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        AfxThrowFileException(CFileException::accessDenied, EISDIR, lpszFileName);
    if (::unlink(path.c_str()) != 0)
        CFileException::ThrowErrno(errno, lpszFileName);
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    const std::string from = afx::NativePath(lpszOldName);
    const std::string to = afx::NativePath(lpszNewName);
    // The framework's rename never replaces an existing file.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0)
        AfxThrowFileException(CFileException::accessDenied, EEXIST, lpszOldName);
    if (::rename(from.c_str(), to.c_str()) != 0)
        CFileException::ThrowErrno(errno, lpszOldName);
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus();
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return FALSE;
    FillStatus(m_strFileName.GetString(), st, rStatus);
    return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    rStatus = CFileStatus();
    const std::string path = afx::NativePath(lpszFileName);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return FALSE;
    FillStatus(afx::FullPath(path), st, rStatus);
    return TRUE;
}

void CFile::SetStatus(LPCTSTR lpszFileName, const CFileStatus& status)
{
    const std::string path = afx::NativePath(lpszFileName);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        CFileException::ThrowErrno(errno, lpszFileName);
    mode_t mode = st.st_mode & 07777;
    if (status.m_attribute & readOnly)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    if (mode != (st.st_mode & 07777) && ::chmod(path.c_str(), mode) != 0)
        CFileException::ThrowErrno(errno, lpszFileName);
    if (status.m_mtime.GetTime() == 0)
        return;
    const time_t accessed = status.m_atime.GetTime() != 0 ? status.m_atime.GetTime() : status.m_mtime.GetTime();
    const struct timespec times[2] = {{accessed, 0}, {status.m_mtime.GetTime(), 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        CFileException::ThrowErrno(errno, lpszFileName);
}
