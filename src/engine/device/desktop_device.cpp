#include "engine/device/desktop_device.h"

#include <ctime>

#include "engine/device/installation_id.h"
#include "engine/device/locale_language.h"

namespace engine {

std::string DesktopDevice::UniqueIdentifier() const {
    if (!identifier_) identifier_ = LoadOrCreateInstallationId(folder_);
    return *identifier_;
}

// Read on every call: the language may change while the game runs.
std::string DesktopDevice::SystemLanguage() const { return LanguageFromLocale(LocaleFromEnvironment()); }

LocalDateTime DesktopDevice::Now() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace engine
