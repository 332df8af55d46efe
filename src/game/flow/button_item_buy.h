#pragma once
// A boost button of the play screen: spends an owned head start or score booster during the run. The
// buttons stack in their column from its floor and drop into a place another one left.
#include <string>

#include "engine/core/reflect.h"

namespace trombel {

class ButtonItemBuy : public engine::Component {
    ENGINE_COMPONENT(ButtonItemBuy)
public:
    // "headStart" or "scoreBooster".
    std::string codeItem;

    template <class V>
    void Fields(V& v) {
        v("codeItem", codeItem);
    }
    static void Methods(engine::MethodTable<ButtonItemBuy>& m);

    void ClickButton();
    // Called by the closing animation: this button gives up its place and the others settle into it.
    void AddForeDown();
    // Hides the guide once the tutorial's last lesson is done.
    void RemoveGuide();
    // Gone from the column (closing or closed).
    bool Leaving() const { return leaving; }

protected:
    void Update() override;

private:
    void UseHeadStart();
    void UseScoreBooster();
    void CompleteGuide();
    void ShowCount(int count);
    void Close();
    float RestHeight() const;

    bool leaving = false;
    bool resting = false;
};

}  // namespace trombel
