// The score service's request bodies, as a client or anyone on the network may send them: decoded, then
// checked as a score post. Decoding what was encoded gives the same fields, and an accepted post holds
// only what the lists may show.
#include <string>

#include "fuzz_support.h"
#include "protocol/form_codec.h"
#include "scored/post_validation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trombel::fuzz::SetUp();
    auto fields = protocol::DecodeForm(trombel::fuzz::Text(data, size));
    if (!fields) return 0;
    auto again = protocol::DecodeForm(protocol::EncodeForm(*fields));
    if (!again || *again != *fields) __builtin_trap();

    scored::PostCheck check = scored::CheckScorePost(*fields);
    if (!check.post) return 0;
    const scored::ScorePost& post = *check.post;
    if (post.name.find_first_of(";\n\r") != std::string::npos) __builtin_trap();
    if (post.avatar != "Null" && post.avatar.rfind("http", 0) != 0) __builtin_trap();
    if (post.avatar.size() > scored::kMaxAvatarBytes) __builtin_trap();
    return 0;
}
