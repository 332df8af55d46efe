#pragma once
// The game's state by name, for the automation mode: Modules fields ("statusGame"), the runner's and the
// pursuer's ("hero.statusHero", "hero.x", "enemy.FIELD"), and the shown text of an interface object
// ("text:textScorePlay").
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace trombel {

// The value as data (null for an absent object), or nothing when no such name exists.
std::optional<nlohmann::json> ReadStateField(engine::World& world, const std::string& name);

// Assigns a value given as text, read as the field's own kind; false with the reason in error.
bool WriteStateField(engine::World& world, const std::string& name, const std::string& text, std::string& error);

// How the automation mode prints a value: names for enumerations, true/false, decimal integers, the
// shortest float that reads back exactly, texts as they are, lists joined by ";", "none" for nothing.
std::string FormatStateValue(const nlohmann::json& value);

}  // namespace trombel
