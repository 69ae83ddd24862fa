#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "platform/network/HttpClient.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/TempDir.h"
#include "tests/support/LocalServerSuite.h"

namespace networktest {

// A test CA, the Node.js peer serving with it (one per test program), a
// fresh director, writable folder and settings store per test.
class NetworkTest : public testsupport::LocalServerSuite<> {
protected:
    void SetUp() override {
        ASSERT_TRUE(serverRunning()) << "no test server";
        mainThread = std::this_thread::get_id();
        engine::Director::getInstance()->reset();
        engine::UserDefault::setDatabasePath(work.file("settings.sqlite"));
        writable = work.path() + "/writable/";
        engine::FileUtils::getInstance()->createDirectory(writable);
        engine::FileUtils::getInstance()->setWritablePath(writable);
        engine::network::HttpClient::destroyInstance();
        local().pointHttpClientHere();
    }
    void TearDown() override {
        engine::network::HttpClient::destroyInstance();
        engine::Director::getInstance()->reset();
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDatabasePath("");
    }

    static engine::network::HttpClient* http() { return engine::network::HttpClient::getInstance(); }
    static const testsupport::TestCertificates& certs() { return local().certs(); }
    static testsupport::TestServer& server() { return local().server(); }
    static std::string url(const std::string& path) { return local().server().url(path); }
    bool onMainThread() const { return std::this_thread::get_id() == mainThread; }

    testsupport::TempDir work;
    std::string writable;
    std::thread::id mainThread;
};

}  // namespace networktest
