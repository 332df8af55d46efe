/*
 * Runs a dialog with two panels: a room list refreshed every second and a ranking loaded on
 * demand. CallStart fills the captions and starts the UpdateRooms timer, which rebuilds the rows
 * from RaceMatch until ButtonCloseBox cancels it. The create and join buttons first pass the name
 * fields through CheckAndSave and then hand over to RaceMatch, whose notices Update shows as quick
 * messages. ButtonRanking posts the score, PostDataMultiplayer waits for statusPost, and
 * BuildRanking puts the fetched board in place of the old one.
 */
#include "game/pursuit/message_network.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/modules.h"
#include "game/localization/localized_caption.h"
#include "game/online/score_rows.h"
#include "game/pursuit/button_room.h"
#include "game/pursuit/race_match.h"

namespace trombel {
namespace {
// All in seconds.
constexpr float kRoomsEvery = 1, kWarningFor = 1, kCheckPostEvery = 1, kNoticeFor = 2.5f;
// The template row is told from its copies by this name alone: UpdateRooms destroys every child
// called anything else, so renaming the template would lose it at the next refresh.
constexpr const char* kItem = "Item";

// Strips blanks at both ends and keeps those inside: in "  Ann " the first kept index is 2 and the
// last 4, so 3 characters are taken. Text of blanks only returns early as empty, so the second
// search always finds a character.
std::string Trim(const std::string& text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}
}  // namespace

ENGINE_REGISTER_COMPONENT(MessageNetwork)

void MessageNetwork::Methods(engine::MethodTable<MessageNetwork>& m) {
    // The timers and SendMessage calls find methods by these strings, and the reset names handed
    // to CheckAndSave must match them too.
    m("CallStart", &MessageNetwork::CallStart);
    m("UpdateRooms", &MessageNetwork::UpdateRooms);
    m("ButtonCreateRoom", &MessageNetwork::ButtonCreateRoom);
    m("ButtonJoinRandom", &MessageNetwork::ButtonJoinRandom);
    m("ButtonJoinSelect", &MessageNetwork::ButtonJoinSelect);
    m("ButtonCloseBox", &MessageNetwork::ButtonCloseBox);
    m("ButtonNetwork", &MessageNetwork::ButtonNetwork);
    m("ButtonRanking", &MessageNetwork::ButtonRanking);
    m("HideQuickMessage", &MessageNetwork::HideQuickMessage);
    m("PostDataMultiplayer", &MessageNetwork::PostDataMultiplayer);
    m("ResetPlaceholderPlay", &MessageNetwork::ResetPlaceholderPlay);
    m("ResetPlaceholderRoom", &MessageNetwork::ResetPlaceholderRoom);
}

void MessageNetwork::CallStart() {
    if (inputNamePlay) inputNamePlay->text = Modules::namePlayOnline;
    if (inputNameRoom) inputNameRoom->text = Modules::nameRoomOnline;
    // Remembers the normal colours, which the two reset methods put back after a warning has
    // painted a placeholder.
    if (inputNamePlay && inputNamePlay->placeholder) colorPlay = inputNamePlay->placeholder->color;
    if (inputNameRoom && inputNameRoom->placeholder) colorRoom = inputNameRoom->placeholder->color;
    ShowCaption(textTitle.get(), AllLanguages::raceTitle);
    ShowCaption(textNetwork.get(), AllLanguages::raceRooms);
    ShowCaption(textRanking.get(), AllLanguages::topTopMultiplayer);
    ShowCaption(textCreate.get(), AllLanguages::raceCreate);
    ShowCaption(textJoinRandom.get(), AllLanguages::raceQuick);
    ShowCaption(textNoRooms.get(), AllLanguages::raceNoRooms);
    ShowCaption(textPlaceholderPlay.get(), AllLanguages::raceNamePlay);
    ShowCaption(textPlaceholderRoom.get(), AllLanguages::raceNameRoom);
    ShowCaption(textLoadingA.get(), AllLanguages::topLoading);
    ShowCaption(textLoadingB.get(), AllLanguages::topLoading);
    // The dialog opens on its rooms.
    if (panelNetwork) panelNetwork->SetActive(true);
    if (panelRanking) panelRanking->SetActive(false);
    ShowLoading(contentFullA.get(), false);
    ShowLoading(loadingTextA.get(), true);
    // Makes the next UpdateRooms with a connection swap the loading label for the content, on each
    // opening anew.
    firstRooms = true;
    if (RaceMatch* match = RaceMatch::Find(world())) match->Connect();
    // Reopening without this would leave two timers rebuilding the same list.
    CancelInvoke("UpdateRooms");
    InvokeRepeating("UpdateRooms", 0, kRoomsEvery);
}

// Serves content panels as well as loading labels; the animation is triggered only on showing, and
// only where the object has an animator.
void MessageNetwork::ShowLoading(engine::Object* label, bool show) {
    if (!label) return;
    label->SetActive(show);
    if (!show) return;
    if (auto* animator = label->GetComponent<engine::Animator>()) animator->SetTrigger("TriPlay");
}

void MessageNetwork::UpdateRooms() {
    RaceMatch* match = RaceMatch::Find(world());
    // The first answer replaces the loading label; until the connection is up there is nothing to list.
    if (firstRooms && (!match || match->Connected())) {
        firstRooms = false;
        ShowLoading(loadingTextA.get(), false);
        ShowLoading(contentFullA.get(), true);
    }
    if (!contentListRoom) return;
    // Found before the old rows go, as it is the source of the new ones; it stays inactive so that
    // it never shows as a room itself.
    engine::Object* item = contentListRoom->FindChild(kItem);
    for (engine::Object* child : contentListRoom->Children())
        if (child->name != kItem) world().Destroy(child);
    if (item) item->SetActive(false);
    if (!match) return;
    match->RequestRooms();
    const auto& rooms = match->Rooms();
    // While firstRooms is still set an empty list means no answer yet, not that there are no
    // rooms, so the label stays hidden.
    if (textNoRooms) textNoRooms->object().SetActive(rooms.empty() && !firstRooms);
    if (!item) return;
    for (const std::string& room : rooms) {
        // The player's own waiting room is no room to join.
        if (match->phase() == RaceMatch::Phase::waiting && room == match->Room()) continue;
        engine::Object* row = world().Instantiate(*item, contentListRoom.get());
        // Any name other than kItem will do: it marks the copy for removal at the next refresh.
        row->name = "Room";
        // The template was switched off above, so its copy has to be switched on.
        row->SetActive(true);
        if (auto* button = row->GetComponent<ButtonRoom>()) {
            button->nameRoom = room;
            button->messageNetwork = &object();
        }
        if (auto* name = row->GetComponentInChild<engine::UiText>("Name")) name->text = room;
        if (auto* join = row->GetComponentInChild<engine::UiText>("Join")) ShowCaption(join, AllLanguages::raceJoin);
    }
}

void MessageNetwork::Update() {
    RaceMatch* match = RaceMatch::Find(world());
    if (!match) return;
    std::string notice = match->TakeNotice();
    // An empty notice means there is nothing to tell; a new one replaces the message on show and
    // restarts its time.
    if (!notice.empty()) ShowQuickMessage(notice, kNoticeFor);
}

// Returns true only when the trimmed name is stored and saved. A missing field fails without a
// warning; an empty one leaves value as it was, so the last good name is kept.
bool MessageNetwork::CheckAndSave(engine::InputField* field, std::string& value, void (*save)(), const char* reset) {
    if (!field) return false;
    std::string text = Trim(field->text);
    if (text.empty()) {
        if (field->placeholder) field->placeholder->color = colorWarning;
        // Restarts the warning's second: pressing again after 0.6 s keeps the placeholder red
        // until 1.6 s.
        CancelInvoke(reset);
        Invoke(reset, kWarningFor);
        return false;
    }
    field->text = text;
    // Must precede save, which takes no argument and so cannot be handed the new name.
    value = text;
    save();
    return true;
}

bool MessageNetwork::CheckAndSavePlay() {
    return CheckAndSave(inputNamePlay.get(), Modules::namePlayOnline, &Modules::SaveNetworkNamePlay,
                        "ResetPlaceholderPlay");
}

bool MessageNetwork::CheckAndSaveRoom() {
    return CheckAndSave(inputNameRoom.get(), Modules::nameRoomOnline, &Modules::SaveNetworkNameRoom,
                        "ResetPlaceholderRoom");
}

void MessageNetwork::ResetPlaceholderPlay() {
    if (inputNamePlay && inputNamePlay->placeholder) inputNamePlay->placeholder->color = colorPlay;
}

void MessageNetwork::ResetPlaceholderRoom() {
    if (inputNameRoom && inputNameRoom->placeholder) inputNameRoom->placeholder->color = colorRoom;
}

void MessageNetwork::ButtonCreateRoom() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // The player's name is checked first: if it is empty, the room name is neither checked nor
    // saved, while a good player name stays saved even if the room name then fails.
    if (!CheckAndSavePlay() || !CheckAndSaveRoom()) return;
    if (RaceMatch* match = RaceMatch::Find(world()))
        match->CreateRoom(Modules::namePlayOnline, Modules::nameRoomOnline);
}

void MessageNetwork::ButtonJoinRandom() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (!CheckAndSavePlay()) return;
    if (RaceMatch* match = RaceMatch::Find(world())) match->JoinRandom(Modules::namePlayOnline);
}

// The room comes from the chosen row, so the room name field is not looked at and the saved room
// name does not change.
void MessageNetwork::ButtonJoinSelect(const std::string& nameRoom) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (!CheckAndSavePlay()) return;
    if (RaceMatch* match = RaceMatch::Find(world())) match->JoinRoom(Modules::namePlayOnline, nameRoom);
}

void MessageNetwork::ShowQuickMessage(const std::string& text, float timeHide) {
    if (!quickMessageBox) return;
    quickMessageBox->SetActive(true);
    if (textQuickMessage) {
        UseLanguageFont(textQuickMessage.get());
        textQuickMessage->text = text;
    }
    // The hide timer starts over with each message: one shown at 0 s and another at 2 s, both for
    // 2.5 s, leave the box open until 4.5 s.
    CancelInvoke("HideQuickMessage");
    Invoke("HideQuickMessage", timeHide);
}

void MessageNetwork::HideQuickMessage() {
    if (quickMessageBox) quickMessageBox->SetActive(false);
}

void MessageNetwork::ButtonCloseBox() {
    CancelInvoke("UpdateRooms");
    CancelInvoke("HideQuickMessage");
    // With its timer cancelled nothing else would hide the message, so it is hidden at once.
    HideQuickMessage();
    if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetTrigger("TriClose");
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

// Only switches panels: the UpdateRooms timer keeps running behind the ranking, so the rooms need
// no reload.
void MessageNetwork::ButtonNetwork() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (panelNetwork) panelNetwork->SetActive(true);
    if (panelRanking) panelRanking->SetActive(false);
}

void MessageNetwork::ButtonRanking() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (panelNetwork) panelNetwork->SetActive(false);
    if (panelRanking) panelRanking->SetActive(true);
    ShowLoading(contentFullB.get(), false);
    ShowLoading(loadingTextB.get(), true);
    // Ends what an earlier press started, such as a list fetch or picture downloads, before a new
    // post begins; the pending check is cancelled separately, as it is a timer and not a task.
    StopAllTasks();
    CancelInvoke("PostDataMultiplayer");
    StartTask(ScoreService::PostScore(statusPost));
    Invoke("PostDataMultiplayer", kCheckPostEvery);
}

void MessageNetwork::PostDataMultiplayer() {
    if (!statusPost) {
        Invoke("PostDataMultiplayer", kCheckPostEvery);
        return;
    }
    StartTask(ScoreService::FetchList(
        ScoreService::Url(Modules::linkGetDataMultiplayer), ScoreService::ListFields(),
        [this](std::optional<std::vector<ScoreLine>> lines) { BuildRanking(std::move(lines)); }));
}

// The rows as the leaderboard page builds its multiplayer board; their pictures come only while that
// page is shown.
void MessageNetwork::BuildRanking(std::optional<std::vector<ScoreLine>> lines) {
    // With no list the loading label stays up and the earlier board is not destroyed, though its
    // panel remains hidden.
    if (!lines || !listTempMultiPlayer) return;
    if (shownRanking) world().Destroy(shownRanking.get());
    engine::Object* list = world().Instantiate(*listTempMultiPlayer, contentFullB.get());
    // A board with a RectTransform is placed by x and y on its anchor; any other takes the full
    // local position, z included.
    if (auto* rect = list->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {pointListMultiPlayer.x, pointListMultiPlayer.y};
    else list->transform().SetLocalPosition(pointListMultiPlayer);
    // Recorded before the rows are filled, so that a board that fails below is still destroyed by
    // the next build.
    shownRanking = list;
    const bool filled = FillScoreRows(world(), *list, *lines, [this](engine::Object& row, const ScoreLine& line) {
        auto* avatar = row.GetComponentInChild<engine::UiImage>("Avatar");
        if (!avatar || !Modules::containAchievement || !Modules::containAchievement->ActiveInHierarchy()) return;
        StartTask(ScoreService::DownloadAvatar(line.avatar,
                                               [avatar = engine::Ref<engine::UiImage>(avatar)](engine::Sprite p) {
                                                   // The picture arrives after the row was built, and a
                                                   // newer board may have replaced that row meanwhile,
                                                   // so the reference is tested again.
                                                   if (avatar) avatar->sprite = std::move(p);
                                               }));
    });
    if (!filled) {
        engine::log::Error("multiplayer ranking template without Content/Item");
        return;
    }
    // The panel has been hidden since ButtonRanking, so the board appears only now, with its rows
    // in place.
    list->SetActive(true);
    ShowLoading(loadingTextB.get(), false);
    ShowLoading(contentFullB.get(), true);
}

}  // namespace trombel
