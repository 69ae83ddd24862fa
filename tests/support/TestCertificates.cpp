/*
 * Builds the test certificates by running the openssl command through the shell, one step after
 * another. Each step reads files that earlier ones wrote, and the first that fails ends the chain
 * and leaves its command in the error string.
 */
#include "tests/support/TestCertificates.h"

#include <cstdlib>
#include <fstream>

namespace testsupport {

namespace {

// The tool's own output is thrown away, so the command text in error is what there is to go on;
// run it by hand to see the cause.
bool run(const std::string& command, std::string& error) {
    const std::string quiet = command + " >/dev/null 2>&1";
    if (std::system(quiet.c_str()) != 0) {
        error = "failed: " + command;
        return false;
    }
    return true;
}

// Quotes a path for the shell so that spaces survive; the path must not contain a single quote
// itself.
std::string q(const std::string& path) { return "'" + path + "'"; }

// The name serves as file stem and common name and is not quoted, so it has to be a plain word.
// "TestCA" gives TestCA.key and TestCA.pem.
bool makeCa(const std::string& dir, const std::string& name, std::string& error) {
    return run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=" +
                   name + " -keyout " + q(dir + "/" + name + ".key") + " -out " + q(dir + "/" + name + ".pem"),
               error);
}

}  // namespace

bool TestCertificates::make(const std::string& dir) {
    caFile = dir + "/cacert.pem";
    otherCaFile = dir + "/OtherCA.pem";
    serverCert = dir + "/server.pem";
    serverKey = dir + "/server.key";
    wrongNameCert = dir + "/elsewhere.pem";
    wrongNameKey = dir + "/elsewhere.key";
    const std::string ext = dir + "/server.ext";
    const std::string wrongExt = dir + "/elsewhere.ext";
    {
        // The inner blocks close both extension files, and so flush them, before openssl reads
        // them.
        std::ofstream out(wrongExt);
        out << "subjectAltName=DNS:elsewhere.example\n"
               "basicConstraints=CA:FALSE\n";
    }
    {
        std::ofstream out(ext);
        out << "subjectAltName=DNS:localhost,IP:127.0.0.1\n"
               "basicConstraints=CA:FALSE\n"
               "extendedKeyUsage=serverAuth\n";
    }
    // Both server certificates are signed by TestCA, so the second one differs for a client in its
    // name and not in its chain. The extensions are passed at signing with -extfile, since the
    // requests do not carry them.
    return makeCa(dir, "TestCA", error) && makeCa(dir, "OtherCA", error) &&
           run("cp " + q(dir + "/TestCA.pem") + " " + q(caFile), error) &&
           run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=localhost -keyout " +
                   q(serverKey) + " -out " + q(dir + "/server.csr"),
               error) &&
           run("openssl x509 -req -days 2 -in " + q(dir + "/server.csr") + " -CA " + q(dir + "/TestCA.pem") +
                   " -CAkey " + q(dir + "/TestCA.key") + " -CAcreateserial -extfile " + q(ext) + " -out " +
                   q(serverCert),
               error) &&
           run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=elsewhere.example "
               "-keyout " + q(wrongNameKey) + " -out " + q(dir + "/elsewhere.csr"),
               error) &&
           run("openssl x509 -req -days 2 -in " + q(dir + "/elsewhere.csr") + " -CA " + q(dir + "/TestCA.pem") +
                   " -CAkey " + q(dir + "/TestCA.key") + " -CAcreateserial -extfile " + q(wrongExt) + " -out " +
                   q(wrongNameCert),
               error);
}

}  // namespace testsupport
