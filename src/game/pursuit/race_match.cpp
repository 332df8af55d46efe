/*
 * Runs an online race as a phase machine fed by one socket. Requests open the connection when
 * needed, but waiting, counting and a normal result are entered only when the service's messages
 * arrive in Update. CountDone turns counting into racing; from then on Update notes the track
 * pieces and sends the state and the captured view until a result or a lost connection ends the
 * race. EndRace brings a finished race back to idle. Opponent data flows the other way, through
 * Handle into the view panel, and Modules::startViewOnline is shared with the capture and the
 * result panel.
 */
#include "game/pursuit/race_match.h"

#include <charconv>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/text/utf8.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/localization/all_languages.h"
#include "game/online/score_service.h"
#include "game/pursuit/message_find_opponent.h"
#include "game/pursuit/run_effect_view_enemy.h"
#include "game/pursuit/send_view_enemy.h"
#include "game/pursuit/send_view_enemy_new.h"
#include "game/track/terrain_controller.h"
#include "protocol/race_message.h"

namespace trombel {
namespace {
using protocol::FindField;

// A missing field reads as an empty string, so callers treat missing and empty alike.
std::string Field(const protocol::FormFields& fields, const char* name) {
    const std::string* v = FindField(fields, name);
    return v ? *v : std::string();
}

const std::string& Text(const AllLanguages::Texts& texts) { return texts[Modules::indexLanguage]; }

// The race screens are hidden most of the time, so they are looked for among inactive objects too.
template <class T>
T* FindAny(engine::World& world) {
    // Roots are searched in order and the first match wins; null when no root holds the component.
    for (engine::Object* root : world.Roots())
        if (T* t = root->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

MessageFindOpponent* FindOpponentBox(engine::World& world) { return FindAny<MessageFindOpponent>(world); }
}  // namespace

ENGINE_REGISTER_COMPONENT(RaceMatch)

RaceMatch* RaceMatch::Find(engine::World& world) { return world.FindComponent<RaceMatch>(); }

void RaceMatch::Connect() {
    // A closed socket is not reused but replaced. After this call the pointer is set even if the
    // connection failed, which is why Send can use it without a check.
    if (socket && socket->status() != engine::WebSocket::Status::closed) return;
    std::string url = engine::WebSocketUrl(ScoreService::Url(""), protocol::kRacePath);
    socket = std::make_unique<engine::WebSocket>(url, protocol::kRaceMessageMax);
    // A failure is only logged here; the next Update sees the closed status and goes through
    // ConnectionLost.
    if (socket->status() == engine::WebSocket::Status::closed) engine::log::Warning("race: " + socket->Error());
}

bool RaceMatch::Connected() const { return socket && socket->status() == engine::WebSocket::Status::open; }

void RaceMatch::Send(std::string_view op, protocol::FormFields fields) {
    Connect();
    socket->Send(protocol::RaceMessage(op, std::move(fields)), false);
}

void RaceMatch::RequestRooms() { Send("rooms"); }

void RaceMatch::LeaveWaiting() {
    // Outside the waiting phase this does nothing, so the create and join calls can run it
    // unconditionally.
    if (phase_ != Phase::waiting) return;
    Send("leave");
    phase_ = Phase::idle;
}

void RaceMatch::CreateRoom(const std::string& name, const std::string& roomName) {
    // A new request is ignored while a race is counting, running or showing its result. An earlier
    // waiting room is left first, and the phase then stays idle until the service answers with
    // "waiting" or "start".
    if (phase_ != Phase::idle && phase_ != Phase::waiting) return;
    LeaveWaiting();
    Send("create", {{"name", name}, {"room", roomName}, {"avatar", Modules::fbLinkAvatar}});
}

void RaceMatch::JoinRandom(const std::string& name) {
    if (phase_ != Phase::idle && phase_ != Phase::waiting) return;
    LeaveWaiting();
    Send("random", {{"name", name}, {"avatar", Modules::fbLinkAvatar}});
}

void RaceMatch::JoinRoom(const std::string& name, const std::string& roomName) {
    if (phase_ != Phase::idle && phase_ != Phase::waiting) return;
    LeaveWaiting();
    Send("join", {{"name", name}, {"room", roomName}, {"avatar", Modules::fbLinkAvatar}});
}

void RaceMatch::Leave() {
    if (phase_ == Phase::waiting) return LeaveWaiting();
    // The phase is left as it is: the race ends here only when the service's result arrives or the
    // connection is lost.
    if (phase_ == Phase::counting || phase_ == Phase::racing) Send("leave");
}

// Reading empties the notice, so each one is handed out once.
std::string RaceMatch::TakeNotice() { return std::exchange(notice, {}); }

void RaceMatch::Notice(std::string text) {
    notice = std::move(text);
    engine::log::Info("race: " + notice);
}

void RaceMatch::Update() {
    if (!socket) return;
    if (socket->status() == engine::WebSocket::Status::open) offlineNoticed = false;
    // Messages are handled before the closed check, so a result that arrived just before the
    // connection dropped still counts, and ConnectionLost then finds the result phase and stays
    // quiet.
    for (const auto& message : socket->Take()) Handle(message);
    if (socket->status() == engine::WebSocket::Status::closed) return ConnectionLost();
    if (phase_ != Phase::racing) return;
    // A watched race offers no revive: a crash ends the run, as does a fall off the track.
    if (!runEnded && (Modules::statusGame == StatusGame::over || !Modules::startViewOnline)) RunEnded();
    // Done every frame, ahead of the send limit, so that pieces are noted even in frames that send
    // nothing.
    NoteLaidPieces();
    const auto now = std::chrono::steady_clock::now();
    // The interval is counted from the actual send, so a slow frame causes no burst afterwards.
    // With frames 60 ms apart, 60 is too early and 120 sends.
    if (now - lastSend < kSendEvery) return;
    lastSend = now;
    SendState();
    if (auto* capture = FindAny<SendViewEnemyNew>(world())) {
        std::vector<uint8_t> picture = capture->TakePicture();
        // The picture is empty when nothing new was captured since the last take; then only the
        // state goes out.
        if (!picture.empty()) socket->Send(std::string(picture.begin(), picture.end()), true);
    }
}

void RaceMatch::NoteLaidPieces() {
    TerrainController* track = TerrainController::OnMainCamera();
    if (!track || track->listShowTerrain.empty()) return;
    // Pieces are laid at the far end of the queue: the ones after the last noted.
    const auto& queue = track->listShowTerrain;
    // The search runs from the back for the last noted piece. With A B C D queued and B noted
    // last, from becomes 2 and C and D are added. If it is not found, as on the first call after
    // CountDone cleared it, from stays 0 and the whole queue is noted.
    size_t from = 0;
    for (size_t i = queue.size(); i-- > 0;)
        if (queue[i].get() && &queue[i]->object() == lastPiece) {
            from = i + 1;
            break;
        }
    for (size_t i = from; i < queue.size(); ++i) {
        if (!queue[i]) continue;
        if (!codesRaced.empty()) codesRaced += ';';
        codesRaced += queue[i]->codeTerrain;
        lastPiece = &queue[i]->object();
    }
}

void RaceMatch::SendState() {
    // A negative score is sent as 0; others are rounded, so 99.6 goes out as 100.
    int score = static_cast<int>(std::nearbyint(std::max(0.0f, Modules::scorePlayer)));
    Send("state", {{"score", std::to_string(score)}, {"ended", runEnded ? "1" : "0"}});
}

void RaceMatch::Handle(const engine::WebSocket::Message& message) {
    if (message.binary) {
        // Views outside the run are dropped, such as one that arrives after the result.
        if (phase_ != Phase::racing) return;
        auto* view = FindAny<SendViewEnemy>(world());
        std::vector<uint8_t> bytes(message.data.begin(), message.data.end());
        // Only a view that SendImage accepted is counted and hides the loading sign; a rejected
        // one changes nothing here.
        if (!view || !view->SendImage(bytes)) return;
        ++viewsReceived;
        if (auto* panel = FindAny<RunEffectViewEnemy>(world()))
            if (panel->imageLoading) panel->imageLoading->SetActive(false);
        return;
    }
    auto read = protocol::ReadRaceMessage(message.data);
    if (!read) return;
    const auto& [op, fields] = *read;
    if (op == "rooms") {
        // Each answer replaces the whole list. The field "room" repeats once per room, and the
        // order of the message is kept.
        rooms.clear();
        for (const auto& [name, value] : fields)
            if (name == "room") rooms.push_back(value);
    } else if (op == "waiting") {
        phase_ = Phase::waiting;
        room = Field(fields, "room");
        Notice(Text(AllLanguages::raceWaiting) + " " + room);
    } else if (op == "refused") {
        const std::string why = Field(fields, "why");
        // Any reason other than the three named here, a missing one included, shows the bad name
        // text.
        Notice(Text(why == "taken"    ? AllLanguages::raceTaken
                    : why == "noroom" ? AllLanguages::raceNoRoom
                    : why == "busy"   ? AllLanguages::raceFinding
                                      : AllLanguages::raceBadName));
    } else if (op == "start") {
        OnStart(fields);
    } else if (op == "enemy") {
        OnEnemy(fields);
    } else if (op == "result") {
        OnResult(fields);
    }
}

void RaceMatch::OnStart(const protocol::FormFields& fields) {
    const std::string seedText = Field(fields, "seed");
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(seedText.data(), seedText.data() + seedText.size(), value);
    // The seed must be a whole unsigned number. Text such as "12x", an empty field or a value
    // beyond 64 bits drops the message before any state has changed.
    if (ec != std::errc() || end != seedText.data() + seedText.size()) return;
    seed = value;
    enemyName = Field(fields, "enemy");
    room = Field(fields, "room");
    enemyScore = 0;
    enemyEnded = runEnded = false;
    phase_ = Phase::counting;
    // Cleared so that the last opponent's picture is not shown while the new one loads or when
    // there is none.
    Modules::fbEnemyAvatar = {};
    engine::log::Info("race: " + enemyName + " joined; the race starts on seed " + seedText);
    // The race's track replaces the one behind the menu, the same for both runners.
    if (auto* page = world().FindComponent<PageMainGame>()) page->ResetGame();
    if (TerrainController* track = TerrainController::OnMainCamera()) track->ResetTerrainRace(seed);
    if (MessageFindOpponent* box = FindOpponentBox(world())) box->ShowOpponent(enemyName);
    const std::string avatar = Field(fields, "avatar");
    if (!avatar.empty() && avatar != ScoreService::kNull)
        StartTask(ScoreService::DownloadAvatar(avatar, [this](engine::Sprite picture) {
            // The download may finish during the count or during the run, so both the view panel
            // and the find-opponent box are updated.
            Modules::fbEnemyAvatar = std::move(picture);
            ShowEnemy();
            if (MessageFindOpponent* box = FindOpponentBox(world())) box->UpdateAvatarEnemy();
        }));
}

void RaceMatch::EndRace() {
    // Only a shown result is closed; in any other phase the call changes nothing.
    if (phase_ == Phase::result) phase_ = Phase::idle;
}

void RaceMatch::CountDone() {
    // A count that finishes after the opponent has left finds the phase idle and starts no run.
    if (phase_ != Phase::counting) return;
    phase_ = Phase::racing;
    lastSend = {};
    codesRaced.clear();
    lastPiece = nullptr;
    viewsReceived = 0;
    // This must be true before the next Update, which takes a false value during racing as the end
    // of the run. The capture also works only while it is set.
    Modules::startViewOnline = true;
    if (auto* capture = FindAny<SendViewEnemyNew>(world())) capture->CallStart();
    if (auto* page = world().FindComponent<PageMainGame>()) page->ClickPlayGame(true);
    // The opponent's panel from the first moment; the page's own first-mark wait would come seconds later.
    if (Modules::panelViewEnemy) {
        Modules::panelViewEnemy->SetActive(true);
        Modules::panelViewEnemy->SendMessage("ResetView");
    }
    // Follows ResetView, which restores the avatar but does not touch the name, score and lead
    // texts.
    ShowEnemy();
}

void RaceMatch::RunEnded() {
    // The end is reported once. The phase stays racing, because the outcome is still the service's
    // to decide.
    if (phase_ != Phase::racing || runEnded) return;
    runEnded = true;
    engine::log::Info("race: the run ended at " + std::to_string(static_cast<int>(Modules::scorePlayer)));
    // Sent at once, without waiting for the send interval. The flag is set first because SendState
    // reads it, and later regular states repeat it.
    SendState();
}

void RaceMatch::OnEnemy(const protocol::FormFields& fields) {
    if (phase_ != Phase::racing) return;
    const std::string score = Field(fields, "score");
    int value = 0;
    auto [end, ec] = std::from_chars(score.data(), score.data() + score.size(), value);
    // A score that is not entirely a number leaves the last good one in place.
    if (ec == std::errc() && end == score.data() + score.size()) enemyScore = value;
    enemyEnded = Field(fields, "ended") == "1";
    ShowEnemy();
}

void RaceMatch::ShowEnemy() {
    auto* panel = FindAny<RunEffectViewEnemy>(world());
    if (!panel) return;
    if (panel->textNameEnemy) panel->textNameEnemy->text = engine::ToUpperUtf8(enemyName);
    if (panel->textScoreEnemy) panel->textScoreEnemy->text = std::to_string(enemyScore);
    if (panel->textLead) {
        // A tie counts as leading. The player's score is compared unrounded: against 100, a score
        // of 100 leads and 99.6 does not.
        const bool ahead = Modules::scorePlayer >= static_cast<float>(enemyScore);
        panel->textLead->text = Text(ahead ? AllLanguages::raceYouLead : AllLanguages::raceEnemyLeads);
        panel->textLead->color = ahead ? panel->colorWin : panel->colorLose;
    }
    // Without a picture the image keeps what ResetView gave it.
    if (panel->avatarEnemy && Modules::fbEnemyAvatar) panel->avatarEnemy->sprite = Modules::fbEnemyAvatar;
}

void RaceMatch::OnResult(const protocol::FormFields& fields) {
    // A repeated result finds the phase already moved on and is ignored, so it cannot be counted
    // twice.
    if (phase_ != Phase::racing && phase_ != Phase::counting) return;
    const bool won = Field(fields, "win") == "1";
    const std::string why = Field(fields, "why");
    engine::log::Info(std::string("race: ") + (won ? "won" : "lost") + " (" + why + ")");
    if (phase_ == Phase::counting) {
        // The opponent left before the start: nothing was raced.
        phase_ = Phase::idle;
        if (MessageFindOpponent* box = FindOpponentBox(world())) box->ButtonCloseBox();
        Notice(Text(AllLanguages::raceLost));
        return;
    }
    phase_ = Phase::result;
    // The page's first-mark call would reset the panel in the middle of its result.
    if (auto* page = world().FindComponent<PageMainGame>()) page->CancelInvoke("CheckAvatarEnemy");
    if (!Modules::panelViewEnemy) return;
    Modules::panelViewEnemy->SetActive(true);
    auto* panel = Modules::panelViewEnemy->GetComponent<RunEffectViewEnemy>();
    if (!panel) return;
    // Only a loss with the reason "score" counts as an ordinary loss; a loss for any other reason
    // is counted as a failure by StartViewLeft.
    if (won) panel->StartView(true);
    else if (why == "score") panel->StartView(false);
    else panel->StartViewLeft();
}

void RaceMatch::ConnectionLost() {
    const Phase was = phase_;
    // The error text is copied first because the reset destroys the socket. Update then does
    // nothing until a later request connects again.
    const std::string why = socket->Error();
    socket.reset();
    rooms.clear();
    // The outcome is already decided and on screen, so the loss of the connection needs no
    // message.
    if (was == Phase::result) return;
    if (was == Phase::idle) {
        // Repeated failed attempts while idle give one notice; Update clears the flag once a
        // connection opens.
        if (offlineNoticed) return;
        offlineNoticed = true;
        engine::log::Info("race: the race service cannot be reached: " + why);
        Notice(Text(AllLanguages::raceOffline));
        if (MessageFindOpponent* box = FindOpponentBox(world()); box && box->object().ActiveSelf())
            box->ShowStatus(Text(AllLanguages::raceOffline));
        return;
    }
    // The phase goes to idle, not result, so the EndRace call of a result box shown afterwards has
    // nothing left to do.
    phase_ = Phase::idle;
    engine::log::Warning("race: the connection was lost: " + why);
    Notice(Text(AllLanguages::raceLost));
    if (was == Phase::racing && Modules::panelViewEnemy) {
        Modules::panelViewEnemy->SetActive(true);
        // Unheard, the race is lost to the service too: a failure for the tally.
        if (auto* panel = Modules::panelViewEnemy->GetComponent<RunEffectViewEnemy>()) panel->StartViewLeft();
    } else if (MessageFindOpponent* box = FindOpponentBox(world())) {
        box->ButtonCloseBox();
    }
}

void RaceMatch::OnDestroy() { socket.reset(); }

}  // namespace trombel
