/*
 * A loopback mail server that accepts whatever a client submits and keeps only the recipient
 * addresses. The constructor opens the socket and starts one thread, which accepts a client,
 * answers its commands until it quits or disconnects, then takes the next. That thread and the
 * caller share the recipient set under a mutex, so it can be counted or cleared during a run.
 * Clients must have disconnected before destruction, because the destructor waits for the session
 * in progress.
 */
#pragma once
// A minimal SMTP responder on loopback for the benchmarks (C++, no TLS, no log-in): one
// connection at a time, every command answered at once, the distinct recipients kept.
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class SmtpSink {
public:
    SmtpSink() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // The port stays zero, so the system picks a free one, and getsockname below reads it
        // back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, when the socket already listens and m_port is set.
        m_thread = std::thread([this] { Serve(); });
    }
    ~SmtpSink() {
        // Set before the shutdown, which wakes a blocked accept; its negative result ends Serve
        // and lets the join return.
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_thread.join();
    }
    int Port() const { return m_port; }
    size_t Distinct() {
        std::lock_guard lock(m_mutex);
        return m_recipients.size();
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_recipients.clear();
    }

private:
    void Serve() {
        while (!m_stop) {
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0) return;
            int one = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            Talk(client);
            ::close(client);
        }
    }
    static void Say(int fd, const char* text) { (void)!::write(fd, text, strlen(text)); }
    // Bytes collect in buffer across reads, so a command or the end of a message may arrive split.
    void Talk(int fd) {
        Say(fd, "220 sink ESMTP\r\n");
        std::string buffer;
        bool inData = false;
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0) return;
            buffer.append(chunk, size_t(n));
            // Handles everything complete in the buffer before reading again, since a pipelining
            // client sends several commands at once.
            for (;;) {
                if (inData) {
                    const size_t end = buffer.find("\r\n.\r\n");
                    if (end == std::string::npos) break;
                    // Drops the message and its five-byte end mark; commands sent behind it stay
                    // in the buffer.
                    buffer.erase(0, end + 5);
                    inData = false;
                    Say(fd, "250 OK queued\r\n");
                    continue;
                }
                const size_t eol = buffer.find("\r\n");
                if (eol == std::string::npos) break;
                const std::string line = buffer.substr(0, eol);
                buffer.erase(0, eol + 2);
                std::string verb = line.substr(0, 4);
                for (char& ch : verb) ch = char(toupper(static_cast<unsigned char>(ch)));
                if (verb == "EHLO" || verb == "HELO") Say(fd, "250-sink\r\n250-8BITMIME\r\n250-PIPELINING\r\n250 SIZE 100000000\r\n");
                else if (verb == "RCPT") {
                    const size_t open = line.find('<'), close = line.find('>');
                    std::lock_guard lock(m_mutex);
                    m_recipients.insert(line.substr(open + 1, close - open - 1));
                    Say(fd, "250 OK\r\n");
                } else if (verb == "DATA") {
                    inData = true;
                    Say(fd, "354 go on\r\n");
                } else if (verb == "QUIT") {
                    Say(fd, "221 bye\r\n");
                    return;
                } else Say(fd, "250 OK\r\n");
            }
        }
    }
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::set<std::string> m_recipients;
};
