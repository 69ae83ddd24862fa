#include "tests/support/LocalServer.h"

#include <fstream>

namespace testsupport {

bool LocalServer::start(const std::vector<std::string>& extraArgs) {
    if (!certs_.make(dir_.path())) {
        error_ = certs_.error;
        return false;
    }
    if (!server_.start(certs_, extraArgs)) {
        error_ = server_.error();
        return false;
    }
    return true;
}

bool LocalServer::copyCaFile(const std::string& file) const {
    std::ifstream in(certs_.caFile, std::ios::binary);
    std::ofstream out(file, std::ios::binary);
    out << in.rdbuf();
    return in && out;
}

}  // namespace testsupport
