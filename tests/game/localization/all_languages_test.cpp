/*
 * Checks the language files and the tables AllLanguages builds from them. One group of tests reads
 * the JSON files directly and compares each language with the member list or with English, without
 * going through the loader. The other group calls Reload, in some cases with a reader that alters
 * one file on the way, and looks at the resulting tables and the captured log. The tables are
 * static, so the fixture loads the real files again after each test. Members() supplies the names
 * and shapes that the file checks loop over, so a member added to AllLanguages::Fields is covered
 * by them without further work.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <regex>
#include <set>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "game/core/modules.h"
#include "game/localization/all_languages.h"

namespace trombel {
namespace {

using Json = nlohmann::json;

// Name and shape of every member: 0 for a text, else the number of items.
std::vector<std::pair<std::string, int>> Members() {
    // AllLanguages::Fields calls this once for each member, and the type of the member picks the
    // overload: a plain list of texts is recorded as 0, a nested one with its item count.
    struct Collect {
        std::vector<std::pair<std::string, int>> out;
        void operator()(const char* name, std::vector<std::string>&) { out.emplace_back(name, 0); }
        void operator()(const char* name, std::vector<std::vector<std::string>>& items) {
            out.emplace_back(name, static_cast<int>(items.size()));
        }
    } collect;
    AllLanguages::Fields(collect);
    return collect.out;
}

// A file that cannot be read gives a null value, and one that does not parse gives a discarded
// value instead of an exception. Neither is an object, so is_object() catches both.
Json ReadFile(int language) {
    std::optional<std::string> text = engine::Assets::ReadText(AllLanguages::FilePath(language));
    if (!text) return Json();
    return Json::parse(*text, nullptr, false);
}

// Every text of a member in one language, with a label for messages.
std::vector<std::pair<std::string, std::string>> TextsOf(const Json& file, const std::string& member) {
    // A member that is absent gives an empty list. Items that are not strings are left out, but
    // the labels keep the item's own index: if item 1 is a number, the labels run "name.0",
    // "name.2".
    std::vector<std::pair<std::string, std::string>> out;
    auto it = file.find(member);
    if (it == file.end()) return out;
    if (it->is_string()) out.emplace_back(member, it->get<std::string>());
    if (it->is_array())
        for (std::size_t k = 0; k < it->size(); ++k)
            if ((*it)[k].is_string()) out.emplace_back(member + "." + std::to_string(k), (*it)[k].get<std::string>());
    return out;
}

// Takes over the log for as long as it lives. The sink holds a pointer to this object, so it must
// not be copied or moved while installed.
struct CapturedLog {
    std::vector<std::pair<engine::log::Level, std::string>> lines;
    engine::log::Sink previous;
    CapturedLog() {
        previous = engine::log::SetSink(
            [this](engine::log::Level level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    }
    // Puts the earlier sink back, so no later log line reaches the destroyed object.
    ~CapturedLog() { engine::log::SetSink(previous); }
    // Both parts must stand in the same error line. A file named in one line and a key in another
    // do not count.
    bool HasError(const std::string& a, const std::string& b) const {
        for (auto& [level, text] : lines)
            if (level == engine::log::Level::error && text.find(a) != std::string::npos &&
                text.find(b) != std::string::npos)
                return true;
        return false;
    }
};

class AllLanguagesTest : public testing::Test {
protected:
    // Runs once for the whole suite, so the source assets are added as a root a single time.
    static void SetUpTestSuite() { engine::Assets::AddRoot(TROMBEL_SOURCE_ASSETS); }
    void TearDown() override {
        // The bonus is set back before the reload because the invite note takes its number while
        // the texts load. The reload also clears away whatever an edited file left in the tables.
        Modules::coinBonusInvite = 300;
        AllLanguages::Reload();
    }
};

TEST_F(AllLanguagesTest, ListsTheElevenLanguagesInTheirFixedOrder) {
    const std::vector<std::string> names = {"English", "Русский", "Français", "Deutsch", "Español",   "Português",
                                            "العربية", "日本語",  "한국어",   "中文",    "Tiếng Việt"};
    const std::vector<std::string> codes = {"EN", "RU", "FR", "DE", "ES", "PT", "SA", "JP", "KR", "CN", "VN"};
    EXPECT_EQ(AllLanguages::listLanguage, names);
    EXPECT_EQ(AllLanguages::listLangShort, codes);
    EXPECT_EQ(AllLanguages::listSupport, std::vector<bool>(11, true));
    EXPECT_EQ(AllLanguages::FilePath(0), "lang/en.json");
    EXPECT_EQ(AllLanguages::FilePath(6), "lang/sa.json");
    EXPECT_EQ(AllLanguages::gameName, "Trombel - Multiplayer Runner");
}

TEST_F(AllLanguagesTest, EveryLanguageFileHasEveryMemberAndNothingElse) {
    auto members = Members();
    // A fixed count, to be changed together with the member list. It catches a member dropped from
    // Fields, which the loops below would simply no longer visit.
    ASSERT_EQ(members.size(), 167u);
    for (int i = 0; i < AllLanguages::languageCount; ++i) {
        Json file = ReadFile(i);
        ASSERT_TRUE(file.is_object()) << AllLanguages::FilePath(i);
        std::set<std::string> known;
        for (auto& [name, count] : members) {
            known.insert(name);
            SCOPED_TRACE(AllLanguages::FilePath(i) + " " + name);
            auto it = file.find(name);
            ASSERT_NE(it, file.end());
            // A count of 0 marks a plain text, which must be a non-empty string. Other members
            // must be arrays with exactly as many items as the table holds.
            if (count == 0) {
                ASSERT_TRUE(it->is_string());
                EXPECT_FALSE(it->get<std::string>().empty());
                continue;
            }
            ASSERT_TRUE(it->is_array());
            ASSERT_EQ(it->size(), static_cast<std::size_t>(count));
            for (auto& item : *it) EXPECT_TRUE(item.is_string() && !item.get<std::string>().empty());
        }
        // The opposite direction: a key in the file that no member reads, such as a misspelt one,
        // fails here.
        for (auto& [key, value] : file.items()) EXPECT_TRUE(known.contains(key)) << "unknown key " << key;
    }
}

TEST_F(AllLanguagesTest, LoadingTheRealFilesLogsNothing) {
    CapturedLog log;
    AllLanguages::Reload();
    for (auto& [level, text] : log.lines) ADD_FAILURE() << text;
}

// Tags, line breaks and placeholders are read by the text engine and the pages, so every language must
// carry the same ones as English; tags must also nest properly.
TEST_F(AllLanguagesTest, TagsLineBreaksAndPlaceholdersMatchEnglishInEveryLanguage) {
    // Group 1 is the slash of a closing tag and group 2 the name. Names and values are matched in
    // lower-case letters only.
    const std::regex tag("<(/?)([a-z]+)(=[a-z]+)?>");
    const std::regex placeholder("\\{[A-Za-z]+\\}");
    // Returns the tags in the order they appear and checks the nesting with a stack. The last
    // problem found is the one kept: for "<b><i></b>" the closing tag meets i on top and sets an
    // error, then the tags left over replace it with "leaves <i> open".
    auto tagsOf = [&](const std::string& text, std::string& error) {
        std::vector<std::string> found, open;
        for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it) {
            found.push_back(it->str());
            if ((*it)[1].length() == 0) {
                open.push_back((*it)[2]);
            } else if (open.empty() || open.back() != (*it)[2]) {
                error = "closes <" + (*it)[2].str() + "> that is not open";
            } else {
                open.pop_back();
            }
        }
        if (!open.empty()) error = "leaves <" + open.back() + "> open";
        return found;
    };
    auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    // A multiset, because a translation may put the placeholders in another order but must use
    // each one as often as English does.
    auto placeholders = [&](const std::string& text) {
        std::multiset<std::string> out;
        for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) out.insert(it->str());
        return out;
    };
    Json english = ReadFile(0);
    EXPECT_EQ(english["menuNoteInvite"].get<std::string>().find("{coinBonusInvite}") != std::string::npos, true);
    for (int i = 0; i < AllLanguages::languageCount; ++i) {
        Json file = ReadFile(i);
        for (auto& [name, shape] : Members()) {
            auto theirs = TextsOf(file, name);
            auto ours = TextsOf(english, name);
            // Stops the test on a difference in size, since the loop below indexes both lists with
            // the same k.
            ASSERT_EQ(theirs.size(), ours.size()) << AllLanguages::FilePath(i) << " " << name;
            for (std::size_t k = 0; k < ours.size(); ++k) {
                const std::string& text = theirs[k].second;
                const std::string& reference = ours[k].second;
                SCOPED_TRACE(AllLanguages::FilePath(i) + " " + theirs[k].first + ": " + text);
                // Nesting errors in the reference are dropped here. English is checked all the
                // same, as the loop starts at language 0 and compares it with itself.
                std::string error, ignored;
                EXPECT_EQ(tagsOf(text, error), tagsOf(reference, ignored));
                EXPECT_EQ(error, "");
                EXPECT_EQ(count(text, "\n"), count(reference, "\n"));
                EXPECT_EQ(placeholders(text), placeholders(reference));
            }
        }
        ASSERT_TRUE(file["playWinXTimes"].is_string());
        EXPECT_EQ(count(file["playWinXTimes"].get<std::string>(), "?"), 1) << AllLanguages::FilePath(i);
    }
}

// Columns a text takes on one line: CJK and Hangul characters are twice as wide as Latin ones.
int Columns(const std::string& text) {
    // Decodes the UTF-8 by hand and adds up the widths. "日本語 ok" gives three wide characters, a
    // space and two letters: 6 + 1 + 2 = 9.
    int columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte, and each following byte adds six more.
        // For 日, bytes E6 97 A5, the length is 3 and the mask 0x0F, which leaves 6; the next two
        // bytes make it 0x197 and then 0x65E5. The check against the size stops the loop at the
        // end of a text cut inside a character.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        i += length;
        bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                    (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                    (cp >= 0xFF00 && cp <= 0xFF60);
        columns += wide ? 2 : 1;
    }
    return columns;
}

// A caption that fits a phone button in English must fit it in every language.
TEST_F(AllLanguagesTest, ShortCaptionsStayShortInEveryLanguage) {
    // English texts of at most 20 columns count as captions, and a translation of one may take up
    // to 26.
    constexpr int caption = 20, widest = 26;
    EXPECT_EQ(Columns("日本語 ok"), 9);
    Json english = ReadFile(0);
    for (int i = 1; i < AllLanguages::languageCount; ++i) {
        Json file = ReadFile(i);
        for (auto& [name, shape] : Members()) {
            auto theirs = TextsOf(file, name);
            auto ours = TextsOf(english, name);
            for (std::size_t k = 0; k < ours.size() && k < theirs.size(); ++k) {
                const std::string& reference = ours[k].second;
                // Texts with a line break or longer than a caption have no limit here.
                if (reference.find('\n') != std::string::npos || Columns(reference) > caption) continue;
                EXPECT_LE(Columns(theirs[k].second), widest)
                    << AllLanguages::FilePath(i) << " " << theirs[k].first << ": " << theirs[k].second;
            }
        }
    }
}

TEST_F(AllLanguagesTest, InviteNoteCarriesTheBonusFromTheGameRecordInEveryLanguage) {
    // The second amount shows that the number comes from Modules::coinBonusInvite and is not
    // written in the files. The reload is needed each time because the note is filled in on
    // loading.
    for (int coins : {300, 450}) {
        Modules::coinBonusInvite = coins;
        AllLanguages::Reload();
        for (int i = 0; i < AllLanguages::languageCount; ++i) {
            const std::string& note = AllLanguages::menuNoteInvite[i];
            EXPECT_NE(note.find(std::to_string(coins)), std::string::npos) << note;
            EXPECT_EQ(note.find('{'), std::string::npos) << note;
        }
    }
}

// The real files, with one language's content changed.
AllLanguages::FileReader EditedFiles(const std::string& path, std::function<void(Json&)> edit) {
    // The path and the edit are captured by value, because the reader is used after this function
    // has returned. Files other than path pass through unchanged. An edit that sets the value to
    // null makes the reader answer nullopt, the same as a file that does not exist.
    return [path, edit](std::string_view wanted) -> std::optional<std::string> {
        std::optional<std::string> text = engine::Assets::ReadText(wanted);
        if (!text || wanted != path) return text;
        Json file = Json::parse(*text);
        edit(file);
        if (file.is_null()) return std::nullopt;
        return file.dump();
    };
}

TEST_F(AllLanguagesTest, AMissingTextIsReportedAndShowsEnglish) {
    CapturedLog log;
    // Four kinds of damage in one file: a key removed, a text left empty, a list one item short
    // and an unknown key. The list has items 0 to 6, so removing number 6 takes the last one and
    // shifts no other.
    AllLanguages::Reload(EditedFiles("lang/fr.json", [](Json& f) {
        f.erase("menuTapToPlay");
        f["shopMaxLevel"] = "";
        f["heroInfoHero"].erase(6);
        f["menuTapToPaly"] = "Touchez pour jouer";
    }));
    constexpr int french = 2, german = 3;
    EXPECT_TRUE(log.HasError("lang/fr.json", "menuTapToPlay"));
    EXPECT_TRUE(log.HasError("lang/fr.json", "shopMaxLevel"));
    EXPECT_TRUE(log.HasError("lang/fr.json", "heroInfoHero"));
    EXPECT_EQ(AllLanguages::menuTapToPlay[french], "Tap to play");
    EXPECT_EQ(AllLanguages::shopMaxLevel[french], "Maximum level");
    EXPECT_EQ(AllLanguages::heroInfoHero[6][french], AllLanguages::heroInfoHero[6][0]);
    EXPECT_NE(AllLanguages::heroInfoHero[5][french], AllLanguages::heroInfoHero[5][0]) << "the other items stay French";
    EXPECT_NE(AllLanguages::menuTapToPlay[german], "Tap to play");
    bool warned = false;
    // Any level will do for the misspelt key, while the missing texts above must be logged as
    // errors.
    for (auto& [level, text] : log.lines) warned |= text.find("menuTapToPaly") != std::string::npos;
    EXPECT_TRUE(warned) << "a misspelt key is named";
}

TEST_F(AllLanguagesTest, AMissingFileIsReportedOnceAndItsLanguageShowsEnglish) {
    CapturedLog log;
    AllLanguages::Reload(EditedFiles("lang/de.json", [](Json& f) { f = Json(); }));
    constexpr int german = 3;
    // One line for the whole file, not one for each member it should have held.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.HasError("lang/de.json", "missing"));
    EXPECT_EQ(AllLanguages::playSaveMe[german], "Save me!");
    EXPECT_EQ(AllLanguages::otherNameItemBonus[4][german], "Score Boosters");
    // The English text that stands in has its placeholder filled like any other.
    EXPECT_NE(AllLanguages::menuNoteInvite[german].find("300"), std::string::npos);
}

TEST_F(AllLanguagesTest, AMissingEnglishTextShowsTheMemberName) {
    CapturedLog log;
    AllLanguages::Reload(EditedFiles("lang/en.json", [](Json& f) {
        f.erase("playSaveMe");
        f.erase("shopPackage");
    }));
    EXPECT_TRUE(log.HasError("lang/en.json", "playSaveMe"));
    EXPECT_EQ(AllLanguages::playSaveMe[0], "playSaveMe");
    // English has no other language to fall back on, so the label itself is shown. For a nested
    // member it carries the item's index.
    EXPECT_EQ(AllLanguages::shopPackage[1][0], "shopPackage.1");
    EXPECT_NE(AllLanguages::playSaveMe[1], "playSaveMe") << "other languages keep their own text";
}

TEST_F(AllLanguagesTest, FindReadsAMemberOrANestedItemByName) {
    // Compares addresses: Find hands out the table's own list, not a copy. A nested item is named
    // by its member, a dot and its index.
    EXPECT_EQ(AllLanguages::Find("menuTapToPlay"), &AllLanguages::menuTapToPlay.List());
    EXPECT_EQ(AllLanguages::Find("notifiContent"), &AllLanguages::notifiContent.List());
    EXPECT_EQ(AllLanguages::Find("heroInfoHoverboard.9"), &AllLanguages::heroInfoHoverboard[9]);
    EXPECT_EQ(AllLanguages::FindNested("shopPackage"), &AllLanguages::shopPackage.List());
    // Besides unknown and empty names, these are a nested member without an index, an index one
    // past the end, one that is not a number, one left out, an index on a plain text, and a static
    // list that is not a translated member.
    for (const char* unknown : {"menuTapToPlays", "", "heroInfoHero", "heroInfoHero.7", "heroInfoHero.x",
                                "heroInfoHero.", "menuTapToPlay.0", "listLanguage"})
        EXPECT_EQ(AllLanguages::Find(unknown), nullptr) << unknown;
    EXPECT_EQ(AllLanguages::FindNested("menuTapToPlay"), nullptr);
}

}  // namespace
}  // namespace trombel
