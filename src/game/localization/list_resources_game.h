#pragma once
// The start-up resource holder: copies its authored lists into the shared tables (the languages' flags
// and fonts, the sound clips and the pool of effect players), shows the waiting text and sets the frame
// rate, and hands the mission items, the challenge letters and the reward icons to the record.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_text.h"
#include "game/core/list_missions_class.h"
#include "game/core/sound_clips.h"

namespace trombel {

class ListResourcesGame : public engine::Component {
    ENGINE_COMPONENT(ListResourcesGame)
public:
    std::vector<std::string> listIconLang;
    std::vector<std::string> listFontLangA;
    std::vector<std::string> listFontLangB;
    std::vector<engine::Sprite> listIconItem;
    std::vector<engine::Sprite> listIconBonus;
    std::vector<ListMissionsClass> listMissions;
    std::vector<ListChallengeClass> listChallenge;
    std::vector<engine::Ref<engine::AudioSource>> audioSource;
#define TROMBEL_DECLARE_CLIP(name) engine::AudioClipRef name;
    TROMBEL_SOUND_CLIPS(TROMBEL_DECLARE_CLIP)
#undef TROMBEL_DECLARE_CLIP
    engine::Ref<engine::UiText> textWaitMoment;
    engine::Sprite iconHeadStart, iconScoreBooster, iconAvatarNull;
    // The holder that registered the shared tables; it survives scene loads.
    static inline engine::Ref<ListResourcesGame> Instance;

    template <class V>
    void Fields(V& v) {
        v("listIconLang", listIconLang);
        v("listFontLangA", listFontLangA);
        v("listFontLangB", listFontLangB);
        v("listIconItem", listIconItem);
        v("listIconBonus", listIconBonus);
        v("listMissions", listMissions);
        v("listChallenge", listChallenge);
        v("audioSource", audioSource);
#define TROMBEL_VISIT_CLIP(name) v(#name, name);
        TROMBEL_SOUND_CLIPS(TROMBEL_VISIT_CLIP)
#undef TROMBEL_VISIT_CLIP
        v("textWaitMoment", textWaitMoment);
        v("iconHeadStart", iconHeadStart);
        v("iconScoreBooster", iconScoreBooster);
        v("iconAvatarNull", iconAvatarNull);
    }

protected:
    void Awake() override;
};

}  // namespace trombel
