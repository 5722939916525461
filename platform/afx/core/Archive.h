// CArchive: the framework's binary serialisation over a CFile, in its stored layout.
//
// Layout (all integers little-endian):
//  - BYTE, char, bool: 1 byte; WORD, short: 2; LONG, ULONG, DWORD, int, unsigned,
//    float: 4; LONGLONG, ULONGLONG, double: 8. LONG and ULONG are written as 32 bits
//    whatever their C++ width. A const char* is written as a CString.
//  - Counts (WriteCount): a WORD below 0xFFFF, else 0xFFFF and a DWORD.
//  - CString: its length in bytes as a BYTE below 0xFF; else 0xFF and a WORD below 0xFFFE;
//    else 0xFF, 0xFFFF and a DWORD; then the bytes, no terminator. Loading also accepts
//    16-bit text (the 0xFF 0xFFFE prefix, then the length in characters) and turns it into
//    UTF-8.
//  - Objects (WriteObject): a WORD tag, then for a new object its Serialize data.
//      0x0000                null pointer
//      0xFFFF schema len name  a new class (WORD schema, WORD name length, name bytes),
//                             followed by a new object of that class
//      0x8000 | n            a new object of the class stored with index n
//      n (1..0x7FFE)         the object stored earlier with index n
//      0x7FFF + DWORD        the same for an index of 0x7FFF or more (classes with
//                             0x80000000 | n in the DWORD)
//    Indexes count classes and objects together in the order they were first written,
//    from 1.
#pragma once

#include "core/Exception.h"
#include "core/Object.h"
#include "core/String.h"
#include "core/Types.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CFile;
class CDocument;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // The archive reads from or writes to pFile (not owned) through a buffer of nBufSize
    // bytes; lpBuf is accepted for compatibility and not used.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Flushes a storing archive unless it was made with bNoFlushOnDelete or aborted.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    // TRUE when a loading archive has no unread bytes left in its buffer.
    BOOL IsBufferEmpty() const { return m_nBufPos == m_buffer.size(); }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being loaded, as the stored class said; reading it
    // resets it to (UINT)-1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Raw bytes. Read returns the number of bytes read, fewer only at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Writes the buffered bytes to the file (storing); drops the read-ahead (loading).
    void Flush();
    // Flushes and detaches from the file (the file stays open).
    void Close();
    // Detaches without flushing; never throws.
    void Abort();

    // Text lines: WriteString writes the characters only; ReadString reads up to the next
    // "\n" (dropping "\r\n" or "\n") and returns FALSE / NULL at the end of the file.
    void WriteString(LPCTSTR lpsz);
    BOOL ReadString(CString& rString);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);

    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    // Objects and classes in the tagged form above. ReadObject and ReadClass raise
    // CArchiveException (badClass) when the stored class is unknown or not derived from
    // pClassRefRequested, (badIndex) for a reference to nothing stored, (badSchema) when a
    // class that is not versionable was stored with another schema. A class that is not
    // serialisable (schema 0xFFFF) is never read: it is badClass too.
    void WriteObject(const CObject* pOb);
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    // WriteClass when storing, ReadClass when loading.
    void SerializeClass(const CRuntimeClass* pClassRef);
    // Records pOb as if it had been written or read, so later references to it are tags.
    void MapObject(const CObject* pOb);
    // Loading: what collections of objects need when their load fails half way (see
    // CElementsLoad). GetLoadMark marks what has been read so far; IsLoadedAt tells whether pOb
    // is the object that the read following nMark created (not one it referred to, nor one
    // created inside it). A collection whose load, begun at nMark, completed keeps the objects
    // it created with the archive (KeepLoadedObjects); FreeLoadedObject deletes an object
    // created after nMark together with what its own load kept, the archive forgetting each,
    // so that later references to them read as null.
    using LoadedObjects = std::vector<std::pair<CObject*, std::size_t>>;
    std::size_t GetLoadMark() const { return m_loadArray.size(); }
    BOOL IsLoadedAt(const CObject* pOb, std::size_t nMark) const;
    void KeepLoadedObjects(const void* pCollection, std::size_t nMark, LoadedObjects created);
    void FreeLoadedObject(CObject* pOb, std::size_t nMark);

    CArchive& operator<<(BYTE by);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(LONG l);
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(ULONG dw);
    CArchive& operator<<(int i);
    CArchive& operator<<(short w);
    CArchive& operator<<(char ch);
    CArchive& operator<<(bool b);
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(LONGLONG n);
    CArchive& operator<<(ULONGLONG n);
    CArchive& operator<<(const CString& str);
    CArchive& operator<<(LPCTSTR lpsz);
    CArchive& operator<<(const CObject* pOb);

    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(LONG& l);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(ULONG& dw);
    CArchive& operator>>(int& i);
    CArchive& operator>>(short& w);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(bool& b);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(LONGLONG& n);
    CArchive& operator>>(ULONGLONG& n);
    CArchive& operator>>(CString& str);
    CArchive& operator>>(CObject*& pOb);
    CArchive& operator>>(const CObject*& pOb);

    // The document being loaded or stored, for objects that need it while serialising.
    CDocument* m_pDocument = nullptr;
    // The file's path, named in the exceptions the archive raises.
    CString m_strFileName;

private:
    template <class T>
    void WriteLittleEndian(T value);
    template <class T>
    T ReadLittleEndian();
    void ReadExactly(void* lpBuf, UINT nCount);
    void FillBuffer();
    void CheckStoring() const;
    void CheckLoading() const;
    DWORD NextMapIndex();
    // A half-read object goes: what its own collections kept goes from the archive's records.
    void ForgetObjectsKeptInside(const CObject* pOb, std::size_t nSize);
    [[noreturn]] void Throw(int cause) const;

    CFile* m_pFile;
    UINT m_nMode;
    std::size_t m_nBufSize;
    std::vector<BYTE> m_buffer;
    std::size_t m_nBufPos = 0;
    UINT m_nObjectSchema = static_cast<UINT>(-1);

    // Indexes of the classes and objects written (storing) or read (loading).
    DWORD m_nMapCount = 1;
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<const void*> m_loadArray;
    std::vector<bool> m_loadIsClass;
    std::unordered_map<const CRuntimeClass*, UINT> m_loadSchemas;
    // By the address of the collection that created them, with the mark its load began at
    // (an entry of an earlier collection at the same address began before the object now
    // there was created); ordered, so that the entries of a half-read object go with it.
    std::map<const void*, std::pair<std::size_t, LoadedObjects>> m_keptObjects;
};
