// Asking the print server whether it answers at all, within a bound, before the print dialog
// talks to it.
#pragma once

#include <string>
#include <string_view>

// Where the print system's clients connect: a local socket path, or a host and port.
struct PrintServerAddress {
    std::string socketPath;  // set for a local socket
    std::string host;
    int port = 631;
};

// The address a server name of the print system's configuration stands for: "/path" is a local
// socket; "host", "host:port" and "host/version=1.1" are network addresses.
PrintServerAddress ParsePrintServer(std::string_view name, int defaultPort);

// The server the print system's clients use: CUPS_SERVER, else ServerName in ~/.cups/client.conf
// or /etc/cups/client.conf, else the local scheduler's socket when it exists, else localhost.
PrintServerAddress ConfiguredPrintServer();

// True when the server takes the connection but does not answer a request within milliseconds.
// A server that is absent or refuses is not silent: the print system learns that at once itself.
bool PrintServerSilent(const PrintServerAddress& server, int milliseconds);
