/*
 * Publishes one holder's authored data to the rest of the game through the statics of AllLanguages
 * and Modules. The first holder to wake claims Instance and outlives scene loads; a later copy
 * destroys its own object and returns before it can overwrite anything.
 */
#include "game/localization/list_resources_game.h"

#include "engine/app/application.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/localization/all_languages.h"

namespace trombel {
namespace {
constexpr int kFrameRate = 60;
}  // namespace

ENGINE_REGISTER_COMPONENT(ListResourcesGame)

void ListResourcesGame::Awake() {
    // A reloaded scene brings its own copy; the surviving holder keeps the one pool of effect players.
    if (Instance && Instance.get() != this) {
        world().Destroy(&object());
        return;
    }
    Instance = this;
    object().survive = true;
    AllLanguages::listIconLang = listIconLang;
    AllLanguages::listFontLangA = listFontLangA;
    AllLanguages::listFontLangB = listFontLangB;
    Modules::listIconItem = listIconItem;
    Modules::listIconBonus = listIconBonus;
    Modules::listMissions = listMissions;
    Modules::listChallenge = listChallenge;

    Modules::audioSource = audioSource;
#define TROMBEL_COPY_CLIP(name) Modules::name = name;
    TROMBEL_SOUND_CLIPS(TROMBEL_COPY_CLIP)
#undef TROMBEL_COPY_CLIP
    Modules::iconHeadStart = iconHeadStart;
    Modules::iconScoreBooster = iconScoreBooster;
    Modules::iconAvatarNull = iconAvatarNull;

    int language = Modules::indexLanguage;
    if (textWaitMoment) {
        // This read fills the language tables if nothing has read them yet, so the record's
        // defaults must already exist here.
        textWaitMoment->text = AllLanguages::menuWaitMoment[language];
        // A language past the end of the font list still gets its text but keeps the authored
        // font: with 3 fonts, index 6 skips the assignment.
        if (language < static_cast<int>(listFontLangB.size())) textWaitMoment->font = listFontLangB[language];
    }
    engine::Application::targetFrameRate = kFrameRate;
}

}  // namespace trombel
