#pragma once
// The service's answers: the game's six paths, /healthz, /metrics and /privacy. A request is whole when it gets here;
// the answer comes through `respond`, at once or, for a score post, once the post is durable.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "scored/group_committer.h"
#include "scored/list_cache.h"
#include "scored/metrics.h"
#include "scored/privacy_page.h"
#include "scored/rate_limiter.h"
#include "scored/schedule.h"
#include "scored/store.h"

namespace scored {

struct Request {
    std::string_view method;
    std::string_view target;
    std::string_view body;
    const std::string& address;
};

struct Reply {
    unsigned status = 200;
    std::string body;
    const char* contentType = "text/plain; charset=utf-8";
};

class ScoreRoutes {
public:
    using Respond = std::function<void(Reply)>;

    ScoreRoutes(Store& store, GroupCommitter& committer, Metrics& metrics, RateLimiter& limiter, ListCache& lists);

    void Handle(const Request& request, Respond respond);
    // Replaces the missions and challenges on offer; safe while requests run.
    void SetSchedule(std::shared_ptr<const Schedule> schedule);
    // The page GET /privacy serves; without one the path is not found.
    void SetPrivacy(std::shared_ptr<const PrivacyPage> page) { privacy_ = std::move(page); }
    // The answer to a body over the size limit, counted like any other.
    void RefuseTooLarge(std::string_view target, Respond respond);

private:
    static Route RouteOf(std::string_view target);
    void Post(const Request& request, Respond respond);
    Reply List(Route route, const Request& request);
    Reply Offer(Route route, const Request& request);
    std::shared_ptr<const Schedule> CurrentSchedule();

    Store& store_;
    GroupCommitter& committer_;
    Metrics& metrics_;
    RateLimiter& limiter_;
    ListCache& lists_;
    std::mutex scheduleMutex_;
    std::shared_ptr<const Schedule> schedule_;
    std::shared_ptr<const PrivacyPage> privacy_;  // set before serving, then only read
};

}  // namespace scored
