/*
 * Gives the shared offer box its mission side. The base class decides when a record is requested,
 * shown, taken or dropped; it asks Slot() which Modules fields and functions to work on, and hands
 * the record it picked to SetValueContent(), which paints the wanted item and the reward. The
 * record's text stays the single source for what is painted, so nothing is cached here.
 */
#include "game/missions/missions_controller.h"

#include "engine/core/log.h"
#include "game/core/modules.h"
#include "game/missions/mission_record.h"
#include "game/online/score_service.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(MissionsController)

void MissionsController::Methods(engine::MethodTable<MissionsController>& m) {
    m("StartShowMessage", &MissionsController::StartShowMessage);
    m("UpdateLanguage", &MissionsController::UpdateLanguage);
    m("ButtonApplyCancelClick", &MissionsController::ButtonApplyCancelClick);
    m("ButtonCloseClick", &MissionsController::ButtonCloseClick);
    m("GetValueMissions", &MissionsController::GetValueMissions);
    m("GetNewMissions", &MissionsController::GetNewMissions);
    m("HandleFailLoad", &MissionsController::HandleFailLoad);
}

const OfferSlot& MissionsController::Slot() const {
    // Built on the first call and shared afterwards. It holds addresses, so later changes in
    // Modules are seen through it. The initialisers follow the order of OfferSlot; swapping two
    // strings of the same type would still compile.
    static const OfferSlot slot{&Modules::dataMissionsUse,        &Modules::dataMissionsNew,
                                &Modules::dataMissionsOld,        &Modules::newMissions,
                                &Modules::autoGetMissions,        &Modules::SaveDataMissions,
                                &Modules::ResetMissions,          &Modules::linkGetMissions,
                                ScoreService::kMissionTable,      MissionRecord::kMissionFields,
                                &MissionRecord::MissionOffer,     &AllLanguages::menuMissions,
                                &AllLanguages::menuTitleMissions, &AllLanguages::menuNoteMissions,
                                &AllLanguages::menuNoMissions};
    return slot;
}

void MissionsController::SetValueContent(const std::string& record) {
    auto f = MissionRecord::Split(record);
    // Only ever lengthens the list, so the indexing below stays in range for a short record.
    f.resize(std::max(f.size(), MissionRecord::kMissionFields));
    // A negative number turns into a huge size_t and fails the bounds checks below, which leaves
    // the icon as it was.
    const auto item = static_cast<size_t>(Modules::IntParseFast(f[MissionRecord::kItemField]));
    const auto reward = static_cast<size_t>(Modules::IntParseFast(f[MissionRecord::kMissionRewardField]));
    if (iconRequire && item < Modules::listMissions.size()) iconRequire->sprite = Modules::listMissions[item].icon;
    if (numRequire) numRequire->text = "x" + f[MissionRecord::kCountField];
    if (iconResult && reward < Modules::listIconBonus.size()) iconResult->sprite = Modules::listIconBonus[reward];
    if (numResult) numResult->text = "x" + f[MissionRecord::kAmountField];
}

}  // namespace trombel
