#pragma once
// What the game asks of the device it runs on: who it is, what language it speaks, what it is, and
// what time it is there.
#include <memory>
#include <string>

namespace engine {

enum class PlatformKind { linuxDesktop, android };

// The local calendar date and wall-clock time; month 1-12, day 1-31.
struct LocalDateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

class Device {
public:
    virtual ~Device() = default;
    // The same text on every start of this installation: lower-case hexadecimal digits. Empty when the
    // installation has one that cannot be read just now.
    virtual std::string UniqueIdentifier() const = 0;
    // The system language by its English name ("French", "Chinese (traditional)"), or "Unknown".
    virtual std::string SystemLanguage() const = 0;
    virtual PlatformKind Platform() const = 0;
    virtual LocalDateTime Now() const = 0;

    // The process's device, made on first use for the data directory.
    static Device& Current();
    // Replaces the process's device (tests); null makes the next Current() make it again.
    static void Use(std::unique_ptr<Device> device);
};

}  // namespace engine
