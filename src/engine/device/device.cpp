/*
 * Holds the process's one Device in a function-local static and builds the desktop one only when
 * Current() finds the slot empty, so Use() can fill it first.
 */
#include "engine/device/device.h"

#include "engine/device/desktop_device.h"
#include "engine/store/data_directory.h"

namespace engine {
namespace {
std::unique_ptr<Device>& CurrentSlot() {
    static std::unique_ptr<Device> device;
    return device;
}
}  // namespace

Device& Device::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_unique<DesktopDevice>(DataDirectory());
    return *slot;
}

void Device::Use(std::unique_ptr<Device> device) { CurrentSlot() = std::move(device); }

}  // namespace engine
