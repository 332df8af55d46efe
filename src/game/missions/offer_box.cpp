/*
 * Moves an offer through the box's three states: empty, an offer on show, and a record in use. A
 * fetched offer goes into the offered string, and taking it copies it to the one in use, saves it
 * and loads the counters. All of this works through the pointers of Slot(), so the same steps
 * serve any derived box. The single button follows the state: cancel for a record in use,
 * otherwise apply or close.
 */
#include "game/missions/offer_box.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/localization/localized_caption.h"
#include "game/online/score_service.h"

namespace trombel {
namespace {
void Show(engine::Object* o, bool show) {
    if (o) o->SetActive(show);
}
}  // namespace

void OfferBox::StartShowMessage(bool updateLanguages) {
    if (updateLanguages) UpdateLanguage();
    // The empty state comes first, so the box has something valid to show while a request runs.
    HandleFailLoad();
    const OfferSlot& slot = Slot();
    if (slot.use->empty()) return GetValue();
    *slot.autoGet = false;
    ShowContent(*slot.use);
    ShowButton(true);
    // Reading the record in again also restarts its progress; for missions the collected count
    // goes back to 0.
    slot.reset();
}

void OfferBox::UpdateLanguage() {
    const OfferSlot& slot = Slot();
    ShowCaption(textTitle.get(), *slot.title);
    ShowCaption(textInfo.get(), *slot.info, LanguageFont::B);
    ShowCaption(textNote.get(), *slot.note, LanguageFont::B);
    ShowCaption(textNoContent.get(), *slot.noContent);
    ShowCaption(textApplyCancel.get(), showsCancel ? AllLanguages::menuCancel : AllLanguages::menuApply);
}

void OfferBox::HandleFailLoad() {
    ShowButton(false);
    Show(parentContent.get(), false);
    if (textNoContent) Show(&textNoContent->object(), true);
}

void OfferBox::GetValue() {
    const OfferSlot& slot = Slot();
    // One request at a time: a newer one makes an older answer moot.
    StopAllTasks();
    StartTask(ScoreService::FetchOffer(ScoreService::Url(*slot.link), slot.table, slot.fieldCount, requestTime, maxTime,
                                       [this](std::optional<std::string> offer) { HandleOffer(offer); }));
}

void OfferBox::HandleOffer(std::optional<std::string> offer) {
    const OfferSlot& slot = Slot();
    // Something came into use while the request ran; the box shows that now.
    if (!slot.use->empty()) return;
    if (!offer || !slot.runnable(*offer)) return HandleFailLoad();
    // A completed record is not offered again before a day change.
    if (!*slot.fresh && *offer == *slot.old) return HandleFailLoad();
    *slot.offered = *offer;
    ShowContent(*offer);
    ShowButton(false);
    // GetNew() reads the offered string, so the offer must already be stored there; it also turns
    // the button to cancel.
    if (*slot.autoGet) GetNew();
}

void OfferBox::GetNew() {
    const OfferSlot& slot = Slot();
    if (slot.offered->empty()) return;
    ShowButton(true);
    *slot.use = *slot.offered;
    slot.save();
    // The reset reads the record in use, so it must follow the copy above.
    slot.reset();
    *slot.autoGet = false;
}

void OfferBox::ButtonApplyCancelClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    const OfferSlot& slot = Slot();
    if (showsCancel) {
        // The record must be cleared before the new request, since HandleOffer() drops any answer
        // that finds one in use.
        slot.use->clear();
        slot.save();
        // Until the next offer comes the box is empty, so the button cannot take a stale one.
        HandleFailLoad();
        return GetValue();
    }
    // Visible content is the sign that an offer is on show; in the empty state it is hidden and
    // the button just closes the box.
    if (parentContent && parentContent->ActiveSelf()) return GetNew();
    ButtonCloseClick();
}

void OfferBox::ButtonCloseClick() {
    Slot().save();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (auto* animator = messageBox ? messageBox->GetComponent<engine::Animator>() : nullptr)
        animator->SetTrigger("TriClose");
}

void OfferBox::ShowContent(const std::string& record) {
    if (textNoContent) Show(&textNoContent->object(), false);
    Show(parentContent.get(), true);
    SetValueContent(record);
}

void OfferBox::ShowButton(bool cancel) {
    // The flag decides what the next click does and which caption UpdateLanguage() picks, so it
    // changes together with the caption and colour.
    showsCancel = cancel;
    ShowCaption(textApplyCancel.get(), cancel ? AllLanguages::menuCancel : AllLanguages::menuApply);
    if (imageButApplyCancel) imageButApplyCancel->color = cancel ? colorCancel : colorApply;
}

}  // namespace trombel
