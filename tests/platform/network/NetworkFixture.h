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
#include "tests/support/TestCertificates.h"
#include "tests/support/TestServer.h"

namespace networktest {

// A test CA, the Node.js peer serving with it (one per test program), a
// fresh director, writable folder and settings store per test.
class NetworkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<testsupport::TempDir>();
        certs_ = std::make_unique<testsupport::TestCertificates>();
        ASSERT_TRUE(certs_->make(dir_->path())) << certs_->error;
        server_ = std::make_unique<testsupport::TestServer>();
        ASSERT_TRUE(server_->start(*certs_)) << server_->error();
    }
    static void TearDownTestSuite() {
        server_.reset();
        certs_.reset();
        dir_.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(server_ && server_->port() > 0) << "no test server";
        mainThread = std::this_thread::get_id();
        engine::Director::getInstance()->reset();
        engine::UserDefault::setDatabasePath(work.file("settings.sqlite"));
        writable = work.path() + "/writable/";
        engine::FileUtils::getInstance()->createDirectory(writable);
        engine::FileUtils::getInstance()->setWritablePath(writable);
        engine::network::HttpClient::destroyInstance();
        http()->setCaFile(certs().caFile);
    }
    void TearDown() override {
        engine::network::HttpClient::destroyInstance();
        engine::Director::getInstance()->reset();
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDatabasePath("");
    }

    static engine::network::HttpClient* http() { return engine::network::HttpClient::getInstance(); }
    static const testsupport::TestCertificates& certs() { return *certs_; }
    static testsupport::TestServer& server() { return *server_; }
    static std::string url(const std::string& path) { return server_->url(path); }
    bool onMainThread() const { return std::this_thread::get_id() == mainThread; }

    testsupport::TempDir work;
    std::string writable;
    std::thread::id mainThread;

private:
    static inline std::unique_ptr<testsupport::TempDir> dir_;
    static inline std::unique_ptr<testsupport::TestCertificates> certs_;
    static inline std::unique_ptr<testsupport::TestServer> server_;
};

}  // namespace networktest
