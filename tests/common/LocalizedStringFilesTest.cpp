// The shipped string files themselves: every key the game and the service
// client look up has a text in every enabled language, and no line of the
// files is lost to the parser's skipping rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/LocalizedStringParser.h"
#include "game/catalog/GameInfo.h"
#include "tests/common/LocalizeFakes.h"

namespace {

// The texts are read from the source tree, and the trailing slash lets a file prefix and a
// language code be joined on by plain concatenation.
const std::string kResources = std::string(QZ_SOURCE_DIR) + "/Resources/";
// Each code is also the ending of the file names built in filesOf, so a language added here needs
// both of its files in the resources. English is the one the others are compared with.
const char* const kLanguages[] = {"en", "ko", "ja"};

// A hand-kept list beside the source scan further down, which finds only keys written as a literal
// at the call. Keys are matched letter for letter, odd spellings included, so a key renamed in the
// string files has to be renamed here too.
const char* const kKeys[] = {
    "REVIEW_REQ_MSG",
    "MSG_FB_SOLVE_MSG",
    "My game result",
    "Install This Game",
    "msg_can_not_image_share",
    "alert_msg_needs_network",
    "MSG_NEED_MORE_STARS",
    "MSG_STARS_EARNED_BY",
    "MSG_STARS_PRICE_HAVE",
    "Download App",
    "Expired",
    "msg_install_event_remain",
    "msg_install_event_remain_days",
    "toast_give_reward_of_app_install",
    "HOWTOPLAY1",
    "HOWTOPLAY1_1",
    "HOWTOPLAY2",
    "HOWTOPLAY3",
    "HOWTOPLAY4",
    "Reset Records",
    "Must Solve",
    "Share",
    "OK",
    "YES",
    "NO",
    "Cancel",
    "Later",
    "alarm_msg_exit_game",
    "alarm_msg_update_min_ver",
    "alarm_msg_update_cur_ver",
    "Data_Migration",
    "Bridgeline",  // the game's title
    "INVITE_MAIL_SUBJECT",
    "Immediately run the game",
    "alert_msg_svr_err_Unknown",
    "alert_msg_local_time_chenged",
    "alert_msg_nick_other_used",
    "coupon_cannot_user_nuber",
    "coupon_already_used_numner",
    "why_button",
    "why_take_back",
};

// A language is spread over two files, the common one and the game's, which differ only in the
// prefix. For "ko" the result is the common prefix plus "ko", then the game prefix plus "ko".
std::vector<std::string> filesOf(const std::string& code) {
    return {kResources + LocalizeManager::kCommonFilePrefix + code,
            kResources + LocalizeManager::kGameFilePrefix + code};
}

// Both files are parsed into the same table, so a key counts as present whichever of the two holds
// it. The tests therefore do not notice when a key moves from one file to the other.
LocalizedStringTable tableOf(const std::string& code) {
    LocalizedStringTable table;
    for (const std::string& path : filesOf(code)) {
        parseLocalizedText(qz::testing::readText(path), table);
    }
    return table;
}

// The printf conversions of a text in order ("%02d%s" -> "ds"), so a
// translation is used with the arguments the English text is used with.
std::string conversions(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        ++i;
        // Flags, width and precision are stepped over, so "%05.2f" gives just "f". A translation
        // may pad or round differently and still count as taking the same argument.
        while (i < text.size() &&
               std::string_view("0123456789.-+ #").find(text[i]) != std::string_view::npos) {
            ++i;
        }
        // A '%' that ends the text adds nothing. A doubled one adds '%' itself: "connects(1->%d):
        // %d%%" gives "dd%", so a translation that loses the escaped percent sign is noticed as
        // well.
        if (i < text.size()) {
            out.push_back(text[i]);
        }
    }
    return out;
}

TEST(LocalizedStringFiles, EveryKeyHasATextInEveryLanguage) {
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        const LocalizedStringTable table = tableOf(code);
        for (const char* key : kKeys) {
            const auto it = table.find(std::string_view(key));
            // A fatal check, because the next line reads through the iterator. The first key not
            // found ends the whole test, so later keys and languages stay unchecked until it is
            // there.
            ASSERT_NE(it, table.end()) << key;
            EXPECT_FALSE(it->second.empty()) << key;
        }
    }
}

TEST(LocalizedStringFiles, TranslationsTakeTheArgumentsOfTheEnglishText) {
    const LocalizedStringTable english = tableOf("en");
    // These literal values pin the English side. Without them, a conversion dropped from all three
    // languages at once would still compare equal below.
    EXPECT_EQ(conversions(english.at("Must Solve")), "ds");
    EXPECT_EQ(conversions(english.at("msg_install_event_remain")), "ddd");
    EXPECT_EQ(conversions(english.at("msg_install_event_remain_days")), "dddd");
    for (const char* code : {"ko", "ja"}) {
        SCOPED_TRACE(code);
        const LocalizedStringTable table = tableOf(code);
        // Equal sizes, together with each English key being found in the loop, make the two key
        // sets identical. A key that exists only in a translation therefore fails here.
        ASSERT_EQ(table.size(), english.size());
        for (const auto& [key, text] : english) {
            ASSERT_TRUE(table.count(key)) << key;
            // The order counts as well as the kinds: "sd" would not match "ds", since printf takes
            // its arguments by position.
            EXPECT_EQ(conversions(table.at(key)), conversions(text)) << key;
        }
    }
}

TEST(LocalizedStringFiles, EveryLineIsACommentABlankOrAnEntry) {
    for (const char* code : kLanguages) {
        for (const std::string& path : filesOf(code)) {
            SCOPED_TRACE(path);
            const std::string text = qz::testing::readText(path);
            // With an empty text the loop below would run zero times and the test would pass
            // having looked at nothing.
            ASSERT_FALSE(text.empty());
            std::size_t start = 0;
            while (start < text.size()) {
                // The last line may lack a newline; find then gives npos and the minimum turns it
                // into the text's length. For "ab\ncd" the lines are 0 to 2 and 3 to 5, after
                // which start is 6 and the loop ends.
                const std::size_t end = std::min(text.find('\n', start), text.size());
                const std::string line = text.substr(start, end - start);
                start = end + 1;
                LocalizedEntry entry;
                if (!line.empty() && line.rfind("/*", 0) != 0) {
                    EXPECT_TRUE(parseLocalizedLine(line, entry)) << line;
                }
            }
        }
    }
}

TEST(LocalizedStringFiles, KoreanDeviceReadsTheShippedKoreanTexts) {
    // Declared before the manager, which is given a bare pointer to it, so that it is destroyed
    // after the manager.
    l10n_test::FolderFiles files(kResources);
    LocalizeManager::Services services;
    services.files = &files;
    services.deviceLanguageCode = [] { return std::string("ko"); };
    LocalizeManager lm(std::move(services));
    EXPECT_STREQ(lm.getString("OK", nullptr), "확인");
    EXPECT_STREQ(lm.getString("Reset Records", nullptr), tableOf("ko").at("Reset Records").c_str());
    // A choice made by the player replaces the device's language at once, without a new manager.
    // The size is compared with both English files parsed directly.
    lm.setSelectLanguage(LANGUAGE_ENGLISH);
    EXPECT_STREQ(lm.getString("Share", nullptr), "Share");
    EXPECT_EQ(lm.size(), tableOf("en").size());
}

}  // namespace

namespace {

// Every key written out at a lookup in the game's sources: the calls of
// localizedText, localizedFill, getString and the files' own localized
// helpers with a literal first argument.
std::set<std::string> keysLookedUpInTheSources() {
    // The group captures what stands between the quotes, and an escaped quote does not end it. \s*
    // also crosses line breaks, so a key on the line after the bracket is found. The raw string
    // needs its "re" delimiter because the pattern itself contains a bracket followed by a quote.
    const std::regex call(
        R"re((?:localizedText|localizedFill|getString|localized)\(\s*"((?:[^"\\]|\\.)*)")re");
    std::set<std::string> keys;
    // A new source folder with lookups has to be added to this list or its keys go unchecked. A
    // folder that does not exist makes the iterator throw, which fails the test.
    for (const char* folder : {"scenes", "popups", "puzzle", "game", "CommonSrc3", "toolkit"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(QZ_SOURCE_DIR) + "/" + folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") {
                continue;
            }
            const std::string text = qz::testing::readText(entry.path().string());
            // The regex iterator keeps positions inside text and a pointer to call, so both must
            // be named objects that live through the loop.
            for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
                keys.insert((*it)[1].str());
            }
        }
    }
    return keys;
}

// Whether a catalogue text holds a word to translate, not only sizes,
// numbers and signs ("5x5 (31~60)").
bool holdsAWord(const std::string& text) {
    // Two letters in a row make a word, and the small x of board sizes is left out of the class.
    // In "5x5 (31~60)" the only letter is that x, so the answer is false; "Easy 5x5" matches at
    // "Ea".
    return std::regex_search(text, std::regex("[A-Za-wyz]{2,}"));
}

}  // namespace

TEST(LocalizedStringFiles, EveryKeyTheSourcesLookUpHasATextInEveryLanguage) {
    const std::set<std::string> keys = keysLookedUpInTheSources();
    // The scan itself must find the lookups, those of the board's labels too.
    ASSERT_GT(keys.size(), 40u);
    // Samples with brackets, arrows and percent signs in them, which show that the pattern takes
    // the whole literal and does not stop at the first bracket.
    for (const char* known :
         {"Level %d", "moves: %d best: %s%s", "connects(1->%d): %d%%", "More", "%s Pack"}) {
        EXPECT_TRUE(keys.count(known)) << known;
    }
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        const LocalizedStringTable table = tableOf(code);
        for (const std::string& key : keys) {
            // Not fatal, so one run names each key that a language lacks.
            EXPECT_TRUE(table.count(key)) << key;
        }
    }
}

TEST(LocalizedStringFiles, TheBoardsLabelsAndTheCatalogueReadInKoreanAndJapanese) {
    std::set<std::string> texts = {
        "Level %d", "moves: %d best: %s%s",           "connects(1->%d): %d%%", "More",
        "%s Pack",  "This level could not be loaded."};
    // Names and descriptions are looked up by their own English wording, so changing a catalogue
    // text also changes its key in the string files. The set folds wording shared by several packs
    // into one entry.
    for (const GameInfoEntry& pack : gGameInfo) {
        texts.insert(pack.name);
        texts.insert(pack.desc);
    }
    for (const auto& row : gLevelInfo) {
        for (const LevelInfoEntry& page : row) {
            // Titles made of sizes and numbers read the same in any language and need no entry; an
            // empty title holds no word and is passed over too.
            if (holdsAWord(page.title)) {
                texts.insert(page.title);
            }
        }
    }
    const LocalizedStringTable english = tableOf("en");
    for (const char* code : {"ko", "ja"}) {
        SCOPED_TRACE(code);
        const LocalizedStringTable table = tableOf(code);
        for (const std::string& text : texts) {
            const auto it = table.find(text);
            ASSERT_NE(it, table.end()) << text;
            // No English word left in the translation.
            EXPECT_FALSE(std::regex_search(it->second, std::regex("[A-Za-wyz]{3,}")))
                << text << " -> " << it->second;
        }
    }
    // English reads exactly as the catalogue has it.
    for (const std::string& text : texts) {
        // An English entry that is absent makes at() throw, which also fails the test.
        EXPECT_EQ(english.at(text), text);
    }
}
