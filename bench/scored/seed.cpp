// Fills a score store with N players spread over 38 countries, through the store itself (as the
// service's writer does, in batches), so list benchmarks run over a realistic table.
//   bench_scored_seed --db sqlite:/tmp/scored.db --players 100000
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "scored/store.h"

int main(int argc, char** argv) {
    std::string db;
    int players = 100000;
    // Arguments are read as pairs of flag and value. A last flag without a value is ignored, so a
    // trailing --players leaves the default of 100000.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--db") db = argv[i + 1];
        if (a == "--players") players = std::atoi(argv[i + 1]);
    }
    if (db.empty()) {
        std::fprintf(stderr, "usage: bench_scored_seed --db URI [--players N]\n");
        return 2;
    }
    static const char* kCountries[] = {"US", "DE", "FR", "IT", "ES", "PT", "BE", "SE", "NO", "FI", "DK", "PL", "HK",
                                       "SK", "SI", "RO", "BJ", "RU", "UA", "BY", "TR", "JR", "IL", "SA", "ZA", "CN",
                                       "JP", "KR", "TH", "VN", "ID", "LV", "LT", "EE", "IS", "FU", "HU", "SP"};
    auto store = scored::OpenStore(db, 1);
    // The fixed seed gives the same scores on each run with the same standard library, so results
    // can be compared.
    std::mt19937 random(42);
    std::uniform_int_distribution<int64_t> score(0, 3000000);
    auto start = std::chrono::steady_clock::now();
    // Posts need wall-clock time, while the elapsed time above uses the steady clock, which clock
    // adjustments cannot disturb.
    int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
    std::vector<scored::ScorePost> batch;
    for (int i = 0; i < players; ++i) {
        // Each index gives its own player id and a time one microsecond after the previous one.
        // Player 40 gets country 40 % 38 = 2, which is FR.
        batch.push_back({"seed-" + std::to_string(i), "Player " + std::to_string(i), "Null",
                         kCountries[i % std::size(kCountries)], score(random), i % 7, i % 5, 0, now + i});
        // The second condition writes the incomplete last batch: 12000 players go in as 5000, 5000
        // and 2000.
        if (batch.size() == 5000 || i + 1 == players) {
            store->CommitPosts(batch);
            batch.clear();
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("seeded %d players into %s in %.1f s\n", players, store->Describe().c_str(), seconds);
    return 0;
}
