#pragma once
// Every text the game pages show, in eleven languages. A page reads member[Modules::indexLanguage].
// The texts come from assets/lang/<short code>.json (en.json ... vn.json), read the first time any
// member is read; numbers from the game record are put into them then, so the record's defaults must
// exist by that time. A missing file or text is logged and shows the English one instead.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "game/localization/language_list.h"

// The one list of the table's text members, in their order. TEXT(name) is a text per language;
// NESTED(name, count) is count items, each a text per language. Laid out by hand, a few to a line.
// clang-format off
#define TROMBEL_LANGUAGE_MEMBERS(TEXT, NESTED) \
    TEXT(menuWaitMoment) TEXT(menuTapToPlay) TEXT(menuGetFree) TEXT(menuOn) TEXT(menuOff) TEXT(menuLow) \
    TEXT(menuTipKeys) TEXT(menuTipHoverboards) \
    TEXT(menuMedium) TEXT(menuHigh) TEXT(menuFriend) TEXT(menuCountry) TEXT(menuApply) TEXT(menuCancel) \
    TEXT(menuUpVideo) TEXT(mainMenu) TEXT(menuMissions) TEXT(menuChallenge) TEXT(menuTitleMissions) \
    TEXT(menuTitleChallenge) TEXT(menuNoMissions) TEXT(menuNoChallenge) TEXT(menuNoteMissions) \
    TEXT(menuNoteChallenge) TEXT(menuTopRun) TEXT(menuHero) TEXT(menuShop) TEXT(menuOnline) TEXT(menuPlay) \
    TEXT(menuPlayAgain) \
    TEXT(menuGetHoverboard) TEXT(menuGetKeys) TEXT(menuShare) TEXT(menuButtonShare) TEXT(menuNoteShare) \
    TEXT(menuInvite) TEXT(menuButtonInvite) TEXT(menuNoteInvite) TEXT(menuFindOpponents) TEXT(menuRate) \
    TEXT(menuButtonRate) TEXT(menuNoteRate) TEXT(menuNoteHoverboard) TEXT(menuNoteKeys) TEXT(menuPleaseWait) \
    TEXT(menuClickView) TEXT(menuSetting) TEXT(menuLanguage) TEXT(menuBGMusic) TEXT(menuActionSound) \
    TEXT(menuLevelEffect) TEXT(menuSkyEffect) TEXT(menuSensitivity) TEXT(menuSpeedJump) TEXT(menuCompititor) \
    TEXT(menuCurvedWorld) TEXT(menuKeys) TEXT(menuPrivacyPolicy) TEXT(menuPrivacyText) TEXT(menuQuitGame) \
    TEXT(menuQuitAsk) TEXT(menuInforDetail) TEXT(menuInforStart) \
    TEXT(menuInforEnd) TEXT(menuMessageInvite) TEXT(menuTitleInvite) TEXT(playBonus) TEXT(playRoad) \
    TEXT(playWinTop) TEXT(playLoseTop) TEXT(playWinDown) TEXT(playLoseDown) TEXT(playYouWin) TEXT(playYouLose) \
    TEXT(playCoins) TEXT(playWinXTimes) TEXT(playBonusTitle) TEXT(playBonusButton) TEXT(playBonusContent) \
    TEXT(playHighScore) TEXT(playSwipeLeft) TEXT(playSwipeRight) TEXT(playSwipeUp) TEXT(playSwipeDown) \
    TEXT(playUseHoverboard) TEXT(playUseHoverbike) TEXT(playBeginMove) TEXT(playSaveMe) TEXT(playSetting) \
    TEXT(playGoHome) TEXT(playStartIn) TEXT(playRaceStartsIn) TEXT(playKeyNeed) TEXT(playNotEnoughKeys) \
    TEXT(heroCharacters) TEXT(heroHoverboard) \
    TEXT(heroNotEnough) TEXT(heroSelected) TEXT(heroUnlocked) NESTED(heroInfoHero, 7) \
    NESTED(heroInfoHoverboard, 10) TEXT(topScore) TEXT(topNoName) TEXT(topDoubleCoin) TEXT(topLoading) \
    TEXT(topTopFriend) TEXT(topTopCountry) TEXT(topTopWorld) TEXT(topTopMultiplayer) TEXT(topLoginFacebook) \
    TEXT(topNoteGetStart) TEXT(topNoteGetEnd) TEXT(shopButtonBuy) TEXT(shopBuyItem) TEXT(shopUpgrades) \
    TEXT(shopBuyCoin) TEXT(shopBuyKey) TEXT(shopSingleUse) TEXT(shopTotal) TEXT(shopUseRight) \
    TEXT(shopNotEnough) TEXT(shopMaxLevel) TEXT(shopMaxNumber) NESTED(shopPackage, 3) TEXT(shopStartPurchase) \
    TEXT(shopEndCoinPurchase) TEXT(shopEndKeysPurchase) TEXT(shopHoverboard) TEXT(shopChestBox) \
    TEXT(shopHeadStart) TEXT(shopScoreBooster) TEXT(shopJetpack) TEXT(shopSneaker) TEXT(shopCoinMagnet) \
    TEXT(shop2xMultiplier) TEXT(shopHoverbike) TEXT(shopDetailUpgrades) TEXT(shopDetailHoverboard) \
    TEXT(shopDetailChestbox) TEXT(shopDetailHeadstart) TEXT(shopDetailScoreBooster) TEXT(otherNewHighScore) \
    TEXT(otherTapContinue) TEXT(otherTapOpen) NESTED(otherNameItemBonus, 5) NESTED(otherInfoItemBonus, 5) \
    TEXT(notifiTitle) TEXT(notifiContent) NESTED(menuNoSave, 5) TEXT(menuProfileInUse) \
    TEXT(raceTitle) TEXT(raceFinding) TEXT(raceRooms) TEXT(raceQuick) TEXT(raceCreate) TEXT(raceNamePlay) \
    TEXT(raceNameRoom) TEXT(raceNoRooms) TEXT(raceWaiting) TEXT(raceTaken) TEXT(raceNoRoom) TEXT(raceBadName) \
    TEXT(raceLost) TEXT(raceOffline) TEXT(raceYouLead) TEXT(raceEnemyLeads) TEXT(raceJoin)
// clang-format on

namespace trombel {

struct AllLanguages {
    static constexpr int languageCount = 11;

    static inline const std::vector<std::string> listLanguage = {"English", "Русский",   "Français",  "Deutsch",
                                                                 "Español", "Português", "العربية",   "日本語",
                                                                 "한국어",  "中文",      "Tiếng Việt"};
    // Also the saved language setting, and (lower-case) the name of each language's text file.
    static inline const std::vector<std::string> listLangShort = {"EN", "RU", "FR", "DE", "ES", "PT",
                                                                  "SA", "JP", "KR", "CN", "VN"};
    static inline const std::string gameName = "Trombel - Multiplayer Runner";
    // Only languages marked here are offered in the language list and at start-up.
    static inline std::vector<bool> listSupport = std::vector<bool>(languageCount, true);
    // Filled at start-up by the loading scene's resource holder: a flag sprite (asset path) per language,
    // and two font families per language, A for body texts and B for large titles and buttons.
    static inline std::vector<std::string> listIconLang;
    static inline std::vector<std::string> listFontLangA;
    static inline std::vector<std::string> listFontLangB;

    using Texts = LanguageList<std::string>;
    using NestedTexts = LanguageList<std::vector<std::string>>;
#define TROMBEL_DECLARE_TEXT(name) static inline Texts name;
#define TROMBEL_DECLARE_NESTED(name, count) static inline NestedTexts name;
    TROMBEL_LANGUAGE_MEMBERS(TROMBEL_DECLARE_TEXT, TROMBEL_DECLARE_NESTED)
#undef TROMBEL_DECLARE_TEXT
#undef TROMBEL_DECLARE_NESTED

    // Reads a language's text file; nothing when it does not exist.
    using FileReader = std::function<std::optional<std::string>(std::string_view path)>;

    // Reads the texts again (from the assets, or from what read returns) and composes them anew.
    static void Reload(const FileReader& read = &engine::Assets::ReadText);
    // Reads the texts unless they have been read already.
    static void EnsureLoaded();
    // "lang/en.json" for index 0.
    static std::string FilePath(int indexLanguage);

    // A member by name, for the automation mode and for text bindings authored in data files: a text
    // member ("menuTapToPlay") or one item of a nested member ("heroInfoHero.2"). Nothing when unknown.
    static const std::vector<std::string>* Find(std::string_view member);
    // A nested member by name ("shopPackage"); nothing when unknown or not nested.
    static const std::vector<std::vector<std::string>>* FindNested(std::string_view member);

    // Every text member and nested member by name, in order.
    template <class V>
    static void Fields(V& v) {
        EnsureLoaded();
#define TROMBEL_VISIT_MEMBER(name, ...) v(#name, name.items_);
        TROMBEL_LANGUAGE_MEMBERS(TROMBEL_VISIT_MEMBER, TROMBEL_VISIT_MEMBER)
#undef TROMBEL_VISIT_MEMBER
    }
};

}  // namespace trombel
