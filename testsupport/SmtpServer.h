// A small SMTP server on 127.0.0.1 and a port of the system's choosing, for tests that send
// mail: it keeps every message it accepted, and refuses recipients it was told to (550).
// Messages are parsed back with GMime.
#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct SmtpMessage {
    std::string from;                  // the envelope sender
    std::vector<std::string> to;       // the envelope recipients
    std::string data;                  // the message as sent, dots unstuffed
};

// What GMime reads of a message: its headers' texts (decoded) and its first text part.
struct ParsedMail {
    std::string subject;
    std::string from;
    std::string to;
    std::string body;
    std::vector<std::string> attachments;   // file names of the attached parts
};
ParsedMail ParseMail(const std::string& data);

class SmtpServer {
public:
    SmtpServer();
    ~SmtpServer();
    SmtpServer(const SmtpServer&) = delete;
    SmtpServer& operator=(const SmtpServer&) = delete;

    int Port() const { return m_port; }
    std::string Url() const { return "smtp://127.0.0.1:" + std::to_string(m_port); }
    // RCPT TO this address (compared without regard to case) is answered 550.
    void Refuse(const std::string& address);
    // From now on MAIL FROM gets no answer: the server reads on and says nothing.
    void GoSilentAfterMailFrom() { m_silent = true; }
    std::vector<SmtpMessage> Messages() const;

private:
    void Serve();
    void Talk(int client);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_silent{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::set<std::string> m_refused;
    std::vector<SmtpMessage> m_messages;
};

}  // namespace testsupport
