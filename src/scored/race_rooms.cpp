/*
 * Pairs players into two-person races and decides who wins. Receive is the way in for messages: it
 * charges the rate limit, then passes pictures on to the opponent and text to the handler for its
 * operation. A player goes from the lobby to racing, either directly by joining or after waiting
 * as a host, and Finish brings both racers back to the lobby. The public methods take mutex_ and
 * the private ones rely on it being held, so a private one must not call a public one.
 */
#include "scored/race_rooms.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <vector>

#include "protocol/race_message.h"
#include "scored/log.h"
#include "scored/post_validation.h"

namespace scored {
namespace {
using protocol::FindField;
using protocol::RaceMessage;

// A room list answer names at most this many rooms, oldest first.
constexpr size_t kMaxListedRooms = 50;
constexpr int64_t kMaxScore = 2147483647;

// At most 10 characters, the length of 2147483647, so the parse cannot overflow 64 bits;
// 9999999999 parses and is then refused by the limit. from_chars takes a leading '-', hence the
// check below zero, and stopping short of the end refuses "12x".
std::optional<int64_t> ParseScore(const std::string* text) {
    if (!text || text->empty() || text->size() > 10) return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size() || value < 0 || value > kMaxScore) return std::nullopt;
    return value;
}
}  // namespace

RaceRooms::RaceRooms(size_t maxPlayers) : maxPlayers_(maxPlayers), seeds_(std::random_device{}()) {}

uint64_t RaceRooms::Join(std::shared_ptr<RacePeer> peer, const std::string& address) {
    std::lock_guard lock(mutex_);
    if (players_.size() >= maxPlayers_) return 0;
    // Ids start at 1, which leaves 0 free to mean refused here and no opponent in Player.
    uint64_t id = nextPlayer_++;
    Player& p = players_[id];
    // Kept as a weak pointer: the rooms do not keep a connection alive, and SendTo drops messages
    // for one that is gone.
    p.peer = peer;
    p.address = address;
    p.lastHeard = p.lastRefill = Clock::now();
    p.tokens = protocol::kRaceMessagesPerSecond;
    return id;
}

void RaceRooms::SendTo(const Player& p, std::string message, bool binary) {
    if (auto peer = p.peer.lock()) peer->Send(std::move(message), binary);
}

void RaceRooms::Refuse(const Player& p, const char* why) { SendTo(p, RaceMessage("refused", {{"why", why}})); }

bool RaceRooms::TakeToken(Player& p, Clock::time_point now) {
    const double rate = protocol::kRaceMessagesPerSecond;
    p.tokens = std::min(rate, p.tokens + rate * std::chrono::duration<double>(now - p.lastRefill).count());
    p.lastRefill = now;
    if (p.tokens < 1) return false;
    p.tokens -= 1;
    return true;
}

void RaceRooms::Receive(uint64_t id, std::string_view message, bool binary, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto it = players_.find(id);
    if (it == players_.end()) return;
    Player& p = it->second;
    // Over the rate the message is dropped, and it does not count as being heard.
    if (!TakeToken(p, now)) return;
    p.lastHeard = now;
    if (binary) Picture(p, message);
    else Text(id, p, message, now);
}

void RaceRooms::Text(uint64_t id, Player& p, std::string_view text, Clock::time_point now) {
    auto message = protocol::ReadRaceMessage(text);
    if (!message) return;
    const auto& [op, fields] = *message;
    // These three are taken in every phase; the rest need the lobby, so a waiting or racing player
    // cannot open or join a second room.
    if (op == "state") return State(id, p, fields, now);
    if (op == "rooms") return ListRooms(p);
    if (op == "leave") return LeaveRoom(id, p);
    if (p.phase != Phase::lobby) return Refuse(p, "busy");
    if (op == "create") return Create(id, p, fields, false);
    if (op == "random") return Random(id, p, fields);
    if (op == "join") {
        if (!TakeName(p, fields)) return Refuse(p, "name");
        const std::string* room = FindField(fields, "room");
        auto clean = room ? CleanName(*room) : std::nullopt;
        if (!clean) return Refuse(p, "room");
        return JoinRoom(id, p, *clean);
    }
}

void RaceRooms::Picture(Player& p, std::string_view bytes) {
    if (p.phase != Phase::racing) return;
    auto size = protocol::JpegFrameSize(bytes);
    if (!size || size->first != protocol::kViewWidth || size->second != protocol::kViewHeight) return;
    auto other = players_.find(p.opponent);
    if (other != players_.end()) SendTo(other->second, std::string(bytes), true);
}

void RaceRooms::ListRooms(Player& p) {
    std::vector<std::pair<uint64_t, const std::string*>> open;
    for (auto& [name, room] : rooms_) open.emplace_back(room.order, &name);
    // Orders are unique, so the sort never falls back to comparing the pointers. They point at map
    // keys, which stay put while the lock is held.
    std::sort(open.begin(), open.end());
    protocol::FormFields fields;
    for (size_t i = 0; i < open.size() && i < kMaxListedRooms; ++i) fields.emplace_back("room", *open[i].second);
    SendTo(p, RaceMessage("rooms", std::move(fields)));
}

bool RaceRooms::TakeName(Player& p, const protocol::FormFields& fields) {
    const std::string* name = FindField(fields, "name");
    auto clean = name ? CleanName(*name) : std::nullopt;
    if (!clean) return false;
    p.name = std::move(*clean);
    return true;
}

void RaceRooms::Create(uint64_t id, Player& p, const protocol::FormFields& fields, bool fromRandom) {
    // Random has already taken the name from the same fields.
    if (!fromRandom && !TakeName(p, fields)) return Refuse(p, "name");
    std::string room;
    if (fromRandom) {
        // A random join with no room waiting opens one under the player's name for the next to find.
        room = p.name;
        // If "Ann" and "Ann 2" are taken, the room becomes "Ann 3".
        for (int n = 2; rooms_.count(room); ++n) room = p.name + " " + std::to_string(n);
    } else {
        const std::string* asked = FindField(fields, "room");
        auto clean = asked ? CleanName(*asked) : std::nullopt;
        if (!clean) return Refuse(p, "room");
        room = std::move(*clean);
        if (rooms_.count(room)) return Refuse(p, "taken");
    }
    rooms_[room] = Room{id, nextRoom_++};
    p.phase = Phase::waiting;
    p.room = room;
    SendTo(p, RaceMessage("waiting", {{"room", room}}));
}

void RaceRooms::JoinRoom(uint64_t id, Player& p, const std::string& room) {
    auto it = rooms_.find(room);
    if (it == rooms_.end() || it->second.host == id) return Refuse(p, "noroom");
    // Copied out first, because the erase destroys the room it is read from.
    uint64_t host = it->second.host;
    rooms_.erase(it);
    p.room = room;
    StartRace(host, id, room);
}

void RaceRooms::Random(uint64_t id, Player& p, const protocol::FormFields& fields) {
    if (!TakeName(p, fields)) return Refuse(p, "name");
    const std::string* oldest = nullptr;
    uint64_t order = 0;
    for (auto& [name, room] : rooms_)
        if (!oldest || room.order < order) oldest = &name, order = room.order;
    if (!oldest) return Create(id, p, fields, true);
    // A copy, because JoinRoom erases the map entry that holds this name and still uses the name
    // afterwards.
    std::string room = *oldest;
    JoinRoom(id, p, room);
}

void RaceRooms::StartRace(uint64_t hostId, uint64_t guestId, const std::string& room) {
    Player& host = players_.at(hostId);
    Player& guest = players_.at(guestId);
    const std::string seed = std::to_string(seeds_() >> 11);  // 53 bits: exact in any client's number type
    const auto now = Clock::now();
    for (auto [self, other, otherId] : {std::tuple{&host, &guest, guestId}, std::tuple{&guest, &host, hostId}}) {
        self->phase = Phase::racing;
        self->opponent = otherId;
        self->score = 0;
        self->ended = false;
        // A host may have waited in silence for long; without this the next Tick could end the
        // race at once.
        self->lastHeard = now;
        SendTo(*self, RaceMessage("start", {{"seed", seed},
                                            {"enemy", other->name},
                                            {"room", room},
                                            {"count", std::to_string(protocol::kRaceCount)}}));
    }
}

void RaceRooms::State(uint64_t id, Player& p, const protocol::FormFields& fields, Clock::time_point now) {
    if (p.phase != Phase::racing) return;
    auto score = ParseScore(FindField(fields, "score"));
    const std::string* ended = FindField(fields, "ended");
    if (!score || !ended || (*ended != "0" && *ended != "1")) return;
    // A run that has ended keeps its score: the tally is what it was at the crash.
    if (!p.ended) {
        p.score = *score;
        if (*ended == "1") {
            p.ended = true;
            p.endedAt = now;
        }
    }
    auto other = players_.find(p.opponent);
    if (other == players_.end()) return;
    SendTo(other->second, RaceMessage("enemy", {{"score", std::to_string(p.score)}, {"ended", p.ended ? "1" : "0"}}));
    // The outcome waits until both runs have ended; until then a state is only relayed.
    if (!p.ended || !other->second.ended) return;
    Player& o = other->second;
    // The higher score wins; on a tie the runner who lasted longer.
    bool mine = p.score != o.score ? p.score > o.score : p.endedAt >= o.endedAt;
    // Two scores of 120 go to the run with the later endedAt, and at equal times to the player
    // whose message is being handled.
    mine ? Finish(id, p.opponent, "score") : Finish(p.opponent, id, "score");
}

// Takes the ids by value: callers pass p.opponent, which is reset to 0 in the loop. Moving both
// players to the lobby also keeps a race from finishing twice, since State, Tick and LeaveRoom
// call this only for a racing player.
void RaceRooms::Finish(uint64_t winnerId, uint64_t loserId, const char* why) {
    for (auto [id, win] : {std::pair{winnerId, true}, std::pair{loserId, false}}) {
        auto it = players_.find(id);
        if (it == players_.end()) continue;
        Player& p = it->second;
        p.phase = Phase::lobby;
        p.opponent = 0;
        p.room.clear();
        SendTo(p, RaceMessage("result", {{"win", win ? "1" : "0"}, {"why", why}}));
    }
}

void RaceRooms::LeaveRoom(uint64_t id, Player& p) {
    if (p.phase == Phase::waiting) {
        rooms_.erase(p.room);
        p.room.clear();
        p.phase = Phase::lobby;
    } else if (p.phase == Phase::racing) {
        Log("race: " + p.address + " left the race in room " + p.room);
        Finish(p.opponent, id, "left");
    }
}

void RaceRooms::Leave(uint64_t id) {
    std::lock_guard lock(mutex_);
    auto it = players_.find(id);
    if (it == players_.end()) return;
    // Must come before the erase: it works on the player's entry, and Finish reaches the opponent
    // through the id stored there.
    LeaveRoom(id, it->second);
    players_.erase(id);
}

void RaceRooms::Tick(Clock::time_point now) {
    std::lock_guard lock(mutex_);
    // Ids are gathered first, since ending one race changes the phase of two players. If both fell
    // silent, the one gathered first loses.
    std::vector<uint64_t> silent;
    for (auto& [id, p] : players_)
        if (p.phase == Phase::racing && now - p.lastHeard > protocol::kRaceSilence) silent.push_back(id);
    for (uint64_t id : silent) {
        Player& p = players_.at(id);
        if (p.phase != Phase::racing) continue;  // its opponent was silent too and finished it
        Log("race: " + p.address + " was silent for " + std::to_string(protocol::kRaceSilence.count()) + " s in room " +
            p.room);
        Finish(p.opponent, id, "silent");
    }
}

void RaceRooms::CloseAll() {
    std::vector<std::shared_ptr<RacePeer>> peers;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, p] : players_)
            if (auto peer = p.peer.lock()) peers.push_back(std::move(peer));
    }
    // Called without the lock, so a Close that led back into Leave would not block on mutex_. The
    // players stay listed until Leave is called for them.
    for (auto& peer : peers) peer->Close();
}

size_t RaceRooms::WaitingRooms() const {
    std::lock_guard lock(mutex_);
    return rooms_.size();
}

}  // namespace scored
