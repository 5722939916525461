// python3's web server on 127.0.0.1 and a port of the system's choosing, over a folder, for
// tests that read files by URL; stopped when the object goes. Given a certificate and its key
// (PEM files), it speaks HTTPS with them.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/types.h>

namespace testsupport {

class WebServer {
public:
    explicit WebServer(const std::string& folder, const std::string& certificate = {}, const std::string& key = {})
        : m_scheme(certificate.empty() ? "http" : "https")
    {
        // The paths are the test's own temporary files; quoted for the shell as they stand.
        const std::string command =
            certificate.empty()
                ? "echo $$; exec python3 -u -m http.server 0 --bind 127.0.0.1 --directory '" + folder + "' 2>&1"
                : "echo $$; exec python3 -u -c '"
                  "import functools, http.server, ssl, sys\n"
                  "handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])\n"
                  "server = http.server.ThreadingHTTPServer((\"127.0.0.1\", 0), handler)\n"
                  "context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
                  "context.load_cert_chain(sys.argv[2], sys.argv[3])\n"
                  "server.socket = context.wrap_socket(server.socket, server_side=True)\n"
                  "print(\"Serving HTTPS on 127.0.0.1 port %d\" % server.server_address[1])\n"
                  "server.serve_forever()\n' '" +
                      folder + "' '" + certificate + "' '" + key + "' 2>&1";
        m_pipe = popen(command.c_str(), "r");
        char line[256];
        if (m_pipe && std::fgets(line, sizeof line, m_pipe))
            m_pid = std::atoi(line);
        if (m_pipe && std::fgets(line, sizeof line, m_pipe)) {
            const std::string text(line);
            const size_t port = text.find("port ");
            if (port != std::string::npos)
                m_port = std::atoi(text.c_str() + port + 5);
        }
    }
    ~WebServer()
    {
        if (m_pid > 0)
            kill(m_pid, SIGTERM);
        if (m_pipe)
            pclose(m_pipe);
    }
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    std::string Url(const std::string& name) const
    {
        return m_scheme + "://127.0.0.1:" + std::to_string(m_port) + "/" + name;
    }
    int Port() const { return m_port; }

private:
    std::string m_scheme;
    FILE* m_pipe = nullptr;
    pid_t m_pid = 0;
    int m_port = 0;
};

}  // namespace testsupport
