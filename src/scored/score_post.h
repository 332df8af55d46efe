#pragma once
// What a score post carries once checked, and what a list row holds.
#include <cstdint>
#include <string>

namespace scored {

struct ScorePost {
    std::string idUser;
    std::string name;
    std::string avatar;   // an http(s) URL or "Null"
    std::string country;  // two capital letters or "Null"
    int64_t score = 0;
    int64_t win = 0, lose = 0, fail = 0;
    // Microseconds since the epoch, strictly rising within one process: ranks equal scores by earlier post.
    int64_t postedAt = 0;
};

enum class Board { country, multiplayer, world };

}  // namespace scored
