#pragma once
// The checks a score post must pass before anything is stored, and the cleaning of what may be shown.
#include <optional>
#include <string>

#include "protocol/form_codec.h"
#include "scored/score_post.h"

namespace scored {

struct PostCheck {
    std::optional<ScorePost> post;  // set when accepted
    std::string reason;             // why not, for the log
};

inline constexpr size_t kMaxIdUserBytes = 64;
inline constexpr size_t kMaxNameCodePoints = 32;
inline constexpr size_t kMaxAvatarBytes = 512;
inline constexpr int64_t kMaxTallyPerPost = 1000;

// Checks the fields of a "PostScoreQX.php" form (table, idUser, name, avatar, score, country, win, lose, fail).
PostCheck CheckScorePost(const protocol::FormFields& form);
// A name of valid UTF-8 with ';', line breaks and control characters turned into spaces; nullopt when the
// text is not UTF-8 or its length is outside 1..32 code points.
std::optional<std::string> CleanName(const std::string& name);
// The avatar to store: the URL itself when it is a plain http or https address of at most 512 bytes, else "Null".
std::string CleanAvatar(const std::string& avatar);
// A list's "limit": 30 when absent or unreadable, else clamped to 1..100.
int ListLimit(const std::string* limit);
// Two capital letters or "Null".
bool IsCountry(const std::string& country);

}  // namespace scored
