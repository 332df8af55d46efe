#pragma once
// The identifier of this installation: 32 lower-case hexadecimal digits drawn at random once and kept
// in a file in the data directory. Nothing about the machine goes into it.
#include <filesystem>
#include <string>

namespace engine {

inline constexpr const char* kInstallationIdFile = "installation-id";

// Reads the identifier kept in folder, or draws and keeps a new one. A damaged file is kept aside and
// replaced; when nothing can be written, the identifier lasts for this process only (logged). A file
// that is there but cannot be read gives the empty text: it is never replaced.
std::string LoadOrCreateInstallationId(const std::filesystem::path& folder);

}  // namespace engine
