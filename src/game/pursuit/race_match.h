#pragma once
// The match transport of online races, on the game's side: the race connection to the score service, the
// rooms the dialogs ask for, the start of a race on the service's seed, the score, state and view sent ten
// times a second, the opponent's shown on the view panel, and the outcome the service decides. It lives on
// the scene's online object; the connection is opened when a race screen first wants it.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/net/web_socket.h"
#include "protocol/form_codec.h"

namespace trombel {

class RaceMatch : public engine::Component {
    ENGINE_COMPONENT(RaceMatch)
public:
    enum class Phase { idle, waiting, counting, racing, result };

    // Read by the automation mode and tests; set only by the race.
    template <class V>
    void Fields(V& v) {
        v("enemyName", enemyName);
        v("enemyScore", enemyScore);
        v("enemyEnded", enemyEnded);
        v("runEnded", runEnded);
        v("room", room);
        v("codesRaced", codesRaced);
        v("viewsReceived", viewsReceived);
    }

    static RaceMatch* Find(engine::World& world);

    // Opens the race connection unless one is open or opening.
    void Connect();
    bool Connected() const;
    void RequestRooms();
    // The waiting rooms of the last answer, oldest first.
    const std::vector<std::string>& Rooms() const { return rooms; }
    void CreateRoom(const std::string& name, const std::string& room);
    void JoinRandom(const std::string& name);
    void JoinRoom(const std::string& name, const std::string& room);
    // Leaves a waiting room (closing the find-opponent box); in a race it gives the race up.
    void Leave();
    // The count of the find-opponent box reached 0: the run starts.
    void CountDone();
    // The player's run is over (no revive): from now on the state says so.
    void RunEnded();
    // The result box was closed: the race is over here too.
    void EndRace();
    // From the start of the run to the result box's closing: a run's end belongs to the race.
    bool InRace() const { return phase_ == Phase::racing || phase_ == Phase::result; }

    Phase phase() const { return phase_; }
    const std::string& EnemyName() const { return enemyName; }
    int EnemyScore() const { return enemyScore; }
    bool EnemyEnded() const { return enemyEnded; }
    uint64_t Seed() const { return seed; }
    const std::string& Room() const { return room; }
    // The last refusal or notice of the service, for the dialogs' quick message; empty once read.
    std::string TakeNotice();

    // Real time: the opponent hears from us ten times a second however fast the frames run.
    static constexpr std::chrono::milliseconds kSendEvery{100};

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Send(std::string_view op, protocol::FormFields fields = {});
    void LeaveWaiting();
    void Handle(const engine::WebSocket::Message& message);
    void OnStart(const protocol::FormFields& fields);
    void OnEnemy(const protocol::FormFields& fields);
    void OnResult(const protocol::FormFields& fields);
    void SendState();
    void ConnectionLost();
    void ShowEnemy();
    void NoteLaidPieces();
    void Notice(std::string text);

    std::unique_ptr<engine::WebSocket> socket;
    Phase phase_ = Phase::idle;
    std::vector<std::string> rooms;
    std::string enemyName, room, notice;
    int enemyScore = 0;
    bool enemyEnded = false, runEnded = false;
    // Said once while the service cannot be reached, again after it could be.
    bool offlineNoticed = false;
    uint64_t seed = 0;
    std::chrono::steady_clock::time_point lastSend;
    // The codes of the pieces laid since the race's track was built, ';'-joined.
    std::string codesRaced;
    const engine::Object* lastPiece = nullptr;
    int viewsReceived = 0;
};

}  // namespace trombel
