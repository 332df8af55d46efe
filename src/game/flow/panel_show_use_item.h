#pragma once
// The timer panel of one running power-up. Its bar empties as the power-up runs out, counted in physics
// steps; when it closes, the power-up ends, and the panels above it in its column move down a place.
// Slots: even ones form the left column, odd ones the right, two slots to a row.
#include "engine/core/reflect.h"
#include "engine/ui/ui_image.h"
#include "game/core/enums.h"

namespace trombel {

class PanelShowUseItem : public engine::Component {
    ENGINE_COMPONENT(PanelShowUseItem)
public:
    static constexpr float kLeftColumnX = -490, kRightColumnX = 250, kRowHeight = 60;
    // Where a slot's panel sits in the panels' container.
    static engine::Vec2 SlotPosition(int slot);

    int numberSlot = 0;
    TypeItems codeItemNow = TypeItems::coin;
    // Duration range in seconds.
    engine::Vec2 timeUseItem;

    template <class V>
    void Fields(V& v) {
        v("numberSlot", numberSlot);
        v("codeItemNow", codeItemNow);
        v("timeUseItem", timeUseItem);
        // Run-time state, listed so that tests and the automation mode can read it.
        v("totalTime", totalTime);
        v("runTimeCool", runTimeCool);
        v("handleContent", handleContent);
    }
    static void Methods(engine::MethodTable<PanelShowUseItem>& m);

    // Restarts the timer with a new draw from the range.
    void ResetTime(engine::Vec2 newTime);
    // Ends the power-up early: the panel closes at the next physics step, running the power-up's end
    // operation only when handleContentInput is set.
    void RemovePanel(bool handleContentInput);
    void SetClosePanel();
    void DestroyPanel();

protected:
    // Times the panel unless its creator did already.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool CountsNow() const;
    void EndPowerUp();
    void MoveUpperPanelsDown();

    int totalTime = 0;
    int runTimeCool = 0;
    engine::Ref<engine::UiImage> imgProgressBar;
    bool handleContent = true;
    bool closing = false;
    bool timed = false;
};

}  // namespace trombel
