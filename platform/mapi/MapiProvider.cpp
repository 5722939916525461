// The mail library of this system (MAPI32.so): Simple MAPI over an SMTP server, sent with
// libcurl; the address book is a text file of the user's, chosen from in a small window.
#include "SimpleMapi.h"

#include "win32/Profile.h"
#include "win32/UserProfile.h"

#include <curl/curl.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Settings frozen at logon: MAPISendMail works on a copy of this record, so a later change to the
// profile's server or sender reaches new sessions, not open ones.
struct MailSession {
    std::string server;
    std::string from;
};

// For a book line that is a bare address both fields hold the same text; MAPIAddress tests for
// that to avoid showing it twice.
struct AddressEntry {
    std::string name;
    std::string address;
};

// What MAPIAddress hands out, freed by MAPIFreeBuffer.
struct RecipientBlock {
    // The records point into the arrays held by texts. Those arrays are separate heap allocations,
    // so growth of the texts vector moves the owning pointers but leaves the characters where the
    // records expect them.
    std::vector<MapiRecipDesc> records;
    std::vector<std::unique_ptr<char[]>> texts;
};

// Guards the session map, the block map and the session counter. It is released before the slow
// work, the SMTP transfer and the address window, so one thread's send does not block another's
// logon.
std::mutex g_mapiMutex;
std::map<LHANDLE, MailSession> g_mapiSessions;
// Keyed by the address of the first record, the same pointer the caller receives and later passes
// to MAPIFreeBuffer.
std::map<void*, std::unique_ptr<RecipientBlock>> g_mapiBlocks;
// Starts at 1 because 0 is what MAPILogon leaves in the handle when it fails.
LHANDLE g_mapiNextSession = 1;
// One per thread, so it needs no lock; the reply must be fetched on the thread that did the
// sending.
thread_local std::string g_mapiLastReply;

std::string MailSetting(const char* key)
{
    char value[1024] = {};
    GetProfileString("MAIL", key, "", value, sizeof value);
    return value;
}

// atol yields 0 for a missing or non-numeric setting, so "", "abc" and "-5" end up as 120, while
// "45" gives 45.
long SendTimeoutSeconds()
{
    const long seconds = std::atol(MailSetting("SendTimeout").c_str());
    return seconds > 0 ? seconds : 120;
}

std::string Trimmed(const std::string& text)
{
    // Blank text has to return early, since substr with npos as its start would throw. For " a b
    // \r\n" the first kept index is 1 and the last is 3, which gives the three characters "a b".
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Reads the file afresh at each call, so edits show up without a new logon. A file that cannot be
// opened ends the loop at once and yields an empty book. The order of lines is kept, which
// MAPIAddress depends on.
std::vector<AddressEntry> ReadAddressBook()
{
    std::string path = MailSetting("AddressBook");
    if (path.empty()) {
        char folder[1024] = {};
        GetWindowsDirectory(folder, sizeof folder);
        path = std::string(folder) + "/addressbook.txt";
    }
    std::vector<AddressEntry> entries;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        // Searching from the end lets a name contain angle brackets: "A <b> <c@d>" splits into the
        // name "A <b>" and the address "c@d". Brackets in the wrong order fall through, and the
        // whole line then serves as both name and address.
        const size_t open = line.rfind('<');
        const size_t close = line.rfind('>');
        if (open != std::string::npos && close != std::string::npos && close > open) {
            const std::string address = Trimmed(line.substr(open + 1, close - open - 1));
            const std::string name = Trimmed(line.substr(0, open));
            entries.push_back({name.empty() ? address : name, address});
        } else {
            entries.push_back({line, line});
        }
    }
    return entries;
}

// The address a recipient record names: its "SMTP:" address, the name when it is an
// address, else the address book's entry of that name; empty when none.
std::string RecipientAddress(const MapiRecipDesc& recipient, const std::vector<AddressEntry>& book)
{
    // An explicit address wins over the name and is not looked up in the book. The prefix is
    // matched without regard to case and removed, which undoes the "SMTP:" that MAPIAddress puts
    // in front.
    if (recipient.lpszAddress && *recipient.lpszAddress) {
        std::string address = recipient.lpszAddress;
        if (address.size() > 5 && strncasecmp(address.c_str(), "SMTP:", 5) == 0)
            address.erase(0, 5);
        return address;
    }
    const std::string name = recipient.lpszName ? recipient.lpszName : "";
    if (name.find('@') != std::string::npos)
        return name;
    // The comparison is exact, including case, and among duplicate names the earliest line in the
    // book wins.
    for (const AddressEntry& entry : book)
        if (entry.name == name)
            return entry.address;
    return {};
}

// Header texts carry no line breaks.
std::string HeaderText(const char* text)
{
    std::string value = text ? text : "";
    for (char& c : value)
        if (c == '\r' || c == '\n')
            c = ' ';
    return value;
}

// A header's text as mail carries it: printable ASCII stands as it is; anything else goes as
// UTF-8 in encoded words (base64), each short enough for its own folded line and cut only
// between whole characters, so that every reader shows the planner's text.
std::string EncodedHeaderText(const std::string& text)
{
    // The casts matter where char is signed: bytes of UTF-8 sequences would otherwise compare as
    // negative numbers.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
    });
    // Plain text containing "=?" is encoded as well, because a mail reader could take it for an
    // encoded word. The 900 limit keeps the unfolded header under the 998 characters mail allows
    // in a line.
    if (plain && text.find("=?") == std::string::npos && text.size() <= 900)
        return text;
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Packs up to three bytes into 24 bits and emits four 6-bit digits, with "=" for the missing
    // bytes. The single byte 0x41 becomes 0x410000, whose top two digits are both 16, hence
    // "QQ==".
    auto base64 = [](const std::string& bytes) {
        std::string out;
        for (size_t i = 0; i < bytes.size(); i += 3) {
            const size_t n = std::min<size_t>(3, bytes.size() - i);
            unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
            if (n > 1)
                value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
            if (n > 2)
                value |= static_cast<unsigned char>(bytes[i + 2]);
            out += alphabet[(value >> 18) & 63];
            out += alphabet[(value >> 12) & 63];
            out += n > 1 ? alphabet[(value >> 6) & 63] : '=';
            out += n > 2 ? alphabet[value & 63] : '=';
        }
        return out;
    };
    std::string result;
    size_t start = 0;
    while (start < text.size()) {
        // 39 bytes make 52 characters of base64: with "=?UTF-8?B?" and "?=" a word of 64.
        size_t end = std::min(text.size(), start + 39);
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut backs up to that
        // character's first byte. With twenty 2-byte characters the cut at 39 would split the last
        // one; it moves to 38 and the next word takes the remaining 2 bytes. Stopping at start + 1
        // guarantees progress even on malformed text made of continuation bytes alone.
        while (end < text.size() && end > start + 1 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
            --end;
        // Words after the first begin on a folded line: a break followed by a space. Readers drop
        // the white space between adjacent encoded words, so the pieces join without a gap.
        result += (result.empty() ? "" : "\r\n ") + std::string("=?UTF-8?B?") + base64(text.substr(start, end - start)) +
                  "?=";
        start = end;
    }
    return result;
}

// The date and time now as mail headers write them: English names whatever the locale.
std::string MailDate(std::time_t now)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // localtime_r fills this local record instead of the C library's shared one, so threads
    // sending at the same time do not overwrite each other's date.
    std::tm local{};
    localtime_r(&now, &local);
    char zone[16] = {};
    // %z gives the numeric offset, such as +0100, which does not depend on the locale; the day and
    // month names come from the tables above for the same reason.
    std::strftime(zone, sizeof zone, "%z", &local);
    char date[64] = {};
    std::snprintf(date, sizeof date, "%s, %02d %s %04d %02d:%02d:%02d %s", days[local.tm_wday], local.tm_mday,
                  months[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, zone);
    return date;
}

// A message's own identifier: the time, the process, a count and a random part, at the
// sender's domain (or this computer's name), so that no two messages share one.
std::string MessageId(const std::string& from, std::time_t now)
{
    // Shared by the threads of the process and incremented atomically, so two messages sent in the
    // same second still differ.
    static std::atomic<unsigned> count{0};
    std::string domain;
    const size_t at = from.rfind('@');
    if (at != std::string::npos)
        domain = from.substr(at + 1);
    if (domain.empty()) {
        char host[256] = {};
        // The size passed leaves the last byte of the zeroed buffer untouched, so a host name that
        // gets cut off is still terminated.
        gethostname(host, sizeof host - 1);
        domain = host;
    }
    // Only letters, digits, dots and hyphens survive, so characters such as ">" or a space cannot
    // break the identifier. Outer dots are stripped next, and a result that is empty or still has
    // two dots in a row is replaced by "localhost".
    std::string clean;
    for (char c : domain)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')
            clean += c;
    while (!clean.empty() && clean.front() == '.')
        clean.erase(0, 1);
    while (!clean.empty() && clean.back() == '.')
        clean.pop_back();
    if (clean.empty() || clean.find("..") != std::string::npos)
        clean = "localhost";
    std::random_device random;
    char local[96] = {};
    // Time and random part are hexadecimal, process and count decimal: time 1700000000, process
    // 4242 and the first message give "6553f100.4242.0." followed by eight random digits.
    std::snprintf(local, sizeof local, "%llx.%d.%u.%08x", static_cast<unsigned long long>(now),
                  static_cast<int>(getpid()), count.fetch_add(1), static_cast<unsigned>(random()));
    return "<" + std::string(local) + "@" + clean + ">";
}

// A libcurl debug callback, used to catch the server's own words. The data is not zero-terminated,
// so its size is needed to build the string. Lines starting with 4 or 5 are SMTP refusals; a later
// one replaces an earlier one, and a "250 OK" leaves the text alone. libcurl expects 0 in return.
int KeepServerReply(CURL*, curl_infotype type, char* data, size_t size, void* context)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    if (!line.empty() && (line[0] == '4' || line[0] == '5'))
        *static_cast<std::string*>(context) = line;
    return 0;
}

// Recipients and attachments are checked before the curl handle exists, so those early returns
// have nothing to release and no part of the message has gone out. One unresolved recipient stops
// the whole message.
unsigned long SendThroughServer(const MailSession& session, const MapiMessage& message)
{
    const std::vector<AddressEntry> book = ReadAddressBook();
    std::vector<std::string> to, cc, all;
    for (unsigned long i = 0; i < message.nRecipCount; ++i) {
        const MapiRecipDesc& recipient = message.lpRecips[i];
        const std::string address = RecipientAddress(recipient, book);
        if (address.empty()) {
            g_mapiLastReply = "Unknown recipient: " + HeaderText(recipient.lpszName);
            return MAPI_E_UNKNOWN_RECIPIENT;
        }
        // Anyone who is neither To nor Cc, a blind copy for instance, goes into the envelope list
        // alone: the server delivers to them, but no header names them.
        if (recipient.ulRecipClass == MAPI_TO)
            to.push_back(address);
        else if (recipient.ulRecipClass == MAPI_CC)
            cc.push_back(address);
        all.push_back(address);
    }
    if (all.empty())
        return MAPI_E_INVALID_RECIPS;
    for (unsigned long i = 0; i < message.nFileCount; ++i) {
        const char* path = message.lpFiles[i].lpszPathName;
        if (!path || !std::ifstream(path).good())
            return MAPI_E_ATTACHMENT_NOT_FOUND;
    }

    CURL* curl = curl_easy_init();
    if (!curl)
        return MAPI_E_FAILURE;
    curl_slist* recipients = nullptr;
    // curl_slist_append copies the text, so the temporary string may vanish at the end of the
    // statement.
    for (const std::string& address : all)
        recipients = curl_slist_append(recipients, ("<" + address + ">").c_str());
    auto joined = [](const std::vector<std::string>& list) {
        std::string text;
        for (const std::string& item : list)
            text += (text.empty() ? "" : ", ") + item;
        return text;
    };
    const std::time_t now = std::time(nullptr);
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, ("Date: " + MailDate(now)).c_str());
    headers = curl_slist_append(headers, ("Message-ID: " + MessageId(session.from, now)).c_str());
    headers = curl_slist_append(headers, ("From: " + session.from).c_str());
    if (!to.empty())
        headers = curl_slist_append(headers, ("To: " + joined(to)).c_str());
    if (!cc.empty())
        headers = curl_slist_append(headers, ("Cc: " + joined(cc)).c_str());
    // Line breaks must go before encoding: afterwards the breaks in the text are the folds between
    // encoded words, and replacing those would undo the folding.
    headers = curl_slist_append(headers, ("Subject: " + EncodedHeaderText(HeaderText(message.lpszSubject))).c_str());

    curl_mime* mime = curl_mime_init(curl);
    curl_mimepart* note = curl_mime_addpart(mime);
    curl_mime_data(note, message.lpszNoteText ? message.lpszNoteText : "", CURL_ZERO_TERMINATED);
    curl_mime_type(note, "text/plain; charset=utf-8");
    // The note goes in seven bits whatever the server offers: no relay can mangle it.
    curl_mime_encoder(note, "quoted-printable");
    for (unsigned long i = 0; i < message.nFileCount; ++i) {
        const MapiFileDesc& file = message.lpFiles[i];
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_filedata(part, file.lpszPathName);
        // curl_mime_filedata has already set the name from the path, so this call must come after
        // it to put the caller's name in its place.
        if (file.lpszFileName && *file.lpszFileName)
            curl_mime_filename(part, file.lpszFileName);
        curl_mime_encoder(part, "base64");
    }

    std::string reply;
    char error[CURL_ERROR_SIZE] = {};
    // libcurl copies string options such as this one, but not the recipient list, the headers, the
    // mime tree, the error buffer or the reply. Those must stay alive until curl_easy_perform
    // returns, which is why they are freed below it.
    curl_easy_setopt(curl, CURLOPT_URL, session.server.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ("<" + session.from + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // A server that stops answering must not hold the sender: the whole message has its time
    // (the profile's "SendTimeout" seconds, 120 unless set), and a transfer that stalls for
    // most of it ends sooner.
    const long timeout = SendTimeoutSeconds();
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Less than one byte a second for this long ends the transfer. With the default of 120 the
    // stall limit is 60; with a SendTimeout of 40 it is 40.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::min(60L, timeout));
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a program
    // with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Without verbose mode libcurl does not call the debug function, and the reply would stay
    // empty.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, KeepServerReply);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &reply);
    const CURLcode code = curl_easy_perform(curl);
    curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK) {
        g_mapiLastReply.clear();
        return SUCCESS_SUCCESS;
    }
    // The server's own line says most, then libcurl's detailed message, then the general text for
    // the code. A refusal noted during a send that finally succeeded is discarded above.
    g_mapiLastReply = !reply.empty() ? reply : std::string(*error ? error : curl_easy_strerror(code));
    return code == CURLE_LOGIN_DENIED ? MAPI_E_LOGIN_FAILURE : MAPI_E_FAILURE;
}

// Copies the text with its terminating zero into the block and returns a pointer that stays valid
// as long as the block does.
char* CopyText(RecipientBlock& block, const std::string& text)
{
    block.texts.emplace_back(new char[text.size() + 1]);
    std::memcpy(block.texts.back().get(), text.c_str(), text.size() + 1);
    return block.texts.back().get();
}

}  // namespace

extern "C" {

// Opens no connection: it checks the profile and records a session, so an unreachable server shows
// up at the first send. The profile name and password arguments are ignored.
__attribute__((visibility("default"))) unsigned long MAPILogon(uintptr_t, char*, char*, FLAGS, unsigned long,
                                                               LPLHANDLE lplhSession)
{
    if (!lplhSession)
        return MAPI_E_FAILURE;
    *lplhSession = 0;
    MailSession session{MailSetting("SMTPServer"), MailSetting("From")};
    if (std::atoi(MailSetting("MAPI").c_str()) == 0 || session.server.rfind("smtp://", 0) != 0)
        return MAPI_E_LOGIN_FAILURE;
    if (session.from.empty())
        session.from = "oxel@localhost";
    std::lock_guard lock(g_mapiMutex);
    *lplhSession = g_mapiNextSession++;
    g_mapiSessions[*lplhSession] = session;
    return SUCCESS_SUCCESS;
}

// erase reports how many entries it removed, so logging off the same handle twice gives
// MAPI_E_INVALID_SESSION the second time.
__attribute__((visibility("default"))) unsigned long MAPILogoff(LHANDLE lhSession, uintptr_t, FLAGS, unsigned long)
{
    std::lock_guard lock(g_mapiMutex);
    return g_mapiSessions.erase(lhSession) ? SUCCESS_SUCCESS : MAPI_E_INVALID_SESSION;
}

__attribute__((visibility("default"))) unsigned long MAPISendMail(LHANDLE lhSession, uintptr_t, lpMapiMessage lpMessage,
                                                                  FLAGS, unsigned long)
{
    if (!lpMessage)
        return MAPI_E_FAILURE;
    MailSession session;
    {
        // The session is copied inside this short scope so that the transfer runs without the
        // lock, and a logoff on another thread meanwhile cannot pull the record away.
        std::lock_guard lock(g_mapiMutex);
        auto it = g_mapiSessions.find(lhSession);
        if (it == g_mapiSessions.end())
            return MAPI_E_INVALID_SESSION;
        session = it->second;
    }
    return SendThroughServer(session, *lpMessage);
}

// The address book in a window: the entries chosen become the new recipients (To).
__attribute__((visibility("default"))) unsigned long MAPIAddress(LHANDLE lhSession, uintptr_t, char* lpszCaption,
                                                                 unsigned long, char*, unsigned long, lpMapiRecipDesc,
                                                                 FLAGS, unsigned long, unsigned long* lpnNewRecips,
                                                                 lpMapiRecipDesc* lppNewRecips)
{
    if (!lpnNewRecips || !lppNewRecips)
        return MAPI_E_FAILURE;
    *lpnNewRecips = 0;
    *lppNewRecips = nullptr;
    {
        std::lock_guard lock(g_mapiMutex);
        if (!g_mapiSessions.count(lhSession))
            return MAPI_E_INVALID_SESSION;
    }
    // The window needs a running QApplication; a host program without one gets a failure instead.
    if (!qApp)
        return MAPI_E_FAILURE;
    const std::vector<AddressEntry> book = ReadAddressBook();
    QDialog window(QApplication::activeWindow());
    window.setObjectName("MapiAddressBook");
    window.setWindowTitle(lpszCaption && *lpszCaption ? lpszCaption : "Address Book");
    auto* list = new QListWidget(&window);
    list->setObjectName("MapiAddressList");
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Rows are added in the order of the book, one per entry, so a row number doubles as the index
    // into book when the selection is read back.
    for (const AddressEntry& entry : book)
        list->addItem(QString::fromStdString(entry.name == entry.address ? entry.address
                                                                         : entry.name + " <" + entry.address + ">"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &window, &QDialog::accept);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (window.exec() != QDialog::Accepted)
        return MAPI_USER_ABORT;

    auto block = std::make_unique<RecipientBlock>();
    for (int row = 0; row < list->count(); ++row) {
        if (!list->item(row)->isSelected() || row >= static_cast<int>(book.size()))
            continue;
        MapiRecipDesc record{};
        record.ulRecipClass = MAPI_TO;
        record.lpszName = CopyText(*block, book[row].name);
        record.lpszAddress = CopyText(*block, "SMTP:" + book[row].address);
        block->records.push_back(record);
    }
    // OK with no row selected counts as success, with a count of 0 and a null pointer, so the
    // caller has no buffer to free.
    if (block->records.empty())
        return SUCCESS_SUCCESS;
    *lpnNewRecips = static_cast<unsigned long>(block->records.size());
    *lppNewRecips = block->records.data();
    std::lock_guard lock(g_mapiMutex);
    // std::move is merely a cast, so the key is still read from a live block before the assignment
    // takes ownership. Moving the unique_ptr does not relocate the records, and the pointer
    // already given to the caller stays valid until MAPIFreeBuffer.
    g_mapiBlocks[block->records.data()] = std::move(block);
    return SUCCESS_SUCCESS;
}

// Erasing the map entry releases the records together with their texts. A null or unknown pointer
// matches no entry and still reports success.
__attribute__((visibility("default"))) unsigned long MAPIFreeBuffer(void* pv)
{
    std::lock_guard lock(g_mapiMutex);
    g_mapiBlocks.erase(pv);
    return SUCCESS_SUCCESS;
}

__attribute__((visibility("default"))) unsigned long MAPILastReply(char* lpszBuffer, unsigned long nSize)
{
    if (!lpszBuffer || nSize == 0)
        return 0;
    // One byte is kept for the terminating zero: a reply of 30 characters and a buffer of 10 give
    // 9 characters, the zero, and a return value of 9.
    const size_t length = std::min<size_t>(g_mapiLastReply.size(), nSize - 1);
    std::memcpy(lpszBuffer, g_mapiLastReply.data(), length);
    lpszBuffer[length] = '\0';
    return static_cast<unsigned long>(length);
}

}  // extern "C"
