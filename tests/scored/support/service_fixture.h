#pragma once
// Tests that run the real service against each store: SQLite in a temporary directory, or a database of
// the program's own PostgreSQL server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/form_codec.h"
#include "scored/support/http_client.h"
#include "scored/support/scored_process.h"
#include "support/temp_dir.h"

namespace scored::test {

enum class Backend { sqlite, postgresql };

std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

struct PostValues {
    std::string idUser = "device-1";
    std::string name = "Runner";
    std::string avatar = "Null";
    std::string score = "100";
    std::string country = "US";
    std::string win = "0", lose = "0", fail = "0";
};

class ServiceTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;

    // Starts the service on this test's store. Rate limits are off unless `limits` is set.
    std::unique_ptr<ScoredProcess> Start(std::vector<std::string> options = {}, bool limits = false);

    // The game's score post, fields in the game's order.
    static protocol::FormFields PostForm(const PostValues& v);
    Answer Post(HttpClient& client, const PostValues& v) { return client.PostForm("/PostScoreQX.php", PostForm(v)); }
    static Answer CountryList(HttpClient& client, const std::string& country, const std::string& limit = "30");
    static Answer WorldList(HttpClient& client, const std::string& limit = "30");
    static Answer MultiplayerList(HttpClient& client, const std::string& limit = "30");

    trombel::test::TempDir temp_;
    std::string db_;
};

}  // namespace scored::test
