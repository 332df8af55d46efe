#pragma once
// Field values of components as text, for tests and the automation mode.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class Component;
class Object;

// {"field": value, ...} of one component.
nlohmann::json DumpComponent(const Component& c);
// One line per field: "Type.field = value".
std::string DumpText(const Component& c);
// Every component of an object and of its descendants, with their object paths.
std::string DumpTree(const Object& root);

}  // namespace engine
