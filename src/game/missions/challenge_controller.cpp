/*
 * Adapts the shared offer box to the challenge. Slot tells the base which record statics,
 * functions, service table and captions to work with, and SetValueContent shows the word from a
 * record; the public challenge calls simply forward to the base.
 */
#include "game/missions/challenge_controller.h"

#include "game/core/modules.h"
#include "game/missions/mission_record.h"
#include "game/online/score_service.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(ChallengeController)

void ChallengeController::Methods(engine::MethodTable<ChallengeController>& m) {
    m("StartShowMessage", &ChallengeController::StartShowMessage);
    m("UpdateLanguage", &ChallengeController::UpdateLanguage);
    m("ButtonApplyCancelClick", &ChallengeController::ButtonApplyCancelClick);
    m("ButtonCloseClick", &ChallengeController::ButtonCloseClick);
    m("GetValueChallenge", &ChallengeController::GetValueChallenge);
    m("GetNewChallenge", &ChallengeController::GetNewChallenge);
    m("HandleFailLoad", &ChallengeController::HandleFailLoad);
}

// Built once and shared by every challenge box. It holds addresses, so the box sees the current
// values of the record's statics, and taking the address of a language member does not load the
// tables. The entries are matched by position, so their order must follow OfferSlot.
const OfferSlot& ChallengeController::Slot() const {
    static const OfferSlot slot{&Modules::dataChallengeUse,        &Modules::dataChallengeNew,
                                &Modules::dataChallengeOld,        &Modules::newChallenge,
                                &Modules::autoGetChallenge,        &Modules::SaveDataChallenge,
                                &Modules::ResetChallenge,          &Modules::linkGetChallenge,
                                ScoreService::kChallengeTable,     MissionRecord::kChallengeFields,
                                &MissionRecord::ChallengeOffer,    &AllLanguages::menuChallenge,
                                &AllLanguages::menuTitleChallenge, &AllLanguages::menuNoteChallenge,
                                &AllLanguages::menuNoChallenge};
    return slot;
}

// Splits the record without validating it, so a record too short to hold the word shows an empty
// text instead of reading past the fields.
void ChallengeController::SetValueContent(const std::string& record) {
    const auto f = MissionRecord::Split(record);
    if (textValueText) textValueText->text = f.size() > MissionRecord::kWordField ? f[MissionRecord::kWordField] : "";
}

}  // namespace trombel
