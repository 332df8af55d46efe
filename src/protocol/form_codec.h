#pragma once
// The score service's request bodies: "application/x-www-form-urlencoded" fields, in order.
// Shared by the game's client and the service so both sides encode and decode alike.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace protocol {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes every byte outside the unreserved set, a space as '+'.
std::string EncodeFormValue(std::string_view value);
// "a=1&b=x+y", fields in the given order.
std::string EncodeForm(const FormFields& fields);
// The fields of a body in order; nullopt for a malformed escape. Empty pieces ("a=1&&b=2") are skipped.
std::optional<FormFields> DecodeForm(std::string_view body);
// The value of the first field with that name, if any.
const std::string* FindField(const FormFields& fields, std::string_view name);

}  // namespace protocol
