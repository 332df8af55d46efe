#pragma once
// The player's country for the score service, worked out once from the device's language and kept
// (protected) in the store. A code once found is never replaced; "Null" is looked for again each start.
#include <map>
#include <string>

#include "engine/core/reflect.h"

namespace trombel {

class GetCountryPlayer : public engine::Component {
    ENGINE_COMPONENT(GetCountryPlayer)
public:
    static constexpr const char* kUnknownCode = "Null";

    // Store key of the saved code.
    std::string nameVarCodeCountry = "CodeCountry";

    // Language name -> the code the score service groups players by. Some codes are not the
    // language's usual country (Czech HK, Greek JR, ...): the service expects exactly these.
    static const std::map<std::string, std::string> COUTRY_CODES;

    // The language's code, or kUnknownCode for a language the map lacks.
    static std::string ToCountryCode(const std::string& language);

    template <class V>
    void Fields(V& v) {
        v("nameVarCodeCountry", nameVarCodeCountry);
    }

protected:
    void Awake() override;
};

}  // namespace trombel
