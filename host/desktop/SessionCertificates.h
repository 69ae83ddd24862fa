#pragma once

#include <string>

namespace desktop {

// A certificate authority made for one session and a server certificate it
// signs for 127.0.0.1 and localhost, written as PEM files into a folder: the
// local game server serves with the second, the game trusts the first (and
// nothing else) while it talks to that server.
struct SessionCertificates {
    std::string caFile;      // the authority's certificate
    std::string serverCert;
    std::string serverKey;   // readable by the owner only
    std::string error;       // why make() failed

    // False (with `error`) when a key, a certificate or a file could not be made.
    bool make(const std::string& folder, int validDays = 30);
};

}  // namespace desktop
