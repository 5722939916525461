/*
 * Sends mail through the system's MAPI library and uses it to tell a recipient where a store's
 * printed documents lie. A CMapiMail binds the library's functions when built, collects
 * recipients, attachments, subject and note, and gives up its lists on each Send. Objects share
 * one library handle, counted by users. DistributeByEmail prints the store's views as PDF into the
 * mail folder, then sends a note naming the files and their place; the documents are not attached.
 * Failures there are logged as 10005 and set the store result to 0.
 */
#include "run/MapiMail.h"

#include "run/BatchData.h"
#include "run/NotificationLog.h"
#include "run/PrintDriver.h"
#include "run/PrintStoreViews.h"

#include "afxwin.h"
#include "win32/UserProfile.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* kMapiLibraryName = "MAPI32.DLL";

// The mail library is loaded by the first message and freed by the last.
HMODULE g_hMapiLibrary = nullptr;
int g_nMapiUsers = 0;
// Cached answer of IsMapiInstalled: -1 until first asked, then 0 or 1.
int g_nMapiInstalled = -1;

// The caller owns the copy and must free it with delete[], as FreeLists and the destructor do.
// Null stays null.
char* CopyMapiText(LPCTSTR lpszText)
{
    if (!lpszText)
        return nullptr;
    const size_t length = std::strlen(lpszText);
    char* copy = new char[length + 1];
    std::memcpy(copy, lpszText, length + 1);
    return copy;
}

template <typename Record>
bool GrowMapiRecords(Record*& pRecords, unsigned long& nCount)
{
    // The trailing parentheses zero the new record, so fields that are not filled in later stay
    // null or 0. When memory runs out the old list is left as it was.
    auto* grown = new (std::nothrow) Record[nCount + 1]();
    if (!grown)
        return false;
    for (unsigned long i = 0; i < nCount; ++i)
        grown[i] = pRecords[i];
    // Only the array goes: the texts its records pointed to now belong to the copies.
    delete[] pRecords;
    pRecords = grown;
    ++nCount;
    return true;
}

template <typename Function>
Function BindMapiFunction(const char* name)
{
    FARPROC proc = GetProcAddress(g_hMapiLibrary, name);
    Function function = nullptr;
    static_assert(sizeof function == sizeof proc);
    // Copies the pointer's bytes because the library hands out one generic function type. A name
    // it does not export gives a null pointer.
    std::memcpy(&function, &proc, sizeof function);
    return function;
}

uintptr_t MapiOwnerWindow()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain ? reinterpret_cast<uintptr_t>(pMain->GetSafeHwnd()) : 0;
}

}  // namespace

CMapiMail::CMapiMail(LPCTSTR lpszProfile, LPCTSTR lpszPassword)
{
    if (lpszProfile && *lpszProfile)
        m_pszProfile = CopyMapiText(lpszProfile);
    if (lpszPassword && *lpszPassword)
        m_pszPassword = CopyMapiText(lpszPassword);
    // Comes before the library is loaded because it clears the error code, which would wipe out a
    // failure noted below.
    Reset();
    if (!g_hMapiLibrary)
        g_hMapiLibrary = LoadLibrary(kMapiLibraryName);
    if (!g_hMapiLibrary) {
        m_nError = kNoLibrary;
        return;
    }
    ++g_nMapiUsers;
    // Only an object that was counted may lower the count in the destructor; one that found no
    // library must not.
    m_bHoldsLibrary = true;
    m_pSendMail = BindMapiFunction<LPMAPISENDMAIL>("MAPISendMail");
    m_pLogon = BindMapiFunction<LPMAPILOGON>("MAPILogon");
    m_pLogoff = BindMapiFunction<LPMAPILOGOFF>("MAPILogoff");
    m_pAddress = BindMapiFunction<LPMAPIADDRESS>("MAPIAddress");
    m_pFreeBuffer = BindMapiFunction<LPMAPIFREEBUFFER>("MAPIFreeBuffer");
    m_pLastReply = BindMapiFunction<LPMAPILASTREPLY>("MAPILastReply");
    // The other two functions may be missing: FreeRecipients and LastReply test for them before
    // calling.
    if (!m_pSendMail || !m_pLogon || !m_pLogoff || !m_pAddress)
        m_nError = kNoFunction;
}

CMapiMail::~CMapiMail()
{
    // The session must end while the library is still loaded, as the logoff calls into it.
    Logoff();
    FreeLists();
    if (m_bHoldsLibrary && --g_nMapiUsers == 0) {
        FreeLibrary(g_hMapiLibrary);
        g_hMapiLibrary = nullptr;
    }
    delete[] m_pszProfile;
    delete[] m_pszPassword;
}

void CMapiMail::Reset()
{
    m_nError = kNoError;
    // Must come before the message is zeroed, or the pointers to the old lists would be lost.
    FreeLists();
    m_message = MapiMessage{};
    m_originator = MapiRecipDesc{};
    m_message.lpOriginator = &m_originator;
}

bool CMapiMail::Logon()
{
    // An open session is reused, so Send can call this again after the caller has logged on.
    if (m_hSession)
        return true;
    if (!g_hMapiLibrary || !m_pLogon)
        return false;
    if (m_pLogon(MapiOwnerWindow(), m_pszProfile, m_pszPassword, 0, 0, &m_hSession) == SUCCESS_SUCCESS)
        return true;
    m_hSession = 0;
    return false;
}

void CMapiMail::Logoff()
{
    if (m_hSession && m_pLogoff)
        m_pLogoff(m_hSession, MapiOwnerWindow(), 0, 0);
    m_hSession = 0;
}

bool CMapiMail::AddRecipientOf(unsigned long ulClass, LPCTSTR lpszAddress, int nError)
{
    if (!GrowMapiRecords(m_message.lpRecips, m_message.nRecipCount)) {
        m_nError = nError;
        return false;
    }
    MapiRecipDesc& added = m_message.lpRecips[m_message.nRecipCount - 1];
    added.ulRecipClass = ulClass;
    added.lpszName = CopyMapiText(lpszAddress ? lpszAddress : "");
    return true;
}

bool CMapiMail::AddRecipient(LPCTSTR lpszAddress) { return AddRecipientOf(MAPI_TO, lpszAddress, kNoRecipientRoom); }

bool CMapiMail::AddCopyRecipient(LPCTSTR lpszAddress) { return AddRecipientOf(MAPI_CC, lpszAddress, kNoCopyRoom); }

bool CMapiMail::AddAttachment(LPCTSTR lpszPath, LPCTSTR lpszName)
{
    if (!GrowMapiRecords(m_message.lpFiles, m_message.nFileCount)) {
        m_nError = kNoAttachmentRoom;
        return false;
    }
    MapiFileDesc& added = m_message.lpFiles[m_message.nFileCount - 1];
    added.lpszPathName = CopyMapiText(lpszPath ? lpszPath : "");
    // A null name is kept as null and not turned into an empty text, unlike the path.
    added.lpszFileName = lpszName ? CopyMapiText(lpszName) : nullptr;
    return true;
}

void CMapiMail::SetSubject(LPCTSTR lpszSubject) { m_strSubject = lpszSubject; }

void CMapiMail::SetNoteText(LPCTSTR lpszText) { m_strNoteText = lpszText; }

bool CMapiMail::Send(FLAGS flags)
{
    CWaitCursor wait;
    // One blank in the note for each attachment to stand at.
    const unsigned long noteLength = static_cast<unsigned long>(m_strNoteText.GetLength());
    for (unsigned long i = 0; i < m_message.nFileCount; ++i) {
        m_strNoteText += ' ';
        // A note of 8 characters with two attachments grows to 10, and the attachments stand at
        // positions 8 and 9.
        m_message.lpFiles[i].nPosition = noteLength + i;
    }
    // The message borrows the strings' own buffers, so this waits until the blanks are added,
    // since appending may move the text. Both pointers are cleared after the send.
    m_message.lpszSubject = const_cast<char*>(m_strSubject.GetString());
    m_message.lpszNoteText = const_cast<char*>(m_strNoteText.GetString());

    CWnd* pOwner = AfxGetMainWnd();
    // Remembers whether the window was enabled, so that one already disabled by someone else is
    // not enabled afterwards.
    const bool disabled = pOwner && pOwner->GetSafeHwnd() && pOwner->IsWindowEnabled();
    if (disabled)
        pOwner->EnableWindow(FALSE);
    // Stays in place when the logon fails, so that case returns false as well.
    unsigned long result = MAPI_E_LOGIN_FAILURE;
    if (Logon())
        result = m_pSendMail(m_hSession, MapiOwnerWindow(), &m_message, flags, 0);
    if (disabled) {
        pOwner->EnableWindow(TRUE);
        pOwner->SetActiveWindow();
    }
    // Frees the lists after success and failure alike: recipients and attachments must be added
    // again for another send.
    FreeLists();
    m_message.lpszSubject = nullptr;
    m_message.lpszNoteText = nullptr;
    return result == SUCCESS_SUCCESS;
}

unsigned long CMapiMail::Address(unsigned long& nRecipients, lpMapiRecipDesc& pRecipients)
{
    nRecipients = 0;
    pRecipients = nullptr;
    if (!m_pAddress)
        return MAPI_E_FAILURE;
    // The library allocates the recipients it returns, so they go back through FreeRecipients and
    // not delete[]. The 1 asks for a single edit field, the primary recipients.
    return m_pAddress(m_hSession, 0, nullptr, 1, nullptr, 0, nullptr, 0, 0, &nRecipients, &pRecipients);
}

void CMapiMail::FreeRecipients(lpMapiRecipDesc pRecipients)
{
    if (pRecipients && m_pFreeBuffer)
        m_pFreeBuffer(pRecipients);
}

CString CMapiMail::LastReply() const
{
    char reply[1024] = {};
    if (m_pLastReply)
        m_pLastReply(reply, sizeof reply);
    return reply;
}

void CMapiMail::FreeLists()
{
    for (unsigned long i = 0; i < m_message.nRecipCount; ++i)
        delete[] m_message.lpRecips[i].lpszName;
    delete[] m_message.lpRecips;
    // Pointers and counts are zeroed, so Reset, Send and the destructor can each call this without
    // freeing anything twice.
    m_message.lpRecips = nullptr;
    m_message.nRecipCount = 0;
    for (unsigned long i = 0; i < m_message.nFileCount; ++i) {
        delete[] m_message.lpFiles[i].lpszPathName;
        delete[] m_message.lpFiles[i].lpszFileName;
    }
    delete[] m_message.lpFiles;
    m_message.lpFiles = nullptr;
    m_message.nFileCount = 0;
}

bool CMapiMail::IsMapiAvailable()
{
    char entry[32] = {};
    GetProfileString("MAIL", "MAPI", "0", entry, sizeof entry);
    // An entry that is missing or not a number counts as 0, and the library is then not even
    // tried.
    if (std::atoi(entry) == 0)
        return false;
    HMODULE library = LoadLibrary(kMapiLibraryName);
    if (!library)
        return false;
    // Loaded only as a test. The system counts loads, so a library held by a mail object stays
    // loaded.
    FreeLibrary(library);
    return true;
}

bool CMapiMail::IsMapiInstalled()
{
    if (g_nMapiInstalled < 0)
        g_nMapiInstalled = IsMapiAvailable() ? 1 : 0;
    return g_nMapiInstalled == 1;
}

int CMapiMail::TakeError()
{
    // Reading the error clears it, so a second call returns kNoError.
    const int error = m_nError;
    m_nError = kNoError;
    return error;
}

// Where a recipient finds the store's documents: the share (a path or an address recipients
// can open) that the profile's "MAIL" section names as "DistributionShare", else the folder on
// this computer said in words, for the planner's own folder is no share of its own.
static CString DistributionMailNote(const std::vector<CString>& documents)
{
    CString names;
    // Lists bare file names without folders, as in "a.pdf, b.pdf".
    for (const CString& document : documents)
        names += (names.IsEmpty() ? "" : ", ") + CString(std::filesystem::path(document.GetString()).filename().c_str());
    char share[1024] = {};
    GetProfileString("MAIL", "DistributionShare", "", share, sizeof share);
    const CString files = names.IsEmpty() ? CString("the distribution file") : "the distribution file " + names;
    if (*share)
        return "Find " + files + " in " + share;
    char host[101] = {};
    // One byte less than the zeroed buffer, so a cut-off host name still ends in a NUL.
    gethostname(host, sizeof host - 1);
    return "Find " + files + " in the folder " + EmailFolder() + " on the computer " + host;
}

void DistributeByEmail(CDestinationCursor& destination, CObList& batchList, LPCTSTR lpszUserName,
                       LPCTSTR lpszPackageName, POSITION headerPosition, CTsyIntApi& integration, CDatabase& db,
                       long lRequestId, int& nStoreResult, CCadLink* pCad)
{
    CMapiMail mail("", "");
    mail.Reset();
    if (!CMapiMail::IsMapiAvailable()) {
        LogNotification(&db, static_cast<int>(lRequestId), kNotifyError, 10005, "");
        nStoreResult = 0;
        return;
    }
    // Copied before the destination is turned into a PDF print to the mail folder. Those changes
    // stay in the caller's cursor after the return.
    const CString address = destination.m_strMailAddress;
    destination.m_nType = 1;
    destination.m_strFileType = "PDF";
    destination.m_strFolder = EmailFolder();
    std::vector<CString> documents;
    PrintStoreViews(destination, batchList, lpszUserName, lpszPackageName, headerPosition, integration, db, lRequestId,
                    nStoreResult, nullptr, pCad, &documents);
    // A note that cannot be sent leaves no documents behind that nobody is told about.
    const auto removeDocuments = [&] {
        // Removal errors are ignored; a file already gone does not stop the rest.
        std::error_code error;
        for (const CString& document : documents)
            std::filesystem::remove(document.GetString(), error);
    };

    mail.AddRecipient(address);
    // The header position must be that of a CBatchData entry, as the cast does not check it.
    const auto* header = static_cast<const CBatchData*>(batchList.GetAt(headerPosition));
    CString subject = header->m_strName + "-" + header->m_strUserId;
    // Name North and user id S12 give "North-S12", with a further dash and the date only when
    // there is one.
    if (!header->m_strDate.IsEmpty())
        subject += "-" + header->m_strDate;
    mail.SetSubject(subject);
    mail.SetNoteText(DistributionMailNote(documents));
    // Logging on here separates a failed logon from a failed send, which also logs the library's
    // last reply. Send then finds the session open.
    if (!mail.Logon()) {
        LogNotification(&db, static_cast<int>(lRequestId), kNotifyError, 10005, "");
        nStoreResult = 0;
        removeDocuments();
        return;
    }
    if (!mail.Send(0)) {
        const CString reply = mail.LastReply();
        LogNotification(&db, static_cast<int>(lRequestId), kNotifyError, 10005, reply.IsEmpty() ? "" : " " + reply);
        nStoreResult = 0;
        removeDocuments();
    }
}
