// Simple MAPI as a program sees it: the records and the functions of the mail library
// "MAPI32.DLL", which a program loads at run time (LoadLibrary) and binds by name
// (GetProcAddress). The library of this system (this folder, MAPI32.so beside the program)
// sends through an SMTP server named in the user's profile:
//   [MAIL]
//   MAPI=1                          mail is installed
//   SMTPServer=smtp://host:port     the server messages go to
//   From=address                    the sender
//   AddressBook=path                the address book (default: addressbook.txt in the
//                                   profile's folder), one "Name <address>" or address a line
#pragma once

#include <cstdint>

typedef unsigned long FLAGS;
typedef uintptr_t LHANDLE;
typedef LHANDLE* LPLHANDLE;

struct MapiRecipDesc {
    unsigned long ulReserved;
    unsigned long ulRecipClass;   // MAPI_ORIG, MAPI_TO, MAPI_CC, MAPI_BCC
    char* lpszName;               // display name, or an address with "@"
    char* lpszAddress;            // "SMTP:address", or null to resolve the name
    unsigned long ulEIDSize;
    void* lpEntryID;
};
typedef MapiRecipDesc* lpMapiRecipDesc;

struct MapiFileDesc {
    unsigned long ulReserved;
    unsigned long flFlags;
    unsigned long nPosition;   // where in the note text the attachment stands
    char* lpszPathName;        // the file
    char* lpszFileName;        // the name shown, else the file's own
    void* lpFileType;
};
typedef MapiFileDesc* lpMapiFileDesc;

struct MapiMessage {
    unsigned long ulReserved;
    char* lpszSubject;
    char* lpszNoteText;
    char* lpszMessageType;
    char* lpszDateReceived;
    char* lpszConversationID;
    FLAGS flFlags;
    lpMapiRecipDesc lpOriginator;
    unsigned long nRecipCount;
    lpMapiRecipDesc lpRecips;
    unsigned long nFileCount;
    lpMapiFileDesc lpFiles;
};
typedef MapiMessage* lpMapiMessage;

#define MAPI_ORIG 0
#define MAPI_TO 1
#define MAPI_CC 2
#define MAPI_BCC 3

#define MAPI_LOGON_UI 0x00000001
#define MAPI_NEW_SESSION 0x00000002
#define MAPI_DIALOG 0x00000008

#define SUCCESS_SUCCESS 0
#define MAPI_USER_ABORT 1
#define MAPI_E_FAILURE 2
#define MAPI_E_LOGIN_FAILURE 3
#define MAPI_E_INSUFFICIENT_MEMORY 5
#define MAPI_E_TOO_MANY_RECIPIENTS 10
#define MAPI_E_ATTACHMENT_NOT_FOUND 11
#define MAPI_E_UNKNOWN_RECIPIENT 14
#define MAPI_E_INVALID_SESSION 19
#define MAPI_E_INVALID_RECIPS 25

extern "C" {
typedef unsigned long (*LPMAPILOGON)(uintptr_t ulUIParam, char* lpszProfileName, char* lpszPassword, FLAGS flFlags,
                                     unsigned long ulReserved, LPLHANDLE lplhSession);
typedef unsigned long (*LPMAPILOGOFF)(LHANDLE lhSession, uintptr_t ulUIParam, FLAGS flFlags, unsigned long ulReserved);
typedef unsigned long (*LPMAPISENDMAIL)(LHANDLE lhSession, uintptr_t ulUIParam, lpMapiMessage lpMessage, FLAGS flFlags,
                                        unsigned long ulReserved);
typedef unsigned long (*LPMAPIADDRESS)(LHANDLE lhSession, uintptr_t ulUIParam, char* lpszCaption,
                                       unsigned long nEditFields, char* lpszLabels, unsigned long nRecips,
                                       lpMapiRecipDesc lpRecips, FLAGS flFlags, unsigned long ulReserved,
                                       unsigned long* lpnNewRecips, lpMapiRecipDesc* lppNewRecips);
typedef unsigned long (*LPMAPIFREEBUFFER)(void* pv);
// This library's own: the mail server's reply to the last refused send of the calling
// thread (empty when the last send went through), copied into the buffer.
typedef unsigned long (*LPMAPILASTREPLY)(char* lpszBuffer, unsigned long nSize);
}
