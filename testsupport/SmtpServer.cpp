/*
 * Runs a small SMTP server on a thread of its own and parses the messages it took. The constructor
 * binds the listener and starts Serve, which accepts one client at a time and hands it to Talk.
 * Talk builds a message from the commands and stores it at the end of DATA. The mutex guards the
 * refused addresses and the stored messages, which the test and the server thread share; the stop
 * and silent flags are atomic.
 */
#include "SmtpServer.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

std::string LowerText(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The address between < and > of "MAIL FROM:<a>" or "RCPT TO:<a>".
std::string AngleAddress(const std::string& line)
{
    const size_t open = line.find('<');
    const size_t close = line.find('>', open == std::string::npos ? 0 : open);
    // Without brackets the rest after the colon is taken: "RCPT TO:a@b" has its colon at 7, so the
    // text from 8 on, "a@b". With no colon, npos + 1 wraps to 0 and the whole line comes back.
    if (open == std::string::npos || close == std::string::npos)
        return line.substr(std::min(line.size(), line.find(':') + 1));
    return line.substr(open + 1, close - open - 1);
}

// Splits one client's byte stream into lines. It does not own the socket: Serve closes it after
// Talk returns.
class SmtpConnection {
public:
    explicit SmtpConnection(int socket) : m_socket(socket) {}
    void Send(const std::string& reply)
    {
        const std::string line = reply + "\r\n";
        size_t sent = 0;
        while (sent < line.size()) {
            // send may take only part of the line, hence the loop. MSG_NOSIGNAL turns a write to a
            // closed connection into an error, where SIGPIPE would end the test process.
            const ssize_t n = ::send(m_socket, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
    }
    // One line without its CR LF; false when the peer went or nothing came for a long time.
    bool ReadLine(std::string& line)
    {
        // Bytes past the first CR LF stay in m_buffer for the next call: after "RSET\r\nQU" the
        // line is "RSET" and "QU" waits for its rest.
        for (;;) {
            const size_t end = m_buffer.find("\r\n");
            if (end != std::string::npos) {
                line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 2);
                return true;
            }
            pollfd wait{m_socket, POLLIN, 0};
            if (::poll(&wait, 1, 120000) <= 0)
                return false;
            char chunk[4096];
            const ssize_t n = ::recv(m_socket, chunk, sizeof chunk, 0);
            if (n <= 0)
                return false;
            m_buffer.append(chunk, static_cast<size_t>(n));
        }
    }

private:
    int m_socket;
    std::string m_buffer;
};

// Returns the part's content with its transfer encoding undone, or an empty text for anything that
// is not a plain part, such as a nested multipart. The byte array belongs to the stream, so it is
// copied before the unref.
std::string PartText(GMimeObject* part)
{
    if (!GMIME_IS_PART(part))
        return {};
    GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(part));
    if (!content)
        return {};
    GMimeStream* out = g_mime_stream_mem_new();
    g_mime_data_wrapper_write_to_stream(content, out);
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out));
    std::string text(reinterpret_cast<const char*>(bytes->data), bytes->len);
    g_object_unref(out);
    return text;
}

}  // namespace

ParsedMail ParseMail(const std::string& data)
{
    // The static's initialiser runs g_mime_init once, before the first parse, even when several
    // threads call.
    static const bool initialised = [] {
        g_mime_init();
        return true;
    }();
    (void)initialised;
    ParsedMail mail;
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(data.data(), data.size());
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
    if (message) {
        if (const char* subject = g_mime_message_get_subject(message))
            mail.subject = subject;
        if (InternetAddressList* from = g_mime_message_get_from(message)) {
            // The string is newly allocated and freed here; the address list stays the message's
            // own and is not released.
            char* text = internet_address_list_to_string(from, nullptr, FALSE);
            mail.from = text ? text : "";
            g_free(text);
        }
        if (InternetAddressList* to = g_mime_message_get_to(message)) {
            char* text = internet_address_list_to_string(to, nullptr, FALSE);
            mail.to = text ? text : "";
            g_free(text);
        }
        GMimeObject* body = g_mime_message_get_mime_part(message);
        if (GMIME_IS_MULTIPART(body)) {
            GMimeMultipart* parts = GMIME_MULTIPART(body);
            // Only the top level is walked. A part with a file name counts as an attachment; the
            // first unnamed one that yields any text becomes the body.
            for (int i = 0; i < g_mime_multipart_get_count(parts); ++i) {
                GMimeObject* part = g_mime_multipart_get_part(parts, i);
                const char* name = GMIME_IS_PART(part) ? g_mime_part_get_filename(GMIME_PART(part)) : nullptr;
                if (name)
                    mail.attachments.emplace_back(name);
                else if (mail.body.empty())
                    mail.body = PartText(part);
            }
        } else {
            mail.body = PartText(body);
        }
        g_object_unref(message);
    }
    g_object_unref(parser);
    g_object_unref(stream);
    return mail;
}

SmtpServer::SmtpServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname then reads back. If any step
    // fails, m_port stays 0 and no thread starts.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 8) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

SmtpServer::~SmtpServer()
{
    // The flag comes before the join, since Serve and Talk leave their loops only on seeing it;
    // Serve looks at least every 50 ms while idle. The listener is closed last because the thread
    // still polls it until then.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

void SmtpServer::Refuse(const std::string& address)
{
    std::lock_guard lock(m_mutex);
    // Stored in lower case, as Talk lowers each recipient before looking it up.
    m_refused.insert(LowerText(address));
}

std::vector<SmtpMessage> SmtpServer::Messages() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy made under the lock, so the caller can read it while the server goes on
    // adding.
    return m_messages;
}

void SmtpServer::Serve()
{
    while (!m_stop) {
        pollfd wait{m_listener, POLLIN, 0};
        if (::poll(&wait, 1, 50) <= 0)
            continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        Talk(client);
        ::close(client);
    }
}

void SmtpServer::Talk(int client)
{
    SmtpConnection peer(client);
    peer.Send("220 127.0.0.1 test mail server");
    SmtpMessage message;
    std::string line;
    while (!m_stop && peer.ReadLine(line)) {
        // Four letters tell the commands apart, in either case; substr gives a shorter line back
        // whole.
        const std::string verb = LowerText(line.substr(0, 4));
        if (verb == "ehlo" || verb == "helo") {
            peer.Send("250 127.0.0.1");
        } else if (verb == "mail") {
            message = SmtpMessage{};
            message.from = AngleAddress(line);
            // The sender is kept but no reply goes out, so the client waits until its own time
            // limit while this loop reads on.
            if (m_silent)
                continue;
            peer.Send("250 OK");
        } else if (verb == "rcpt") {
            const std::string to = AngleAddress(line);
            bool refused = false;
            {
                std::lock_guard lock(m_mutex);
                refused = m_refused.count(LowerText(to)) != 0;
            }
            if (refused) {
                peer.Send("550 5.1.1 <" + to + ">: Recipient address rejected");
            } else {
                message.to.push_back(to);
                peer.Send("250 OK");
            }
        } else if (verb == "data") {
            // With every recipient refused there is nobody to deliver to, so DATA is turned down
            // before any text is sent.
            if (message.to.empty()) {
                peer.Send("554 No valid recipients");
                continue;
            }
            peer.Send("354 End data with <CR><LF>.<CR><LF>");
            while (peer.ReadLine(line) && line != ".")
                message.data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
            {
                // Stored before the reply, so a test whose client has seen the 250 finds the
                // message in Messages().
                std::lock_guard lock(m_mutex);
                m_messages.push_back(message);
            }
            message = SmtpMessage{};
            peer.Send("250 OK queued");
        } else if (verb == "rset") {
            message = SmtpMessage{};
            peer.Send("250 OK");
        } else if (verb == "quit") {
            peer.Send("221 Bye");
            return;
        } else {
            peer.Send("250 OK");
        }
    }
}

}  // namespace testsupport
