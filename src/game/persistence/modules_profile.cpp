// The saved profile of Modules: the load at start-up and one saving operation per stored value.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/store/key_value_store.h"
#include "game/core/modules.h"
#include "game/localization/all_languages.h"
#include "game/online/get_country_player.h"
#include "game/persistence/profile_codec.h"
#include "game/persistence/save_load_data.h"
#include "game/settings/run_keys.h"

namespace trombel {
namespace {

constexpr int kDeviceKeyLength = 5;
constexpr int kInviteCoinsPerDay = 5000;
constexpr int kOnlineNameNumbers = 1000;
// Day, month and year, used when no day is stored; it differs from today's date on a normal clock,
// so a new profile starts with a new day.
constexpr const char* kFirstDay = "1;1;2000";
// Key endings for a saved moment. Their order must match the value arrays in SaveNewDateTime and
// LoadOldDateTime, which pair with them by position.
const char* const kDateTimeParts[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};

std::string Load(const std::string& key) { return SaveLoadData::LoadData(key, true); }
// An empty stored value counts as missing and gives the fallback.
std::string LoadOr(const std::string& key, const std::string& fallback) {
    std::string value = Load(key);
    return value.empty() ? fallback : value;
}
// The fallback is text because it goes through the same parsing as a stored value.
int LoadInt(const std::string& key, const std::string& fallback) { return Modules::IntParseFast(LoadOr(key, fallback)); }
float LoadThousandths(const std::string& key) { return profile::DecodeThousandths(LoadOr(key, "0")); }
void Save(const std::string& key, const std::string& value) { SaveLoadData::SaveData(key, value, true); }

// The result is never empty: a missing value, or one that decodes to no items, gives "001", the
// same code that LoadDataSave falls back to for the hero and skis in use.
std::vector<std::string> LoadList(const std::string& key) {
    std::vector<std::string> items = profile::DecodeList(LoadOr(key, "001"));
    return items.empty() ? std::vector<std::string>{"001"} : items;
}

// The language index of a short code, when that language is offered; -1 otherwise.
int SupportedLanguage(const std::string& shortCode) {
    // A code past the end of listSupport counts as not offered, so the two lists may differ in
    // length without a read out of range.
    const auto& codes = AllLanguages::listLangShort;
    auto it = std::find(codes.begin(), codes.end(), shortCode);
    if (it == codes.end()) return -1;
    auto index = static_cast<size_t>(it - codes.begin());
    return index < AllLanguages::listSupport.size() && AllLanguages::listSupport[index] ? static_cast<int>(index)
                                                                                        : -1;
}

// Takes the device's language while the profile still asks for it; true when it was adopted.
bool LoadLanguage() {
    // With nothing stored the flag is 1, so a new profile tries the device's language first.
    Modules::autoCheckLang = LoadInt("SaveCheckLanguage", "1");
    if (Modules::autoCheckLang == 1) {
        std::string code = GetCountryPlayer::ToCountryCode(engine::Device::Current().SystemLanguage());
        if (int index = SupportedLanguage(code); index >= 0) {
            Modules::indexLanguage = index;
            // Clearing and saving the flag makes later starts use the stored language. The
            // language itself is not saved here; the true result tells LoadDataSave to do that
            // once the other settings are loaded.
            Modules::autoCheckLang = 0;
            Modules::SaveCheckLanguage();
            return true;
        }
    }
    const auto& codes = AllLanguages::listLangShort;
    std::string stored = LoadOr("SaveSetLanguage", "EN");
    auto it = std::find(codes.begin(), codes.end(), stored);
    // An unknown stored code falls back to index 0. If the language found is not offered,
    // indexLanguage keeps the value it had.
    size_t index = it == codes.end() ? 0 : static_cast<size_t>(it - codes.begin());
    if (index < AllLanguages::listSupport.size() && AllLanguages::listSupport[index])
        Modules::indexLanguage = static_cast<int>(index);
    return false;
}

// Must run after coinMaxInvite is loaded, because on a new day it replaces that value with the
// full daily amount.
void LoadDayChange() {
    std::vector<int> day = profile::DecodeInts(LoadOr("SaveOldDay", kFirstDay), 3, {1, 1, 2000});
    engine::LocalDateTime today = engine::Device::Current().Now();
    // Only equality is tested, so a clock set back to an earlier day also counts as a new day.
    bool sameDay = day[0] == today.day && day[1] == today.month && day[2] == today.year;
    Modules::newMissions = Modules::newChallenge = !sameDay;
    if (sameDay) return;
    // Groups the new date with the refilled invite coins. Saved apart, a crash between them could
    // leave today's date with yesterday's remainder, and the refill would be missed for that day.
    auto together = SaveLoadData::SaveTogether();
    Save("SaveOldDay", profile::EncodeDate(today));
    Modules::coinMaxInvite = kInviteCoinsPerDay;
    Modules::SaveCheckInviteFB();
}

// The online names are made up when none is stored, and kept in memory only.
std::string LoadOnlineName(const std::string& key, const std::string& prefix) {
    // A made-up name differs from start to start until SaveNetworkNamePlay or SaveNetworkNameRoom
    // stores one.
    std::string name = Load(key);
    if (!name.empty()) return name;
    return prefix + std::to_string(engine::Random::Global().Range(0, kOnlineNameNumbers));
}

}  // namespace

// Fills the static fields of Modules from the store. The order matters: the identifier comes
// before every load, the language before the default player name, the settings before they are
// saved again, and the version check before the track is read.
void Modules::LoadDataSave() {
    std::string identifier = engine::Device::Current().UniqueIdentifier();
    // Without it the protected values cannot be checked, and whatever this run wrote would never read back.
    if (identifier.empty()) engine::KeyValueStore::Default().StopSaving(engine::StoreCondition::noIdentifier);
    // Set before the first load because the protected values are checked with the identifier. An
    // identifier shorter than five characters is taken whole.
    SaveLoadData::khoaBiMat = identifier.substr(0, kDeviceKeyLength);

    // The fallback is the score already in memory, encoded so that it parses like a stored one.
    totalScore = static_cast<float>(LoadInt("SaveScore", profile::EncodeCount(totalScore)));
    totalCoin = LoadInt("SaveCoin", "0");
    totalKey = LoadInt("SaveKey", "0");
    // A profile with nothing stored starts with 5 skis and, below, 3 head starts; the other counts
    // start at 0.
    totalSkis = LoadInt("SaveSkis", "5");
    totalHeadStart = LoadInt("SaveHeadStart", "3");
    totalScoreBooster = LoadInt("SaveScoreBooster", "0");
    totalMysteryBox = LoadInt("SaveMysteryBox", "0");
    codeHeroUse = LoadOr("SaveBodyHero", "001");
    codeSkisUse = LoadOr("SaveSkisHero", "001");
    levelUpgradeRocket = LoadInt("SaveLevelRocket", "0");
    levelUpgradePower = LoadInt("SaveLevelPower", "0");
    levelUpgradeMagnet = LoadInt("SaveLevelMagnet", "0");
    levelUpgradeXPoint = LoadInt("SaveLevelXPoint", "0");
    levelUpgradeCable = LoadInt("SaveLevelCable", "0");
    levelUpgradeSkis = LoadInt("SaveLevelSkis", "0");

    // LoadList always gives at least "001", so a new profile owns the default hero and skis it is
    // using.
    listHeroUnlock = LoadList("SaveHeroUnlock");
    listSkisUnlock = LoadList("SaveSkisUnlock");
    bonusFacebook = LoadOr("SaveBonusFacebook", "No");

    // The result is kept until the settings below are loaded, since saving at this point would
    // write their old in-memory values over the stored ones.
    bool adopted = LoadLanguage();
    // Covers a negative index that LoadLanguage left unchanged, as the index is used for the
    // lookup below.
    indexLanguage = std::max(indexLanguage, 0);
    // The text "Null" marks a player without a name, who gets the placeholder of the chosen
    // language; this is why the language is loaded first.
    if (fbName == "Null" && indexLanguage < static_cast<int>(AllLanguages::topNoName.size()))
        fbName = AllLanguages::topNoName[indexLanguage];

    volumeBackground = LoadInt("SaveSetVolumeBG", "1");
    volumeAction = LoadInt("SaveSetVolumeAT", "1");
    reducedEffect = LoadInt("SaveReducedEffect", "0");
    valueSensitivity = LoadInt("SaveSensitivity", "60");
    countryEnemy = LoadInt("SaveCountryEnemy", "1");
    curvedWorld = LoadInt("SaveCurvedWorld", "1");
    RunKeys::Load();
    // Saves the adopted language along with the settings just read, so the next start finds its
    // code under "SaveSetLanguage".
    if (adopted) SaveSettingValue();

    clickRate = LoadInt("SaveRateGame", "0");
    coinMaxInvite = LoadInt("SaveCheckInviteFB", std::to_string(kInviteCoinsPerDay));

    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    // A store without a version reads as 0, so it takes this path too unless versionCode is itself
    // 0.
    if (store.GetInt("SaveVersionCode", 0) != versionCode) {
        // A new save format starts the track from its beginning; the runner's ground height stays. The
        // version is committed with the deletions, so a crash cannot leave the old track for good.
        auto together = SaveLoadData::SaveTogether();
        // Deleting these keys makes the loads after this block fall back to 0 for the type, index
        // and position and to an empty track code.
        for (const char* key : {"SaveIndexTypeTerrain", "SaveIndexRunTerrain", "SavePointRunTerrain",
                                "SaveCodeRunTerrain"})
            SaveLoadData::DeleteVar(key);
        store.SetInt("SaveVersionCode", versionCode);
        store.Flush();
    }

    // Read only after the version check, or the track of an older format would already be in
    // memory when its keys are deleted.
    indexTypeTerrain = LoadInt("SaveIndexTypeTerrain", "0");
    indexRunTerrain = LoadInt("SaveIndexRunTerrain", "0");
    pointRunTerrain = LoadThousandths("SavePointRunTerrain");
    pointHeroTerrain = LoadThousandths("SavePointHeroTerrain");
    listCodeTerrain = Load("SaveCodeRunTerrain");

    gameGuide = LoadOr("SaveGameGuide", "YES");
    LoadDayChange();

    dataMissionsUse = Load("SaveDataMissions");
    dataChallengeUse = Load("SaveDataChallenge");
    dataMissionsOld = Load("SaveDataMissionsOld");
    dataChallengeOld = Load("SaveDataChallengeOld");

    namePlayOnline = LoadOnlineName("NetworkNamePlay", "Play");
    nameRoomOnline = LoadOnlineName("NetworkNameRoom", "Room");

    // One value holds three numbers in the order SaveBonusWinFirst writes them: "1;0;4" gives
    // bonusFirst 1, bonusWin 0 and totalWin 4.
    std::vector<int> wins = profile::DecodeInts(LoadOr("SaveBonusWinFirst", "0;0;0"), 3, {0, 0, 0});
    bonusFirst = wins[0];
    bonusWin = wins[1];
    totalWin = wins[2];
}

// Each saving method writes one field under the key that LoadDataSave reads, so a key or an
// encoding must be changed in both places. Changing the field alone stores nothing.
void Modules::SaveScore() { Save("SaveScore", profile::EncodeCount(totalScore)); }
void Modules::SaveCoin() { Save("SaveCoin", profile::EncodeCount(static_cast<float>(totalCoin))); }
void Modules::SaveKey() { Save("SaveKey", profile::EncodeCount(static_cast<float>(totalKey))); }
void Modules::SaveSkis() { Save("SaveSkis", profile::EncodeCount(static_cast<float>(totalSkis))); }
void Modules::SaveHeadStart() { Save("SaveHeadStart", profile::EncodeCount(static_cast<float>(totalHeadStart))); }
void Modules::SaveScoreBooster() {
    Save("SaveScoreBooster", profile::EncodeCount(static_cast<float>(totalScoreBooster)));
}
void Modules::SaveMysteryBox() { Save("SaveMysteryBox", profile::EncodeCount(static_cast<float>(totalMysteryBox))); }
void Modules::SaveBodyHero() { Save("SaveBodyHero", codeHeroUse); }
void Modules::SaveSkisHero() { Save("SaveSkisHero", codeSkisUse); }
void Modules::SaveLevelRocket() { Save("SaveLevelRocket", std::to_string(levelUpgradeRocket)); }
void Modules::SaveLevelPower() { Save("SaveLevelPower", std::to_string(levelUpgradePower)); }
void Modules::SaveLevelMagnet() { Save("SaveLevelMagnet", std::to_string(levelUpgradeMagnet)); }
void Modules::SaveLevelXPoint() { Save("SaveLevelXPoint", std::to_string(levelUpgradeXPoint)); }
void Modules::SaveLevelCable() { Save("SaveLevelCable", std::to_string(levelUpgradeCable)); }
void Modules::SaveLevelSkis() { Save("SaveLevelSkis", std::to_string(levelUpgradeSkis)); }
// The list is stored as one encoded value, so every save rewrites all unlocked codes, not just the
// newest.
void Modules::SaveListHeroUnlock() { Save("SaveHeroUnlock", profile::EncodeList(listHeroUnlock)); }
void Modules::SaveListSkisUnlock() { Save("SaveSkisUnlock", profile::EncodeList(listSkisUnlock)); }
void Modules::SaveBonusFacebook() { Save("SaveBonusFacebook", bonusFacebook); }
void Modules::SaveCheckLanguage() { Save("SaveCheckLanguage", std::to_string(autoCheckLang)); }
void Modules::SaveRateGame() { Save("SaveRateGame", std::to_string(clickRate)); }
void Modules::SaveCheckInviteFB() { Save("SaveCheckInviteFB", std::to_string(coinMaxInvite)); }
void Modules::SaveIndexTypeTerrain() { Save("SaveIndexTypeTerrain", std::to_string(indexTypeTerrain)); }
void Modules::SaveIndexRunTerrain() { Save("SaveIndexRunTerrain", std::to_string(indexRunTerrain)); }
// Positions go through the thousandths encoding and must be read with LoadThousandths; LoadInt
// would not undo it.
void Modules::SavePointRunTerrain() { Save("SavePointRunTerrain", profile::EncodeThousandths(pointRunTerrain)); }
void Modules::SavePointHeroTerrain() { Save("SavePointHeroTerrain", profile::EncodeThousandths(pointHeroTerrain)); }
void Modules::SaveCodeRunTerrain() { Save("SaveCodeRunTerrain", listCodeTerrain); }
void Modules::SaveGameGuide() { Save("SaveGameGuide", gameGuide); }
void Modules::SaveDataMissions() { Save("SaveDataMissions", dataMissionsUse); }
void Modules::SaveDataChallenge() { Save("SaveDataChallenge", dataChallengeUse); }
void Modules::SaveDataMissionsOld() { Save("SaveDataMissionsOld", dataMissionsOld); }
void Modules::SaveDataChallengeOld() { Save("SaveDataChallengeOld", dataChallengeOld); }
// Once stored, this name is returned by LoadOnlineName at the next start in place of a made-up
// one.
void Modules::SaveNetworkNamePlay() { Save("NetworkNamePlay", namePlayOnline); }
void Modules::SaveNetworkNameRoom() { Save("NetworkNameRoom", nameRoomOnline); }
// The order must match the indexes 0, 1 and 2 that LoadDataSave reads back.
void Modules::SaveBonusWinFirst() {
    Save("SaveBonusWinFirst", std::to_string(bonusFirst) + ";" + std::to_string(bonusWin) + ";" +
                                  std::to_string(totalWin));
}

// Writes the settings as one group, whichever of them changed, so the fields must hold loaded
// values before it is called.
void Modules::SaveSettingValue() {
    auto together = SaveLoadData::SaveTogether();
    const auto& codes = AllLanguages::listLangShort;
    // An index outside the list leaves the stored language as it was, while the other settings are
    // still saved.
    if (indexLanguage >= 0 && indexLanguage < static_cast<int>(codes.size()))
        Save("SaveSetLanguage", codes[indexLanguage]);
    Save("SaveSetVolumeBG", std::to_string(volumeBackground));
    Save("SaveSetVolumeAT", std::to_string(volumeAction));
    Save("SaveReducedEffect", std::to_string(reducedEffect));
    Save("SaveSkyEffect", std::to_string(skyEffect));
    Save("SaveSensitivity", std::to_string(valueSensitivity));
    Save("SaveCountryEnemy", std::to_string(countryEnemy));
    Save("SaveCurvedWorld", std::to_string(curvedWorld));
    RunKeys::Save();
}

// Stores a moment as six integers under keys built from the prefix, so "Gift" gives "GiftYear" to
// "GiftSecond". They go straight to the key-value store rather than through Save, and are flushed
// once after the last.
void Modules::SaveNewDateTime(const std::string& firstSave) {
    engine::LocalDateTime now = engine::Device::Current().Now();
    const int values[] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    for (size_t i = 0; i < std::size(values); ++i) store.SetInt(firstSave + kDateTimeParts[i], values[i]);
    store.Flush();
}

// Starts from the current time and replaces each part that is stored. For a prefix that was never
// saved the result is therefore now, and a caller measuring the time passed gets about zero.
engine::LocalDateTime Modules::LoadOldDateTime(const std::string& firstSave) {
    engine::LocalDateTime now = engine::Device::Current().Now();
    int* parts[] = {&now.year, &now.month, &now.day, &now.hour, &now.minute, &now.second};
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    for (size_t i = 0; i < std::size(parts); ++i) *parts[i] = store.GetInt(firstSave + kDateTimeParts[i], *parts[i]);
    return now;
}

}  // namespace trombel
