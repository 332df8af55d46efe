// Every test of a game test program starts from the game record of a fresh process, so a test program
// passes the same whether ctest gives each test a process or one process runs them all, in any order.
#include <gtest/gtest.h>

#include "game/core/modules.h"

namespace trombel::test {
namespace {

class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Modules::ResetProcessState(); }
};

[[maybe_unused]] const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return true;
}();

}  // namespace
}  // namespace trombel::test
