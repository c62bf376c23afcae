// The print system (CUPS) asks its server for the default printer and waits about a minute per
// request; a server that takes connections and never answers would hold the window for many
// minutes. One short request with a deadline tells such a server apart beforehand.
#include "output/qt/print_server.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>

namespace {

constexpr const char* LocalSchedulerSocket = "/run/cups/cups.sock";

// The ServerName of a client.conf, or empty.
std::string ServerNameIn(const std::string& path) {
    std::ifstream file(path);
    std::string key, value, name;
    while (file >> key && std::getline(file, value)) {
        if (key != "ServerName") continue;
        const auto first = value.find_first_not_of(" \t");
        const auto last = value.find_last_not_of(" \t\r");
        if (first != std::string::npos) name = value.substr(first, last - first + 1);
    }
    return name;
}

std::string ConfiguredServerName() {
    if (const char* env = std::getenv("CUPS_SERVER"); env && *env) return env;
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::string user = ServerNameIn(std::string(home) + "/.cups/client.conf");
        if (!user.empty()) return user;
    }
    std::string system = ServerNameIn("/etc/cups/client.conf");
    if (!system.empty()) return system;
    return access(LocalSchedulerSocket, R_OK) == 0 ? LocalSchedulerSocket : "localhost";
}

int DefaultPort() {
    const char* env = std::getenv("IPP_PORT");
    const int port = env ? std::atoi(env) : 0;
    return port > 0 && port < 65536 ? port : 631;
}

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<long long>(0, left.count()));
}

// Waits for the events on the socket until the deadline; true when they came.
bool Await(int fd, short events, Clock::time_point deadline) {
    pollfd watched{fd, events, 0};
    int ready;
    do {
        ready = poll(&watched, 1, MillisecondsLeft(deadline));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// A connected non-blocking socket, -1 when the server is absent or refuses, -2 when the
// connection did not complete in time.
int ConnectLocal(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) return -1;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

int ConnectNetwork(const PrintServerAddress& server, Clock::time_point deadline) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(server.port);
    if (getaddrinfo(server.host.c_str(), port.c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* at = found; at && fd == -1; at = at->ai_next) {
        fd = socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
        if (fd < 0) continue;
        if (connect(fd, at->ai_addr, at->ai_addrlen) == 0) break;
        int error = errno;
        if (error == EINPROGRESS) {
            if (!Await(fd, POLLOUT, deadline)) {
                close(fd);
                fd = -2;
                break;
            }
            socklen_t size = sizeof error;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
            if (error == 0) break;
        }
        close(fd);
        fd = -1;
    }
    freeaddrinfo(found);
    return fd;
}

}  // namespace

PrintServerAddress ParsePrintServer(std::string_view name, int defaultPort) {
    PrintServerAddress address;
    address.port = defaultPort;
    if (!name.empty() && name.front() == '/') {
        address.socketPath = std::string(name);
        return address;
    }
    name = name.substr(0, name.find('/'));  // "/version=1.1" and the like
    const auto colon = name.rfind(':');
    if (colon != std::string_view::npos && name.find(':') == colon) {  // one colon: host:port
        const int port = std::atoi(std::string(name.substr(colon + 1)).c_str());
        if (port > 0 && port < 65536) address.port = port;
        name = name.substr(0, colon);
    }
    address.host = name.empty() ? "localhost" : std::string(name);
    return address;
}

PrintServerAddress ConfiguredPrintServer() {
    return ParsePrintServer(ConfiguredServerName(), DefaultPort());
}

bool PrintServerSilent(const PrintServerAddress& server, int milliseconds) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    const int fd = server.socketPath.empty() ? ConnectNetwork(server, deadline)
                                             : ConnectLocal(server.socketPath);
    if (fd == -2) return true;
    if (fd < 0) return false;
    static constexpr char Request[] = "OPTIONS * HTTP/1.1\r\nHost: localhost\r\n\r\n";
    // Any answer counts, an error or the connection closing too: only silence is silent.
    const bool answered =
        send(fd, Request, sizeof Request - 1, MSG_NOSIGNAL) < 0 || Await(fd, POLLIN, deadline);
    close(fd);
    return !answered;
}
