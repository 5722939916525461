/*
 * Moves typed values, strings and object graphs between memory and a CFile through one byte
 * buffer. When storing, data ends in Write, which collects bytes until Flush hands them to the
 * file; when loading, it comes from Read, which refills the buffer once it is used up. WriteObject
 * and WriteClass number classes and objects as they go, and ReadObject and ReadClass rebuild the
 * same numbers, so both sides must assign indexes in the same order. Plain values carry no type in
 * the stream and must be loaded in the order and widths they were stored. After Close or Abort,
 * Read and Write raise an exception.
 */
#include "core/Archive.h"

#include "core/File.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace {

constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
// Escape value: an index from here up follows in a DWORD. Neither short form could carry 0x7FFF
// itself: as an object it would equal this escape, and as a class 0x8000 | 0x7FFF gives 0xFFFF,
// the new-class tag.
constexpr WORD wBigObjectTag = 0x7FFF;
// Keeps indexes clear of bit 31, which marks a class in the DWORD form.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
// Longest class name a stored class may have.
constexpr WORD nMaxClassName = 64;
// Longest string, in bytes, an archive may hold.
constexpr DWORD_PTR nMaxStringBytes = 0xFFFFFFFF;

}  // namespace

// A requested size under 128, negative ones included, becomes 128. The load tables start with one
// entry and m_nMapCount starts at 1, so the next index always equals the size of m_loadArray while
// loading.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* /*lpBuf*/)
    : m_pFile(pFile), m_nMode(nMode), m_nBufSize(static_cast<std::size_t>(std::max(nBufSize, 128)))
{
    if (m_pFile == nullptr)
        AfxThrowInvalidArgException();
    m_strFileName = m_pFile->GetFilePath();
    m_buffer.reserve(m_nBufSize);
    m_loadArray.push_back(nullptr);  // index 0: the null object
    m_loadIsClass.push_back(false);
}

CArchive::~CArchive()
{
    if (m_pFile == nullptr)
        return;
    // Abort leaves the file where it stands: buffered output is dropped, and read-ahead is not
    // given back as Close would do.
    if (m_nMode & bNoFlushOnDelete) {
        Abort();
        return;
    }
    try {
        Close();
    } catch (CException* e) {
        // A failed flush is swallowed here because a destructor must not throw. A caller that has
        // to know whether the data reached the file calls Close itself first.
        e->Delete();
        m_pFile = nullptr;
    }
}

void CArchive::Throw(int cause) const
{
    AfxThrowArchiveException(cause, m_strFileName);
}

void CArchive::CheckStoring() const
{
    if (m_pFile == nullptr)
        Throw(CArchiveException::genericException);
    if (IsLoading())
        Throw(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const
{
    if (m_pFile == nullptr)
        Throw(CArchiveException::genericException);
    if (IsStoring())
        Throw(CArchiveException::writeOnly);
}

UINT CArchive::GetObjectSchema()
{
    const UINT nResult = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nResult;
}

void CArchive::FillBuffer()
{
    // The buffer is opened to full size for the read, then cut to the bytes received, so
    // m_buffer.size() marks the end of valid data. A size of 0 afterwards tells Read that the file
    // has ended.
    m_buffer.resize(m_nBufSize);
    const UINT nRead = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_nBufSize));
    m_buffer.resize(nRead);
    m_nBufPos = 0;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT nRead = 0;
    // Loops because a request can span several buffers: with 10 bytes left and 30 wanted, it
    // copies 10, refills and copies 20.
    while (nRead < nMax) {
        if (m_nBufPos == m_buffer.size()) {
            FillBuffer();
            if (m_buffer.empty())
                break;
        }
        const std::size_t nChunk = std::min<std::size_t>(nMax - nRead, m_buffer.size() - m_nBufPos);
        std::memcpy(out + nRead, m_buffer.data() + m_nBufPos, nChunk);
        m_nBufPos += nChunk;
        nRead += static_cast<UINT>(nChunk);
    }
    return nRead;
}

// For data that must be complete. On a short read the bytes that were there have already been
// consumed and copied to lpBuf when endOfFile is raised.
void CArchive::ReadExactly(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        Throw(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    const auto* in = static_cast<const BYTE*>(lpBuf);
    // Earlier bytes must reach the file before a block that bypasses the buffer. With a 4096-byte
    // buffer holding 10 bytes, a 4096-byte write flushes the 10 first and then goes straight to
    // the file; with an empty buffer there is nothing to flush.
    if (m_buffer.size() + nMax > m_nBufSize)
        Flush();
    if (nMax >= m_nBufSize) {
        m_pFile->Write(in, nMax);
        return;
    }
    m_buffer.insert(m_buffer.end(), in, in + nMax);
}

void CArchive::Flush()
{
    if (m_pFile == nullptr)
        return;
    if (IsLoading()) {
        // Give the read-ahead back, so the file stands just after what was read.
        const std::size_t nUnread = m_buffer.size() - m_nBufPos;
        if (nUnread > 0)
            m_pFile->Seek(-static_cast<LONGLONG>(nUnread), CFile::current);
        m_buffer.clear();
        m_nBufPos = 0;
        return;
    }
    if (!m_buffer.empty()) {
        std::vector<BYTE> pending;
        // Emptied before the write, so that if the file raises an exception, a later Flush, such
        // as the one in the destructor, does not send the same bytes again.
        pending.swap(m_buffer);
        m_pFile->Write(pending.data(), static_cast<UINT>(pending.size()));
    }
}

void CArchive::Close()
{
    // If this throws, the archive stays attached to the file, and the caller can still call Abort.
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_buffer.clear();
    m_nBufPos = 0;
    m_pFile = nullptr;
}

// The base of all numeric output. The width stored is sizeof(T), so the operators cast to a
// fixed-width type where the C++ width varies by platform. memcpy gives the bytes of floats and
// integers alike without breaking aliasing rules.
template <class T>
void CArchive::WriteLittleEndian(T value)
{
    BYTE bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(bytes, bytes + sizeof(T));
    Write(bytes, sizeof(T));
}

template <class T>
T CArchive::ReadLittleEndian()
{
    BYTE bytes[sizeof(T)];
    ReadExactly(bytes, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(bytes, bytes + sizeof(T));
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

CArchive& CArchive::operator<<(BYTE by) { WriteLittleEndian(by); return *this; }
CArchive& CArchive::operator<<(WORD w) { WriteLittleEndian(w); return *this; }
// LONG may be 8 bytes wide on some platforms; only the low 32 bits are stored, and loading extends
// them with the sign.
CArchive& CArchive::operator<<(LONG l) { WriteLittleEndian(static_cast<std::int32_t>(l)); return *this; }
CArchive& CArchive::operator<<(DWORD dw) { WriteLittleEndian(dw); return *this; }
CArchive& CArchive::operator<<(ULONG dw) { WriteLittleEndian(static_cast<std::uint32_t>(dw)); return *this; }
CArchive& CArchive::operator<<(int i) { WriteLittleEndian(static_cast<std::int32_t>(i)); return *this; }
CArchive& CArchive::operator<<(short w) { WriteLittleEndian(w); return *this; }
CArchive& CArchive::operator<<(char ch) { WriteLittleEndian(ch); return *this; }
CArchive& CArchive::operator<<(bool b) { return *this << static_cast<BYTE>(b ? 1 : 0); }
CArchive& CArchive::operator<<(float f) { WriteLittleEndian(f); return *this; }
CArchive& CArchive::operator<<(double d) { WriteLittleEndian(d); return *this; }
CArchive& CArchive::operator<<(LONGLONG n) { WriteLittleEndian(n); return *this; }
CArchive& CArchive::operator<<(ULONGLONG n) { WriteLittleEndian(n); return *this; }

CArchive& CArchive::operator>>(BYTE& by) { by = ReadLittleEndian<BYTE>(); return *this; }
CArchive& CArchive::operator>>(WORD& w) { w = ReadLittleEndian<WORD>(); return *this; }
CArchive& CArchive::operator>>(LONG& l) { l = ReadLittleEndian<std::int32_t>(); return *this; }
CArchive& CArchive::operator>>(DWORD& dw) { dw = ReadLittleEndian<DWORD>(); return *this; }
CArchive& CArchive::operator>>(ULONG& dw) { dw = ReadLittleEndian<std::uint32_t>(); return *this; }
CArchive& CArchive::operator>>(int& i) { i = ReadLittleEndian<std::int32_t>(); return *this; }
CArchive& CArchive::operator>>(short& w) { w = ReadLittleEndian<short>(); return *this; }
CArchive& CArchive::operator>>(char& ch) { ch = ReadLittleEndian<char>(); return *this; }
// Any nonzero byte loads as true, so a bool never receives another bit pattern.
CArchive& CArchive::operator>>(bool& b) { b = ReadLittleEndian<BYTE>() != 0; return *this; }
CArchive& CArchive::operator>>(float& f) { f = ReadLittleEndian<float>(); return *this; }
CArchive& CArchive::operator>>(double& d) { d = ReadLittleEndian<double>(); return *this; }
CArchive& CArchive::operator>>(LONGLONG& n) { n = ReadLittleEndian<LONGLONG>(); return *this; }
CArchive& CArchive::operator>>(ULONGLONG& n) { n = ReadLittleEndian<ULONGLONG>(); return *this; }

// Each all-ones value announces the next wider form, so a count equal to it must move up too.
// 65534 takes one WORD; 65535 is written as 0xFFFF and then the DWORD 0x0000FFFF; from 0xFFFFFFFF
// on, both markers are followed by 8 bytes.
void CArchive::WriteCount(DWORD_PTR dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (dwCount < 0xFFFFFFFF) {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF);
    *this << static_cast<ULONGLONG>(dwCount);
}

DWORD_PTR CArchive::ReadCount()
{
    const WORD wCount = ReadLittleEndian<WORD>();
    if (wCount != 0xFFFF)
        return wCount;
    const DWORD dwCount = ReadLittleEndian<DWORD>();
    if (dwCount != 0xFFFFFFFF)
        return dwCount;
    return static_cast<DWORD_PTR>(ReadLittleEndian<ULONGLONG>());
}

CArchive& CArchive::operator<<(const CString& str)
{
    const auto nLength = static_cast<DWORD_PTR>(str.GetLength());
    if (nLength < 0xFF) {
        *this << static_cast<BYTE>(nLength);
    } else {
        *this << static_cast<BYTE>(0xFF);
        // 0xFFFE is left out of the WORD form because the loader takes it as the mark for 16-bit
        // text. So 254 bytes give FE, 255 give FF and the WORD 0x00FF, and 65534 give FF, 0xFFFF
        // and a DWORD.
        if (nLength < 0xFFFE) {
            *this << static_cast<WORD>(nLength);
        } else {
            *this << static_cast<WORD>(0xFFFF);
            *this << static_cast<DWORD>(nLength);
        }
    }
    Write(str.GetString(), static_cast<UINT>(nLength));
    return *this;
}

CArchive& CArchive::operator<<(LPCTSTR lpsz)
{
    return *this << CString(lpsz);
}

// str is assigned only after the whole text has been read, so a failed load leaves it as it was.
CArchive& CArchive::operator>>(CString& str)
{
    // The length prefix; 0xFF 0xFFFE announces 16-bit characters, whose count follows.
    bool bWide = false;
    DWORD_PTR nLength = ReadLittleEndian<BYTE>();
    if (nLength == 0xFF) {
        WORD wLength = ReadLittleEndian<WORD>();
        if (wLength == 0xFFFE) {
            bWide = true;
            nLength = ReadLittleEndian<BYTE>();
            if (nLength == 0xFF)
                wLength = ReadLittleEndian<WORD>();
        }
        // Reached with the first WORD for byte text, or with the second for 16-bit text whose
        // length did not fit a BYTE. The prefix FF, 0xFFFE, 03 skips this: nLength is already 3
        // characters, or 6 bytes.
        if (nLength == 0xFF) {
            nLength = wLength;
            if (wLength == 0xFFFF) {
                nLength = ReadLittleEndian<DWORD>();
                if (nLength == 0xFFFFFFFF)
                    nLength = static_cast<DWORD_PTR>(ReadLittleEndian<ULONGLONG>());
            }
        }
    }
    // A length no file could hold is damage, not a reason to wrap the byte count; smaller ones
    // are read in steps, so that a damaged length cannot claim more memory than the file has.
    const std::size_t nCharSize = bWide ? 2 : 1;
    // Dividing the limit instead of multiplying the length keeps the test itself from overflowing.
    // It also bounds the product used in the loop below.
    if (nLength > nMaxStringBytes / nCharSize)
        Throw(CArchiveException::endOfFile);
    std::string bytes;
    for (DWORD_PTR nLeft = nLength * nCharSize; nLeft > 0;) {
        const std::size_t nChunk = std::min<DWORD_PTR>(nLeft, 65536);
        const std::size_t nOld = bytes.size();
        bytes.resize(nOld + nChunk);
        ReadExactly(bytes.data() + nOld, static_cast<UINT>(nChunk));
        nLeft -= nChunk;
    }
    if (!bWide) {
        str = CString(bytes);
        return *this;
    }
    // Each character is put together low byte first, whatever the host's byte order: the bytes 41
    // 00 give 0x0041. The BYTE casts stop a negative char from spreading its sign into the upper
    // bits.
    std::u16string wide(nLength, u'\0');
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i]) | (static_cast<BYTE>(bytes[2 * i + 1]) << 8));
    str = CString(AfxUtf16ToUtf8(wide));
    return *this;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz != nullptr)
        Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

// bAny tells an empty line from the end of the file: a lone "\n" returns TRUE with an empty
// string, while no bytes at all returns FALSE. A last line without "\n" still counts as a line.
BOOL CArchive::ReadString(CString& rString)
{
    std::string line;
    bool bAny = false;
    char ch = 0;
    while (Read(&ch, 1) == 1) {
        bAny = true;
        if (ch == '\n')
            break;
        line += ch;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    rString = CString(line);
    return bAny;
}

// At most nMax characters are taken, and the rest of a longer line stays for the next call. The
// terminator comes on top, so lpsz needs room for nMax + 1 characters.
LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (lpsz == nullptr)
        AfxThrowInvalidArgException();
    UINT nRead = 0;
    bool bAny = false;
    char ch = 0;
    while (nRead < nMax && Read(&ch, 1) == 1) {
        bAny = true;
        if (ch == '\n')
            break;
        lpsz[nRead++] = ch;
    }
    if (nRead > 0 && lpsz[nRead - 1] == '\r')
        --nRead;
    lpsz[nRead] = '\0';
    return bAny ? lpsz : nullptr;
}

// Called before the matching entry is added to a table, so running out of indexes leaves the
// tables unchanged.
DWORD CArchive::NextMapIndex()
{
    if (m_nMapCount >= nMaxMapCount)
        Throw(CArchiveException::badIndex);
    return m_nMapCount++;
}

// Storing and loading code must call this at the same point in the stream, because it uses up an
// index on both sides. When storing, an object already known keeps its first index.
void CArchive::MapObject(const CObject* pOb)
{
    if (pOb == nullptr)
        return;
    if (IsStoring()) {
        if (m_storeMap.find(pOb) == m_storeMap.end())
            m_storeMap[pOb] = NextMapIndex();
        return;
    }
    NextMapIndex();
    m_loadArray.push_back(pOb);
    m_loadIsClass.push_back(false);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    // Checked before any output, so a refused class leaves no partial tag in the stream.
    if (pClassRef == nullptr || pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();  // the class is not serializable
    const auto found = m_storeMap.find(pClassRef);
    if (found != m_storeMap.end()) {
        const DWORD nClassIndex = found->second;
        if (nClassIndex < wBigObjectTag) {
            *this << static_cast<WORD>(wClassTag | nClassIndex);
        } else {
            *this << wBigObjectTag;
            *this << static_cast<DWORD>(dwBigClassTag | nClassIndex);
        }
        return;
    }
    const std::size_t nNameLength = std::strlen(pClassRef->m_lpszClassName);
    *this << wNewClassTag;
    *this << static_cast<WORD>(pClassRef->m_wSchema & 0xFFFF);
    *this << static_cast<WORD>(nNameLength);
    Write(pClassRef->m_lpszClassName, static_cast<UINT>(nNameLength));
    // The class takes its index after its name and before its first object. For the first object
    // in an archive the class is 1 and the object 2; a second object of that class is written as
    // tag 0x8001 and gets index 3.
    m_storeMap[pClassRef] = NextMapIndex();
}

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (pOb == nullptr) {
        *this << wNullTag;
        return;
    }
    // Identity is the address, so an object must stay alive until storing ends; another one
    // created at the same address would be written as a reference to it.
    const auto found = m_storeMap.find(pOb);
    if (found != m_storeMap.end()) {
        const DWORD nObIndex = found->second;
        if (nObIndex < wBigObjectTag) {
            *this << static_cast<WORD>(nObIndex);
        } else {
            *this << wBigObjectTag;
            *this << nObIndex;
        }
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // Mapped before Serialize runs, so an object that points back to itself, directly or through
    // others, is written as a reference instead of recursing without end. ReadObject fills its
    // slot at the same point.
    m_storeMap[pOb] = NextMapIndex();
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Returns the class when a new object follows, or nullptr with the index in *pObTag when the tag
// refers to an object already read. A caller that passes no pObTag accepts classes only. Without
// pSchema, the stored schema goes to m_nObjectSchema.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    const WORD wTag = ReadLittleEndian<WORD>();
    DWORD obTag = 0;
    if (wTag == wBigObjectTag)
        obTag = ReadLittleEndian<DWORD>();
    else
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag)) {  // an object reference, not a class
        if (pObTag == nullptr)
            Throw(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef = nullptr;
    UINT nSchema = 0;
    if (wTag == wNewClassTag) {
        nSchema = ReadLittleEndian<WORD>();
        const WORD nLength = ReadLittleEndian<WORD>();
        // Strictly below the buffer size, so the zero-filled array always keeps a terminator after
        // the name.
        if (nLength >= nMaxClassName)
            Throw(CArchiveException::badClass);
        char szClassName[nMaxClassName] = {};
        ReadExactly(szClassName, nLength);
        pClassRef = CRuntimeClass::FromName(szClassName);
        // Only classes made serialisable are read: a file must not construct any other.
        if (pClassRef == nullptr || pClassRef->m_wSchema == 0xFFFF)
            Throw(CArchiveException::badClass);
        const UINT nClassSchema = pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA;
        if (nClassSchema != nSchema) {
            if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
                Throw(CArchiveException::badSchema);
            // The name and schema appear only once in the stream. Later tags give just the index,
            // so a schema that differs from the current one is remembered for them here.
            m_loadSchemas[pClassRef] = nSchema;
        }
        NextMapIndex();
        m_loadArray.push_back(pClassRef);
        m_loadIsClass.push_back(true);
    } else {
        const DWORD nClassIndex = obTag & ~dwBigClassTag;
        // The tables hold classes and objects as untyped pointers; m_loadIsClass must confirm the
        // kind before the cast below.
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !m_loadIsClass[nClassIndex])
            Throw(CArchiveException::badIndex);
        pClassRef = static_cast<CRuntimeClass*>(const_cast<void*>(m_loadArray[nClassIndex]));
        const auto stored = m_loadSchemas.find(pClassRef);
        nSchema = stored != m_loadSchemas.end() ? stored->second : (pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA);
    }

    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
        Throw(CArchiveException::badClass);
    if (pSchema != nullptr)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != nullptr)
        *pObTag = obTag;
    return pClassRef;
}

namespace {

constexpr int kMaxArchiveLoadDepth = 256;
// Counted per thread, not per archive, so an object that opens a second archive inside its
// Serialize adds to the same depth.
thread_local int tl_nLoadDepth = 0;  // objects being read, one inside another

// One more object being read, for as long as it lives.
struct ArchiveLoadDepth {
    ArchiveLoadDepth() { ++tl_nLoadDepth; }
    ~ArchiveLoadDepth() { --tl_nLoadDepth; }
    ArchiveLoadDepth(const ArchiveLoadDepth&) = delete;
    ArchiveLoadDepth& operator=(const ArchiveLoadDepth&) = delete;
};

}  // namespace

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (pClassRef == nullptr) {
        // Covers null as well: tag 0 selects slot 0, which holds nullptr. A slot emptied after a
        // failed load also returns nullptr.
        if (obTag >= m_loadArray.size() || m_loadIsClass[obTag])
            Throw(CArchiveException::badIndex);
        auto* pOb = static_cast<CObject*>(const_cast<void*>(m_loadArray[obTag]));
        if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            Throw(CArchiveException::badClass);
        return pOb;
    }
    // Objects nest at most kMaxArchiveLoadDepth deep (an object read while another is read, on this
    // thread): deeper is badIndex, so that a file can't exhaust the stack.
    if (tl_nLoadDepth >= kMaxArchiveLoadDepth)
        Throw(CArchiveException::badIndex);
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        Throw(CArchiveException::badClass);  // stored, but not dynamically creatable
    const ArchiveLoadDepth depth;
    NextMapIndex();
    const std::size_t nSlot = m_loadArray.size();
    // Entered before Serialize, so references back to this object from inside its own data
    // resolve. They may see it only partly loaded.
    m_loadArray.push_back(pOb);
    m_loadIsClass.push_back(false);
    // Objects read inside this one set their own schema, so the outer value is put back on both
    // the normal and the failing path.
    const UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (CException*) {
        // The half-read object is nobody's yet: free it, forget it and the objects read
        // inside it (which it may free with it), and pass the error on.
        for (std::size_t i = nSlot; i < m_loadArray.size(); ++i) {
            // Slots are cleared, not removed, because indexes in the stream count them. Classes
            // stay, since later tags may still name them.
            if (!m_loadIsClass[i])
                m_loadArray[i] = nullptr;
        }
        ForgetObjectsKeptInside(pOb, static_cast<std::size_t>(pClassRef->m_nObjectSize));
        delete pOb;
        m_nObjectSchema = nSchemaSave;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

// Only the first object slot from nMark on is compared. If mark 5 is followed by a class in slot
// 5, the object in 6 and a nested one in 7, only the object in 6 gives TRUE. A mere reference adds
// no slot, so it gives FALSE unless pOb was entered there.
BOOL CArchive::IsLoadedAt(const CObject* pOb, std::size_t nMark) const
{
    for (std::size_t i = nMark; i < m_loadArray.size(); ++i) {
        if (!m_loadIsClass[i])
            return pOb != nullptr && m_loadArray[i] == pOb;
    }
    return FALSE;
}

// An empty list erases the entry, so nothing recorded for an earlier collection at the same
// address remains.
void CArchive::KeepLoadedObjects(const void* pCollection, std::size_t nMark, LoadedObjects created)
{
    if (created.empty())
        m_keptObjects.erase(pCollection);
    else
        m_keptObjects[pCollection] = {nMark, std::move(created)};
}

void CArchive::FreeLoadedObject(CObject* pOb, std::size_t nMark)
{
    std::size_t nSlot = m_loadArray.size();
    for (std::size_t i = nMark; i < m_loadArray.size(); ++i) {
        if (!m_loadIsClass[i] && m_loadArray[i] == pOb) {
            m_loadArray[i] = nullptr;
            nSlot = i;
            break;
        }
    }
    const auto kept = m_keptObjects.find(pOb);
    // Tells this object's record from one left by an earlier collection at the same address. An
    // object in slot 6 begins its own load at mark 7 or later, so a mark of 6 or less is not its
    // own. If no slot was found, nSlot is the table size and the contents are left alone.
    if (kept != m_keptObjects.end() && kept->second.first > nSlot) {
        // Taken out of the map before the recursion, which erases other entries and must not find
        // this one again.
        const LoadedObjects contents = std::move(kept->second.second);
        m_keptObjects.erase(kept);
        for (const auto& [pContent, nContentMark] : contents)
            FreeLoadedObject(pContent, nContentMark);
    }
    delete pOb;
}

// Drops the records of collections that are the object itself or members within it, without
// deleting what they list. The range is half open: for an object at 0x1000 of size 0x40, keys
// 0x1000 to 0x103F go and 0x1040 stays.
void CArchive::ForgetObjectsKeptInside(const CObject* pOb, std::size_t nSize)
{
    const auto* begin = reinterpret_cast<const BYTE*>(pOb);
    m_keptObjects.erase(m_keptObjects.lower_bound(begin), m_keptObjects.lower_bound(begin + nSize));
}

// When loading, the stored schema is left for GetObjectSchema, and an object reference at this
// point raises badIndex.
void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

CArchive& CArchive::operator<<(const CObject* pOb)
{
    WriteObject(pOb);
    return *this;
}

// Accepts an object of any serialisable class, so a caller that needs a certain type checks it
// afterwards or calls ReadObject with that class.
CArchive& CArchive::operator>>(CObject*& pOb)
{
    pOb = ReadObject(nullptr);
    return *this;
}

CArchive& CArchive::operator>>(const CObject*& pOb)
{
    pOb = ReadObject(nullptr);
    return *this;
}
