// The print system (CUPS) asks its server for the default printer and waits about a minute per
// request; a server that takes connections and never answers would hold the window for many
// minutes. The same request, asked once through libcups with a deadline, tells such a server
// apart beforehand. libcups finds the server as every client does (CUPS_SERVER, client.conf,
// the local scheduler's socket) and reads IPP_PORT.
#include "output/qt/print_server.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<long long>(1, left.count()));
}

// A connection to the configured server within the time, or nullptr.
http_t* ConnectToServer(Clock::time_point deadline) {
    cupsSetServer(nullptr);  // read the configuration again: it may have changed since last time
    int cancel = 0;
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                        MillisecondsLeft(deadline), &cancel);
}

// Asks for the default printer; false when no answer came within the time left.
bool AnswersRequest(http_t* http, Clock::time_point deadline) {
    httpSetTimeout(http, MillisecondsLeft(deadline) / 1000.0, nullptr, nullptr);
    ipp_t* answer = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    // Any answer counts, an error or the connection closing too: only silence is silent.
    const bool answered = answer || httpError(http) != ETIMEDOUT;
    ippDelete(answer);
    return answered;
}

}  // namespace

bool PrintServerSilent(int milliseconds) {
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::milliseconds(milliseconds);
    http_t* http = ConnectToServer(deadline);
    // A refusal or an absent server fails at once; a connection that never completes uses up
    // the time (libcups counts it in steps of its own, so it may end a little early).
    if (!http) return Clock::now() - start >= std::chrono::milliseconds(milliseconds) / 2;
    const bool silent = !AnswersRequest(http, deadline);
    httpClose(http);
    return silent;
}
