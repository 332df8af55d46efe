#include "scored/rate_limiter.h"

#include <gtest/gtest.h>

namespace scored {
namespace {
using namespace std::chrono_literals;

TEST(RateLimiterTest, EachAddressGetsItsOwnSecondOfPostsAndRequests) {
    RateLimiter limiter(200, 20);
    auto t = RateLimiter::Clock::time_point() + 1h;
    int posts = 0;
    for (int i = 0; i < 30; ++i) posts += limiter.Allow("10.0.0.1", true, t);
    EXPECT_EQ(posts, 20);
    EXPECT_TRUE(limiter.Allow("10.0.0.2", true, t));  // another address is not held back
    EXPECT_TRUE(limiter.Allow("10.0.0.1", false, t));  // lists still go: 180 requests remain
    EXPECT_TRUE(limiter.Allow("10.0.0.1", true, t + 50ms));  // one post back after 1/20 s
    EXPECT_FALSE(limiter.Allow("10.0.0.1", true, t + 50ms));
    int requests = 0;
    for (int i = 0; i < 300; ++i) requests += limiter.Allow("10.0.0.3", false, t);
    EXPECT_EQ(requests, 200);
    EXPECT_EQ(limiter.Allow("10.0.0.3", false, t + 10s), true);
}

TEST(RateLimiterTest, ZeroTurnsTheLimitsOff) {
    RateLimiter limiter(0, 0);
    auto t = RateLimiter::Clock::now();
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limiter.Allow("a", true, t));
}

}  // namespace
}  // namespace scored
