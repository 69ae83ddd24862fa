/*
 * Makes two EC key pairs, a self-signed authority and a server certificate signed by it, then
 * writes three PEM files. `make` runs the steps in dependency order: keys first, then the
 * authority, whose name and key identifier the server certificate refers to, and files only once
 * both certificates exist. The authority's private key is not written out and is freed when `make`
 * returns, so nothing more can be signed with it. Owning pointers release the OpenSSL objects on
 * each early return.
 */
#include "host/desktop/SessionCertificates.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace desktop {

namespace {

struct FreeKey {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeCert {
    void operator()(X509* cert) const { X509_free(cert); }
};
// unique_ptr skips its deleter for null, so a failed fopen never reaches fclose, which must not be
// given null.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using Key = std::unique_ptr<EVP_PKEY, FreeKey>;
using Cert = std::unique_ptr<X509, FreeCert>;

// Generates a P-256 key; null means some step failed. The && chain stops at the first failing
// step, and both free functions accept null, so one cleanup path serves all cases.
Key newKey() {
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_EC, nullptr);
    EVP_PKEY* key = nullptr;
    const bool made = context != nullptr && EVP_PKEY_keygen_init(context) > 0 &&
                      EVP_PKEY_CTX_set_ec_paramgen_curve_nid(context, NID_X9_62_prime256v1) > 0 &&
                      EVP_PKEY_keygen(context, &key) > 0;
    EVP_PKEY_CTX_free(context);
    if (!made) EVP_PKEY_free(key);
    return Key(made ? key : nullptr);
}

// Adds one extension written in OpenSSL's configuration syntax. The context names issuer and
// subject because values such as "hash" and "keyid:always" are computed from those certificates.
// X509_add_ext stores a copy, so the extension is freed here either way.
bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) return false;
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for `key` named `commonName`, signed by `issuerKey` (the
// issuer's certificate, or itself when `issuer` is null).
Cert newCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, int days, bool authority) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) return nullptr;
    serial[0] &= 0x7f;  // a positive number
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    const bool serialSet = number != nullptr && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get())) != nullptr;
    BN_free(number);
    // Versions count from zero, so 2 is X.509 v3, the first version that may carry extensions.
    if (!serialSet || X509_set_version(cert.get(), 2) != 1) return nullptr;
    // Validity begins an hour in the past, so a clock slightly behind still accepts the
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60 * 60);
    // The long literal widens the product; 30 days gives 2,592,000 seconds.
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * days);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // Verifiers link a certificate to its authority by this name, so it must equal the issuer's
    // subject; a self-signed one repeats its own.
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    // The public key has to be in place before the extensions, since the subject key identifier is
    // a hash of it.
    if (X509_set_pubkey(cert.get(), key) != 1) return nullptr;
    X509* signer = issuer ? issuer : cert.get();
    bool extended = true;
    if (authority) {
        // A path length of 0 lets this authority sign end certificates but no further authorities.
        extended = addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0") &&
                   addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign") &&
                   addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        // Clients match the address they dial against the alternative names, so a server reached
        // by another name or address would be refused.
        extended = addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
                   addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment") &&
                   addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth") &&
                   addExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
                   addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers every field and extension set above.
    // X509_sign returns the signature's size, or 0 on failure.
    if (!extended || X509_sign(cert.get(), issuerKey, EVP_sha256()) == 0) return nullptr;
    return cert;
}

bool writeCert(const std::string& path, X509* cert) {
    std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "w"));
    return file && PEM_write_X509(file.get(), cert) == 1;
}

bool writeKey(const std::string& path, EVP_PKEY* key) {
    // Made readable by the owner alone before anything is written to it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    std::unique_ptr<std::FILE, CloseFile> file(fdopen(fd, "w"));
    // fdopen takes over the descriptor only when it succeeds; after a failure it still has to be
    // closed here.
    if (!file) {
        ::close(fd);
        return false;
    }
    return PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
}

}  // namespace

// The folder must already exist. The three paths are filled in first, so they are set even when
// false is returned.
bool SessionCertificates::make(const std::string& folder, int validDays) {
    caFile = folder + "/ca.pem";
    serverCert = folder + "/server.pem";
    serverKey = folder + "/server.key";
    const Key caKey = newKey();
    const Key key = newKey();
    if (!caKey || !key) {
        error = "no key could be made";
        return false;
    }
    const Cert ca = newCertificate(caKey.get(), "donkey session authority", nullptr, caKey.get(), validDays, true);
    const Cert server = ca ? newCertificate(key.get(), "127.0.0.1", ca.get(), caKey.get(), validDays, false) : nullptr;
    if (!ca || !server) {
        error = "the certificates could not be made";
        return false;
    }
    if (!writeCert(caFile, ca.get()) || !writeCert(serverCert, server.get()) || !writeKey(serverKey, key.get())) {
        error = "the certificates could not be written to " + folder;
        return false;
    }
    return true;
}

}  // namespace desktop
