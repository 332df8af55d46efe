/*
 * Animates a loading label: CallStart fetches the text in the current language and resets the
 * dots, then UpdateText redraws the label and reschedules itself.
 */
#include "game/flow/text_loading.h"

#include "game/core/modules.h"
#include "game/localization/all_languages.h"
#include "game/localization/localized_caption.h"

namespace trombel {
namespace {
constexpr int kMaxDots = 3;
constexpr float kFirstUpdate = 0.25f, kUpdateEvery = 1;
}  // namespace

ENGINE_REGISTER_COMPONENT(TextLoading)

void TextLoading::Methods(engine::MethodTable<TextLoading>& m) {
    m("CallStart", &TextLoading::CallStart);
    m("UpdateText", &TextLoading::UpdateText);
}

void TextLoading::CallStart() {
    originText = AllLanguages::topLoading[static_cast<size_t>(Modules::indexLanguage)];
    UseLanguageFont(textLoading.get());
    // Without this, a second CallStart would leave two UpdateText chains running and the dots
    // would advance twice as often.
    CancelInvoke("UpdateText");
    numDots = 0;
    if (textLoading) textLoading->text = originText;
    Invoke("UpdateText", kFirstUpdate);
}

void TextLoading::UpdateText() {
    // The count cycles 0, 1, 2, 3, 0.
    numDots = numDots < kMaxDots ? numDots + 1 : 0;
    if (textLoading) textLoading->text = originText + std::string(static_cast<size_t>(numDots), '.');
    Invoke("UpdateText", kUpdateEvery);
}

}  // namespace trombel
