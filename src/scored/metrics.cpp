/*
 * Counts requests, posts, errors and connections in atomics and prints them as one text page. The
 * request counters and the histogram are flat arrays in which each route owns a row, so
 * CountRequest and Render must compute the same index. Updates use relaxed order and Render reads
 * one atomic after another, so a page made under load may show one counter a request ahead of
 * another.
 */
#include "scored/metrics.h"

#include <cstdio>

namespace scored {
namespace {
// Indexed by Outcome, so the order must follow that enum.
constexpr const char* kOutcomeNames[] = {"ok", "refused", "limited", "failed"};

void Line(std::string& out, const std::string& text) {
    out += text;
    out += '\n';
}
}  // namespace

// The names are indexed by Route and must stay in its order. They become the path label in the
// metrics, and Route::count itself has no entry.
const char* RouteName(Route route) {
    static constexpr const char* kNames[] = {"PostScoreQX.php",
                                             "GetScoreQX.php",
                                             "GetScoreCountryQX.php",
                                             "GetDataMultiplayerQX.php",
                                             "GetMissions.php",
                                             "GetChallenge.php",
                                             "healthz",
                                             "metrics",
                                             "privacy",
                                             "other"};
    return kNames[static_cast<int>(route)];
}

// Adds one request to its result counter, to exactly one latency bucket and to the route's time
// sum, so the three describe the same requests.
void Metrics::CountRequest(Route route, Outcome outcome, double seconds) {
    int r = static_cast<int>(route);
    // Row times row width plus column: country (2) with limited (2) lands at 2 * 4 + 2 = 10.
    requests_[r * kOutcomes + static_cast<int>(outcome)].fetch_add(1, std::memory_order_relaxed);
    // Finds the first bound not below the time. 0.003 s passes 0.0005, 0.001 and 0.0025 and stops
    // at index 3 (0.005); exactly 0.005 also counts there, as "le" demands, and anything above 2.5
    // ends at index 12, the +Inf bucket.
    size_t bucket = 0;
    while (bucket < kBuckets.size() && seconds > kBuckets[bucket]) ++bucket;
    latency_[r * (kBuckets.size() + 1) + bucket].fetch_add(1, std::memory_order_relaxed);
    // The sum is kept in whole microseconds so that an integer add is enough; the fraction of a
    // microsecond is cut off.
    latencyMicros_[r].fetch_add(static_cast<uint64_t>(seconds * 1e6), std::memory_order_relaxed);
}

std::string Metrics::Render() const {
    std::string out;
    char buffer[256];
    Line(out, "# HELP trombel_scored_requests_total Requests answered, by path and result.");
    Line(out, "# TYPE trombel_scored_requests_total counter");
    for (int r = 0; r < kRoutes; ++r)
        for (int o = 0; o < kOutcomes; ++o) {
            uint64_t n = requests_[r * kOutcomes + o].load(std::memory_order_relaxed);
            // Pairs of path and result that have not occurred yet are left out, which keeps the
            // page short; the histogram below is printed for every route even at zero.
            if (n == 0) continue;
            std::snprintf(buffer, sizeof buffer, "trombel_scored_requests_total{path=\"%s\",result=\"%s\"} %llu",
                          RouteName(static_cast<Route>(r)), kOutcomeNames[o], static_cast<unsigned long long>(n));
            Line(out, buffer);
        }
    Line(out, "# HELP trombel_scored_posts_total Score posts, accepted (stored) or refused.");
    Line(out, "# TYPE trombel_scored_posts_total counter");
    Line(out, "trombel_scored_posts_total{outcome=\"accepted\"} " + std::to_string(postsAccepted_.load()));
    Line(out, "trombel_scored_posts_total{outcome=\"refused\"} " + std::to_string(postsRefused_.load()));
    Line(out, "# HELP trombel_scored_store_errors_total Requests that failed in the store.");
    Line(out, "# TYPE trombel_scored_store_errors_total counter");
    Line(out, "trombel_scored_store_errors_total " + std::to_string(storeErrors_.load()));
    Line(out, "# HELP trombel_scored_connections Open client connections.");
    Line(out, "# TYPE trombel_scored_connections gauge");
    Line(out, "trombel_scored_connections " + std::to_string(connections_.load()));
    Line(out, "# HELP trombel_scored_connections_refused_total Connections closed at once for the connection limit.");
    Line(out, "# TYPE trombel_scored_connections_refused_total counter");
    Line(out, "trombel_scored_connections_refused_total " + std::to_string(connectionsRefused_.load()));
    Line(out, "# HELP trombel_scored_request_duration_seconds Time from a whole request to its answer.");
    Line(out, "# TYPE trombel_scored_request_duration_seconds histogram");
    for (int r = 0; r < kRoutes; ++r) {
        uint64_t cumulative = 0;
        const char* path = RouteName(static_cast<Route>(r));
        for (size_t b = 0; b <= kBuckets.size(); ++b) {
            // Stored buckets hold separate counts, while the format wants each one to include all
            // smaller ones: stored 2, 0, 3 is printed as 2, 2, 5.
            cumulative += latency_[r * (kBuckets.size() + 1) + b].load(std::memory_order_relaxed);
            if (b < kBuckets.size())
                std::snprintf(buffer, sizeof buffer,
                              "trombel_scored_request_duration_seconds_bucket{path=\"%s\",le=\"%g\"} %llu", path,
                              kBuckets[b], static_cast<unsigned long long>(cumulative));
            else
                std::snprintf(buffer, sizeof buffer,
                              "trombel_scored_request_duration_seconds_bucket{path=\"%s\",le=\"+Inf\"} %llu", path,
                              static_cast<unsigned long long>(cumulative));
            Line(out, buffer);
        }
        std::snprintf(buffer, sizeof buffer, "trombel_scored_request_duration_seconds_sum{path=\"%s\"} %.6f", path,
                      latencyMicros_[r].load(std::memory_order_relaxed) / 1e6);
        Line(out, buffer);
        // After the loop the running total covers all buckets, so the count always equals the +Inf
        // line of the same page, even if requests arrive meanwhile.
        std::snprintf(buffer, sizeof buffer, "trombel_scored_request_duration_seconds_count{path=\"%s\"} %llu", path,
                      static_cast<unsigned long long>(cumulative));
        Line(out, buffer);
    }
    return out;
}

}  // namespace scored
