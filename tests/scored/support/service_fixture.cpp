/*
 * Ties each test to one store: SetUp derives db_ from the test's parameter, and Start hands it to
 * a new service process. db_ stays the same for the whole test, so a second Start reaches the data
 * the first one left. The list helpers are plain form posts through the client they are given.
 */
#include "scored/support/service_fixture.h"

#include "scored/support/postgres_server.h"

namespace scored::test {

// googletest allows only letters, digits and underscores in these names.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::sqlite ? "SQLite" : "PostgreSQL";
}

void ServiceTest::SetUp() {
    if (GetParam() == Backend::sqlite)
        db_ = "sqlite:" + (temp_.path() / "scored.db").string();
    else
        db_ = PostgresServer::Shared().NewDatabase();  // throws, failing the test, when no server starts
}

std::unique_ptr<ScoredProcess> ServiceTest::Start(std::vector<std::string> options, bool limits) {
    // ScoredProcess later puts the binary and --listen in front, so the caller's options follow
    // --db and --threads.
    options.insert(options.begin(), {"--db", db_, "--threads", "2"});
    if (!limits) options.insert(options.end(), {"--post-rate", "0", "--request-rate", "0"});
    return std::make_unique<ScoredProcess>(options);
}

// Values go out as the text given, unchecked, so a test can also post a score that is no number.
protocol::FormFields ServiceTest::PostForm(const PostValues& v) {
    return {{"table", "useTrombel"}, {"idUser", v.idUser}, {"name", v.name},   {"avatar", v.avatar},
            {"score", v.score},      {"country", v.country}, {"win", v.win}, {"lose", v.lose},
            {"fail", v.fail}};
}

Answer ServiceTest::CountryList(HttpClient& client, const std::string& country, const std::string& limit) {
    return client.PostForm("/GetScoreCountryQX.php", {{"table", "useTrombel"}, {"limit", limit}, {"country", country}});
}

Answer ServiceTest::WorldList(HttpClient& client, const std::string& limit) {
    return client.PostForm("/GetScoreQX.php", {{"table", "useTrombel"}, {"limit", limit}});
}

Answer ServiceTest::MultiplayerList(HttpClient& client, const std::string& limit) {
    return client.PostForm("/GetDataMultiplayerQX.php", {{"table", "useTrombel"}, {"limit", limit}});
}

}  // namespace scored::test
