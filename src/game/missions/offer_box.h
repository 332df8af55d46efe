#pragma once
// The home page's box for one server-handed task, a mission or a word challenge: it asks the score service
// for the current offer, shows it, and takes it into use or drops it with its one button. Both boxes work
// alike; OfferSlot names the fields of the record each one drives, and the derived controllers fill their
// own content. The controller sits on an object that stays active, so its request lives on while the box
// (messageBox) is closed.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/reflect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/localization/all_languages.h"

namespace trombel {

struct OfferSlot {
    std::string* use;      // the record in use, saved
    std::string* offered;  // the record last offered
    std::string* old;      // the record last completed, saved
    bool* fresh;           // a completed record may be offered again (a new day)
    bool* autoGet;         // take the next offer without asking
    void (*save)();        // saves *use
    void (*reset)();       // reads *use into the run's counters
    const std::string* link;
    const char* table;
    size_t fieldCount;
    bool (*runnable)(std::string_view record);
    const AllLanguages::Texts *title, *info, *note, *noContent;
};

class OfferBox : public engine::Component {
public:
    engine::Ref<engine::Object> messageBox, parentContent;
    engine::Ref<engine::UiImage> imageButApplyCancel;
    engine::Ref<engine::UiText> textApplyCancel, textTitle, textInfo, textNote, textNoContent;
    engine::Color colorApply = {0.2f, 0.75f, 0.3f, 1}, colorCancel = {0.9f, 0.3f, 0.25f, 1};
    float requestTime = 0.1f, maxTime = 10;

    template <class V>
    void Fields(V& v) {
        v("messageBox", messageBox);
        v("parentContent", parentContent);
        v("imageButApplyCancel", imageButApplyCancel);
        v("textApplyCancel", textApplyCancel);
        v("colorApply", colorApply);
        v("colorCancel", colorCancel);
        v("requestTime", requestTime);
        v("maxTime", maxTime);
        v("textTitle", textTitle);
        v("textInfo", textInfo);
        v("textNote", textNote);
        v("textNoContent", textNoContent);
    }

    // Prepares the box: the record in use when there is one, else a request for the current offer.
    void StartShowMessage(bool updateLanguages);
    void UpdateLanguage();
    // Drops the record in use (not counted as completed), takes the offer on show, or closes the box.
    void ButtonApplyCancelClick();
    void ButtonCloseClick();
    // The empty state: the no-content text and the apply button, which then only closes the box.
    void HandleFailLoad();
    bool ShowsCancel() const { return showsCancel; }

protected:
    virtual const OfferSlot& Slot() const = 0;
    virtual void SetValueContent(const std::string& record) = 0;
    // The offer request and its handling.
    void GetValue();
    // Takes the offer on show into use.
    void GetNew();

private:
    void HandleOffer(std::optional<std::string> offer);
    void ShowContent(const std::string& record);
    void ShowButton(bool cancel);

    bool showsCancel = false;
};

}  // namespace trombel
