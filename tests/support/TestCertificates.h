#pragma once

#include <string>

namespace testsupport {

// A throw-away PKI made with the openssl tool: a CA, a server certificate it
// signs for localhost and 127.0.0.1, and a second, unrelated CA (for the
// refusal cases).
struct TestCertificates {
    std::string caFile;       // PEM of the CA that signed the server
    std::string otherCaFile;  // PEM of a CA that signed nothing here
    std::string serverCert;
    std::string serverKey;
    // Signed by the same CA, but for another host name only.
    std::string wrongNameCert;
    std::string wrongNameKey;
    std::string error;        // why make() failed

    // Writes the files into `dir`; false (with `error`) when openssl fails.
    bool make(const std::string& dir);
};

}  // namespace testsupport
