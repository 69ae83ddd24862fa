#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/LocalServer.h"

namespace testsupport {

// A fixture whose test suite shares one local server: started before the
// suite's first test, stopped after its last. A fixture derives from it in
// place of its own base (`LocalServerSuite<TableScreenFixture>`) and checks
// serverRunning() in SetUp before it uses local().
template <class Fixture = ::testing::Test>
class LocalServerSuite : public Fixture {
public:
    static void SetUpTestSuite() {
        Fixture::SetUpTestSuite();
        local_ = std::make_unique<LocalServer>();
        ASSERT_TRUE(local_->start()) << local_->error();
    }
    static void TearDownTestSuite() {
        local_.reset();
        Fixture::TearDownTestSuite();
    }

protected:
    static bool serverRunning() { return local_ && local_->running(); }
    static LocalServer& local() { return *local_; }

private:
    static inline std::unique_ptr<LocalServer> local_;
};

}  // namespace testsupport
