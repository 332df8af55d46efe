#pragma once
// The find-opponent box of the home page's online button: the player's picture against the opponent's,
// a loading icon while it looks for a race (it joins any waiting room, or waits in one of its own), then
// the 3-2-1 count once an opponent joined, at whose end the race's run starts.
#include "engine/core/reflect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class MessageFindOpponent : public engine::Component {
    ENGINE_COMPONENT(MessageFindOpponent)
public:
    engine::Ref<engine::UiImage> myAvatar, enemyAvatar;
    engine::Ref<engine::Object> iconLoading;
    engine::Ref<engine::UiText> numLoading;
    engine::Ref<engine::UiText> textTitle, textMyName, textEnemyName, textStatus, textRooms, textClose;
    // Hidden during the count: a race about to start is not left from here.
    engine::Ref<engine::Object> buttonClose, buttonRooms;
    // The network dialog the rooms button opens.
    engine::Ref<engine::Object> networkBox;

    template <class V>
    void Fields(V& v) {
        v("myAvatar", myAvatar);
        v("enemyAvatar", enemyAvatar);
        v("iconLoading", iconLoading);
        v("numLoading", numLoading);
        v("textTitle", textTitle);
        v("textMyName", textMyName);
        v("textEnemyName", textEnemyName);
        v("textStatus", textStatus);
        v("textRooms", textRooms);
        v("textClose", textClose);
        v("buttonClose", buttonClose);
        v("buttonRooms", buttonRooms);
        v("networkBox", networkBox);
    }
    static void Methods(engine::MethodTable<MessageFindOpponent>& m);

    void CallStart();
    void ButtonCloseBox();
    void ButtonRooms();
    void RunCountTime();
    void UpdateAvatarEnemy();
    // An opponent joined: the box shows them and counts down (opened if a room of the network dialog
    // was joined).
    void ShowOpponent(const std::string& name);
    void ShowStatus(const std::string& text);

    int CountTime() const { return countTime; }
    bool IsClose() const { return isClose; }

    // Left by a networking layer that cached its best region; the game never writes it.
    static constexpr const char* kBestRegionKey = "NetworkBestRegion";

private:
    void ShowTexts();

    int countTime = 3;
    bool randomRoom = false, isClose = false;
};

}  // namespace trombel
