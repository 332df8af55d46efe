// The score service's replies as the game reads them, from a service that may be broken or hostile: the
// game's list reader and the shared list-line reader. Every row read is written back and read again
// unchanged, and a score shown as a number never fails to parse.
#include <string>

#include "fuzz_support.h"
#include "game/core/modules.h"
#include "game/online/score_service.h"
#include "protocol/list_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trombel::fuzz::SetUp();
    std::string_view body = trombel::fuzz::Text(data, size);
    if (auto lines = trombel::ScoreService::ParseList(body)) {
        for (const trombel::ScoreLine& line : *lines) (void)trombel::Modules::IntParseFast(line.score);
    }
    auto rows = protocol::ParseListBody(body);
    auto again = protocol::ParseListBody(protocol::FormatListBody(rows));
    if (again.size() != rows.size()) __builtin_trap();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (again[i].name != rows[i].name || again[i].avatar != rows[i].avatar || again[i].score != rows[i].score)
            __builtin_trap();
    }
    return 0;
}
