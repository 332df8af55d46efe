#pragma once
// The network dialog of online races: the player's online name and a room name (both saved), the rooms
// waiting on the service as rows to join, creating a room or joining any, and the multiplayer ranking.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_text.h"
#include "game/online/score_service.h"

namespace trombel {

class MessageNetwork : public engine::Component {
    ENGINE_COMPONENT(MessageNetwork)
    using ObjectRef = engine::Ref<engine::Object>;
    using TextRef = engine::Ref<engine::UiText>;

public:
    engine::Ref<engine::InputField> inputNamePlay, inputNameRoom;
    ObjectRef contentFullA, loadingTextA, contentListRoom;
    ObjectRef panelNetwork, panelRanking, contentFullB, loadingTextB, listTempMultiPlayer;
    engine::Vec3 pointListMultiPlayer;
    ObjectRef quickMessageBox;
    TextRef textQuickMessage, textTitle, textNetwork, textRanking, textCreate, textJoinRandom, textNoRooms;
    TextRef textPlaceholderPlay, textPlaceholderRoom, textLoadingA, textLoadingB;
    engine::Color colorWarning{1, 0, 0, 1};

    template <class V>
    void Fields(V& v) {
        v("inputNamePlay", inputNamePlay);
        v("inputNameRoom", inputNameRoom);
        v("contentFullA", contentFullA);
        v("loadingTextA", loadingTextA);
        v("contentListRoom", contentListRoom);
        v("panelNetwork", panelNetwork);
        v("panelRanking", panelRanking);
        v("contentFullB", contentFullB);
        v("loadingTextB", loadingTextB);
        v("listTempMultiPlayer", listTempMultiPlayer);
        v("pointListMultiPlayer", pointListMultiPlayer);
        v("quickMessageBox", quickMessageBox);
        v("textQuickMessage", textQuickMessage);
        v("textTitle", textTitle);
        v("textNetwork", textNetwork);
        v("textRanking", textRanking);
        v("textCreate", textCreate);
        v("textJoinRandom", textJoinRandom);
        v("textNoRooms", textNoRooms);
        v("textPlaceholderPlay", textPlaceholderPlay);
        v("textPlaceholderRoom", textPlaceholderRoom);
        v("textLoadingA", textLoadingA);
        v("textLoadingB", textLoadingB);
        v("colorWarning", colorWarning);
    }
    static void Methods(engine::MethodTable<MessageNetwork>& m);

    void CallStart();
    // Every second: the service's waiting rooms as rows to join.
    void UpdateRooms();
    void ButtonCreateRoom();
    void ButtonJoinRandom();
    void ButtonJoinSelect(const std::string& nameRoom);
    void ButtonCloseBox();
    void ButtonNetwork();
    void ButtonRanking();
    void ShowQuickMessage(const std::string& text, float timeHide);
    void HideQuickMessage();
    // The trimmed name field becomes the online name (saved); an empty one paints the placeholder red
    // for a second and fails.
    bool CheckAndSavePlay();
    bool CheckAndSaveRoom();
    // Builds the ranking once the post was accepted; until then it checks again every second.
    void PostDataMultiplayer();
    void ResetPlaceholderPlay();
    void ResetPlaceholderRoom();

    bool StatusPost() const { return statusPost; }

protected:
    void Update() override;

private:
    bool CheckAndSave(engine::InputField* field, std::string& value, void (*save)(), const char* reset);
    void BuildRanking(std::optional<std::vector<ScoreLine>> lines);
    void ShowLoading(engine::Object* label, bool show);

    engine::Color colorPlay{0.5f, 0.5f, 0.5f, 1}, colorRoom{0.5f, 0.5f, 0.5f, 1};
    bool firstRooms = true, statusPost = false;
    ObjectRef shownRanking;
};

}  // namespace trombel
