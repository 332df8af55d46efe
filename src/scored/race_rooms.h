#pragma once
// Online races: named rooms of two players, the seed of their common track, the relay of each runner's
// score and view to the other, and the outcome. A player is the connection: names are only shown, never
// trusted to say who someone is. Every message is checked here (rate, names, pictures); the connection
// checks the size before it gets here.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>

#include "protocol/form_codec.h"

namespace scored {

// One player's connection as the rooms see it; Send and Close may be called from any thread.
class RacePeer {
public:
    virtual ~RacePeer() = default;
    virtual void Send(std::string message, bool binary) = 0;
    virtual void Close() = 0;
};

class RaceRooms {
public:
    using Clock = std::chrono::steady_clock;

    explicit RaceRooms(size_t maxPlayers = 1024);

    // A new connection; 0 when the service has no room for another player (the caller closes it).
    uint64_t Join(std::shared_ptr<RacePeer> peer, const std::string& address);
    void Receive(uint64_t player, std::string_view message, bool binary, Clock::time_point now = Clock::now());
    // The connection is gone: a race it was in is lost, a room it waited in closes.
    void Leave(uint64_t player);
    // Ends the races of players silent for too long; the service calls it every second.
    void Tick(Clock::time_point now = Clock::now());
    // Closes every connection (shutdown).
    void CloseAll();

    size_t WaitingRooms() const;

private:
    enum class Phase { lobby, waiting, racing };
    struct Player {
        std::weak_ptr<RacePeer> peer;
        std::string address, name, room;
        Phase phase = Phase::lobby;
        uint64_t opponent = 0;
        int64_t score = 0;
        bool ended = false;
        Clock::time_point endedAt, lastHeard;
        double tokens = 0;
        Clock::time_point lastRefill;
    };
    struct Room {
        uint64_t host = 0;
        uint64_t order = 0;  // older rooms are joined first at random
    };

    bool TakeToken(Player& p, Clock::time_point now);
    void Text(uint64_t id, Player& p, std::string_view text, Clock::time_point now);
    void Picture(Player& p, std::string_view bytes);
    void ListRooms(Player& p);
    void Create(uint64_t id, Player& p, const protocol::FormFields& fields, bool fromRandom);
    void JoinRoom(uint64_t id, Player& p, const std::string& room);
    void Random(uint64_t id, Player& p, const protocol::FormFields& fields);
    void State(uint64_t id, Player& p, const protocol::FormFields& fields, Clock::time_point now);
    void StartRace(uint64_t hostId, uint64_t guestId, const std::string& room);
    // winner wins; the other loses for why ("score", "left" or "silent").
    void Finish(uint64_t winner, uint64_t loser, const char* why);
    void LeaveRoom(uint64_t id, Player& p);
    bool TakeName(Player& p, const protocol::FormFields& fields);
    static void SendTo(const Player& p, std::string message, bool binary = false);
    static void Refuse(const Player& p, const char* why);

    mutable std::mutex mutex_;
    size_t maxPlayers_;
    uint64_t nextPlayer_ = 1, nextRoom_ = 1;
    std::unordered_map<uint64_t, Player> players_;
    std::map<std::string, Room> rooms_;  // waiting rooms by name
    std::mt19937_64 seeds_;
};

}  // namespace scored
