// One mail message sent through Simple MAPI: the mail library "MAPI32.DLL" is loaded at run
// time and its functions are bound by name, so that a machine without mail still runs the
// program. The e-mail distribution tells a store where its documents lie; the destination
// dialog picks a recipient from the mail system's address book.
#pragma once

#include "afx.h"

#include "SimpleMapi.h"

class CCadLink;
class CDatabase;
class CDestinationCursor;
class CTsyIntApi;

class CMapiMail {
public:
    // The error codes of TakeError.
    enum { kNoError = 0, kNoLibrary = 1, kNoFunction = 2, kNoRecipientRoom = 3, kNoCopyRoom = 4, kNoAttachmentRoom = 5 };

    CMapiMail(LPCTSTR lpszProfile, LPCTSTR lpszPassword);
    ~CMapiMail();
    CMapiMail(const CMapiMail&) = delete;
    CMapiMail& operator=(const CMapiMail&) = delete;

    void Reset();
    bool Logon();
    void Logoff();
    bool AddRecipient(LPCTSTR lpszAddress);
    bool AddCopyRecipient(LPCTSTR lpszAddress);
    bool AddAttachment(LPCTSTR lpszPath, LPCTSTR lpszName = nullptr);
    void SetSubject(LPCTSTR lpszSubject);
    void SetNoteText(LPCTSTR lpszText);
    // True when the mail system accepted the message; the recipients and attachments are
    // given up either way (a message is sent once).
    bool Send(FLAGS flags = 0);
    // The mail system's address dialog with one field: its result, the chosen recipients
    // (freed with FreeRecipients).
    unsigned long Address(unsigned long& nRecipients, lpMapiRecipDesc& pRecipients);
    void FreeRecipients(lpMapiRecipDesc pRecipients);
    // The mail server's reply to the last refused send (empty when none is known).
    CString LastReply() const;

    // Mail is installed: the "MAPI" entry of the profile's "MAIL" section is nonzero and the
    // mail library is found. The second asks once per process.
    static bool IsMapiAvailable();
    static bool IsMapiInstalled();
    int TakeError();

private:
    bool AddRecipientOf(unsigned long ulClass, LPCTSTR lpszAddress, int nError);
    void FreeLists();

    MapiMessage m_message{};
    MapiRecipDesc m_originator{};
    int m_nError = kNoError;
    bool m_bHoldsLibrary = false;   // counted in the process's users of the library
    LHANDLE m_hSession = 0;
    char* m_pszProfile = nullptr;
    char* m_pszPassword = nullptr;
    LPMAPISENDMAIL m_pSendMail = nullptr;
    LPMAPILOGON m_pLogon = nullptr;
    LPMAPILOGOFF m_pLogoff = nullptr;
    LPMAPIADDRESS m_pAddress = nullptr;
    LPMAPIFREEBUFFER m_pFreeBuffer = nullptr;
    LPMAPILASTREPLY m_pLastReply = nullptr;
    CString m_strSubject;
    CString m_strNoteText;
};

// A store's documents to an e-mail destination: printed as PDF into the mail folder, and a
// note to the destination's address saying where they lie. No mail, or no logon, or a
// refused or timed-out send: message 10005, the store fails (nStoreResult 0) and the documents
// it printed are removed from the mail folder.
void DistributeByEmail(CDestinationCursor& destination, CObList& batchList, LPCTSTR lpszUserName,
                       LPCTSTR lpszPackageName, POSITION headerPosition, CTsyIntApi& integration, CDatabase& db,
                       long lRequestId, int& nStoreResult, CCadLink* pCad = nullptr);
