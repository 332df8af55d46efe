#pragma once
// The Linux desktop: the identifier is kept in a file beside the store, the language comes from the
// locale environment, the clock from the system's local time zone.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/device/device.h"

namespace engine {

class DesktopDevice final : public Device {
public:
    // folder holds the installation's identifier file (the data directory); nothing is read until asked.
    explicit DesktopDevice(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::string UniqueIdentifier() const override;
    std::string SystemLanguage() const override;
    PlatformKind Platform() const override { return PlatformKind::linuxDesktop; }
    LocalDateTime Now() const override;

private:
    std::filesystem::path folder_;
    mutable std::optional<std::string> identifier_;
};

}  // namespace engine
