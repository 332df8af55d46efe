/*
 * Answers requests: a target is mapped to a Route, the rate limit and the method are checked, and
 * the body goes on to a score post, a cached list or the day's offer. Handle wraps `respond` once,
 * so its replies are counted with their duration just before they are sent. Lists and offers are
 * answered before Handle returns, while a valid post is answered from the committer's callback.
 * The schedule can be swapped while requests run, so it sits behind a mutex and readers take their
 * own shared pointer.
 */
#include "scored/score_routes.h"

#include <chrono>

#include "protocol/form_codec.h"
#include "scored/log.h"
#include "scored/post_validation.h"

namespace scored {
namespace {
constexpr const char* kScoreTable = "useTrombel";
constexpr const char* kMissionTable = "MissionsZamo";
constexpr const char* kChallengeTable = "ChallengeZamo";

// Outcome of a reply, for the metrics: the game reads "Error" and "null" as refusals.
Outcome OutcomeOf(const Reply& reply) {
    // The ranges are tested from the top, as 503 would also pass the 400 test. Only the status
    // counts, so a 200 with the body "null" is ok here.
    if (reply.status == 429) return Outcome::limited;
    if (reply.status >= 500) return Outcome::failed;
    if (reply.status >= 400) return Outcome::refused;
    return Outcome::ok;
}

// Leans on the order of Route: the game's paths must come first and end with challenge, or
// refusals get the wrong body.
bool IsGamePath(Route route) { return route <= Route::challenge; }

const char* RefusalBody(Route route) { return route == Route::post ? "Error" : "null"; }
}  // namespace

// Starts with an empty schedule rather than a null pointer, so Offer can use it unchecked and
// answers "null" until SetSchedule is called.
ScoreRoutes::ScoreRoutes(Store& store, GroupCommitter& committer, Metrics& metrics, RateLimiter& limiter,
                         ListCache& lists)
    : store_(store), committer_(committer), metrics_(metrics), limiter_(limiter), lists_(lists),
      schedule_(std::make_shared<Schedule>()) {}

// Swaps only the pointer under the lock; a request that already holds the old schedule keeps it
// alive until it is done.
void ScoreRoutes::SetSchedule(std::shared_ptr<const Schedule> schedule) {
    std::lock_guard lock(scheduleMutex_);
    schedule_ = std::move(schedule);
}

std::shared_ptr<const Schedule> ScoreRoutes::CurrentSchedule() {
    std::lock_guard lock(scheduleMutex_);
    return schedule_;
}

Route ScoreRoutes::RouteOf(std::string_view target) {
    target = target.substr(0, target.find('?'));
    // A host setting that ends in '/' gives "//PostScoreQX.php"; the path is still the same one.
    while (target.size() > 1 && target[0] == '/' && target[1] == '/') target.remove_prefix(1);
    // Casts each number below Route::other, so Route has to count up from 0 without gaps and keep
    // other last. The match is exact; "/" alone gives other.
    for (int r = 0; r < static_cast<int>(Route::other); ++r)
        if (target.size() > 1 && target[0] == '/' && target.substr(1) == RouteName(static_cast<Route>(r)))
            return static_cast<Route>(r);
    return Route::other;
}

void ScoreRoutes::Handle(const Request& request, Respond respond) {
    auto start = std::chrono::steady_clock::now();
    Route route = RouteOf(request.target);
    auto counted = [this, route, start, respond = std::move(respond)](Reply reply) {
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        metrics_.CountRequest(route, OutcomeOf(reply), seconds);
        respond(std::move(reply));
    };
    // Comes before the 404 branch, so requests for unknown paths are limited too.
    if (!limiter_.Allow(request.address, route == Route::post)) {
        counted({429, IsGamePath(route) ? RefusalBody(route) : "too many requests"});
        return;
    }
    if (route == Route::other) {
        counted({404, "not found"});
        return;
    }
    if (!IsGamePath(route)) {
        if (request.method != "GET" && request.method != "HEAD") {
            counted({405, "method not allowed"});
            return;
        }
        if (route == Route::healthz)
            counted({200, "ok"});
        else if (route == Route::privacy)
            counted(privacy_ ? Reply{200, privacy_->Render(PrivacyPage::LanguageOf(request.target)),
                                     "text/html; charset=utf-8"}
                             : Reply{404, "not found"});
        else
            counted({200, metrics_.Render(), "text/plain; version=0.0.4; charset=utf-8"});
        return;
    }
    if (request.method != "POST") {
        counted({405, RefusalBody(route)});
        return;
    }
    // Post takes the wrapper itself because its answer may come later; the measured time then
    // includes the wait for the commit.
    if (route == Route::post) {
        Post(request, std::move(counted));
        return;
    }
    counted(route == Route::missions || route == Route::challenge ? Offer(route, request) : List(route, request));
}

void ScoreRoutes::RefuseTooLarge(std::string_view target, Respond respond) {
    Route route = RouteOf(target);
    // Works apart from Handle, so it counts the request itself, with a duration of 0, and does not
    // ask the limiter.
    metrics_.CountRequest(route, Outcome::refused, 0);
    if (route == Route::post) {
        metrics_.CountPost(false);
        Log("post refused: form body over 8 KiB");
    }
    respond({413, IsGamePath(route) ? RefusalBody(route) : "request too large"});
}

void ScoreRoutes::Post(const Request& request, Respond respond) {
    auto form = protocol::DecodeForm(request.body);
    PostCheck check = form ? CheckScorePost(*form) : PostCheck{std::nullopt, "malformed form body"};
    if (!check.post) {
        metrics_.CountPost(false);
        Log("post refused from " + request.address + ": " + check.reason);
        respond({400, "Error"});
        return;
    }
    // The callback holds only `this` and `respond`, not the request, whose views may be gone by
    // the time the batch is committed. A post is counted once, here or in the refusal above.
    committer_.Submit(std::move(*check.post), [this, respond = std::move(respond)](bool stored) {
        metrics_.CountPost(stored);
        if (!stored) metrics_.CountStoreError();
        respond(stored ? Reply{200, "Done"} : Reply{503, "Error"});
    });
}

Reply ScoreRoutes::List(Route route, const Request& request) {
    auto form = protocol::DecodeForm(request.body);
    if (!form) return {400, "null"};
    const std::string* table = protocol::FindField(*form, "table");
    if (!table || *table != kScoreTable) return {400, "null"};
    int limit = ListLimit(protocol::FindField(*form, "limit"));
    Board board = route == Route::country ? Board::country : route == Route::world ? Board::world : Board::multiplayer;
    std::string country;
    if (board == Board::country) {
        const std::string* given = protocol::FindField(*form, "country");
        // "Null" is the game's unknown country: it has no list.
        if (!given || *given == "Null" || !IsCountry(*given)) return {200, "null"};
        country = *given;
    }
    // Board, country and limit together name an answer: country FR with limit 50 gives "0FR;50",
    // the world board "2;50".
    std::string key = std::to_string(static_cast<int>(board)) + country + ";" + std::to_string(limit);
    uint64_t generation = committer_.Generation();  // before the query: a commit during it makes the answer old
    auto now = ListCache::Clock::now();
    if (auto cached = lists_.Find(key, generation, now)) return {200, std::move(*cached)};
    try {
        // If the store throws, nothing is kept, so the next request queries again instead of
        // meeting a cached failure.
        std::string body = protocol::FormatListBody(store_.List(board, country, limit));
        lists_.Keep(key, generation, body, now);
        return {200, std::move(body)};
    } catch (const StoreError& e) {
        metrics_.CountStoreError();
        Log(std::string("store error: ") + e.what());
        return {503, "null"};
    }
}

Reply ScoreRoutes::Offer(Route route, const Request& request) {
    auto form = protocol::DecodeForm(request.body);
    const std::string* table = form ? protocol::FindField(*form, "table") : nullptr;
    const char* wanted = route == Route::missions ? kMissionTable : kChallengeTable;
    if (!table || *table != wanted) return {400, "null"};
    // The local pointer keeps this schedule alive if SetSchedule replaces it before the record has
    // been read.
    auto schedule = CurrentSchedule();
    Schedule::Day today = Schedule::Today();
    std::string record = route == Route::missions ? schedule->Mission(today) : schedule->Challenge(today);
    return {200, record.empty() ? "null" : record};
}

}  // namespace scored
