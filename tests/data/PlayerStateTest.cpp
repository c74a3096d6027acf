/*
 * Checks how the player's state survives on disk: the installation id, the cipher whose key is
 * built from it, and the encrypted JSON files for private and public state. A sandbox redirects
 * the files, and a test typically changes one privateInfo, saves it and builds another, whose
 * constructor loads the file as the next start would. The id is also held in memory, so it is
 * forgotten around each test. Other cases feed JSON straight to resetData() to pin down defaults,
 * clamping and refusal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <regex>

#include "data/AESCrypt.h"
#include "data/PlayerCrypto.h"
#include "data/privateInfo.h"
#include "data/publicInfo.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/UserDefault.h"
#include "game/catalog/GameInfo.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

using qz::testing::FileSizeLimit;
using qz::testing::PlatformSandbox;
using qz::testing::readText;
using qz::testing::writeText;

class PlayerState : public ::testing::Test {
  protected:
    // The sandbox member already exists when SetUp runs, so the next getInstalledUID() looks in
    // this test's settings and not at an id remembered from an earlier sandbox.
    void SetUp() override { forgetInstalledUID(); }
    void TearDown() override { forgetInstalledUID(); }

    std::string stateFile() const { return sandbox.document("config/privateinfo.dat"); }
    // The file is one line of hex digits; its closing newline is no part of the cipher text and is
    // cut off before decryption.
    std::string decryptedStateFile() const {
        std::string hex = readText(stateFile());
        EXPECT_FALSE(hex.empty());
        EXPECT_EQ(hex.back(), '\n');
        return AESDecryptWithDevice(hex.substr(0, hex.size() - 1));
    }

    PlatformSandbox sandbox;
};

TEST_F(PlayerState, InstallationIdIsMadeOnceAndKeptEncrypted) {
    const std::string uid = getInstalledUID();
    // Three groups of digits, the last of exactly five, as in 1700000000.123456.00042.
    EXPECT_TRUE(std::regex_match(uid, std::regex(R"(\d+\.\d+\.\d{5})"))) << uid;

    // Kept on disk, neither key nor id in the clear.
    const std::string xml = readText(sandbox.writable() + qz::UserDefault::kFileName);
    // The name of the setting is encrypted too, so looking for the plain key finds nothing.
    EXPECT_EQ(xml.find("saved.user.key"), std::string::npos);
    EXPECT_EQ(xml.find(uid), std::string::npos);
    // A second settings object reads the file itself, which proves the id is on disk and not just
    // in the shared object's memory.
    qz::UserDefault fromDisk(sandbox.writable() + qz::UserDefault::kFileName);
    EXPECT_EQ(readInstalledUID(fromDisk), uid);

    // With the remembered id dropped, the same answer can only come from the stored one; a newly
    // made id would differ.
    forgetInstalledUID();
    EXPECT_EQ(getInstalledUID(), uid);
    EXPECT_EQ(getInstalledEncID(), appPassphrase() + uid);
}

TEST_F(PlayerState, DeviceCipherUsesBlocksOfSixteenWithSpaces) {
    const std::string sixteen = "0123456789abcdef";
    const std::string seventeen = sixteen + "g";
    // Sixteen characters fill one block, and hex doubles it to 32 digits: a full block gets no
    // extra padding block. Seventeen characters need two blocks, hence 64 digits.
    EXPECT_EQ(AESEncryptWithDevice(sixteen).size(), 32u);
    const std::string two = AESEncryptWithDevice(seventeen);
    ASSERT_EQ(two.size(), 64u);
    // The second block equals the encryption of its text alone, so blocks do not depend on each
    // other, and the gap is filled with spaces.
    EXPECT_EQ(two.substr(32), AESEncryptWithDevice("g               "));
    EXPECT_EQ(AESDecryptWithDevice(two), seventeen);
    // Spaces at the end of a text cannot be told from padding and are lost, so such a text does
    // not survive the round trip.
    EXPECT_EQ(AESDecryptWithDevice(AESEncryptWithDevice("ends in spaces   ")), "ends in spaces");
    // Only 32 characters of the device passphrase make the key.
    EXPECT_EQ(AESEncryptWithDevice(seventeen), AESEncrypt(seventeen, getInstalledEncID().substr(0, 32)));
}

TEST_F(PlayerState, DecryptionFallsBackToTheInstallationIdAlone) {
    // A fixed id makes the cipher texts below the same on every run.
    const std::string uid = "1700000000.123456.00042";
    // Stores the id in the form the game keeps it, key and value both encrypted, before the first
    // getInstalledUID() can make one.
    qz::UserDefault::getInstance()->setStringForKey(AESEncrypt("saved.user.key", appPassphrase()),
                                                    AESEncrypt(uid, appPassphrase()));
    ASSERT_EQ(getInstalledUID(), uid);

    // A block that decrypts to zero bytes under the device key reads as "",
    // so the id alone is tried and its (non-empty) reading is the answer.
    const std::string hex = AESEncrypt(std::string(16, '\0'), getInstalledEncID());
    // This check and the one on underId below confirm the setup: the first key must give an empty
    // reading and the second must not, or the fallback would go untested.
    ASSERT_EQ(AESDecrypt(hex, getInstalledEncID()), "");
    const std::string underId = AESDecrypt(hex, uid);
    ASSERT_FALSE(underId.empty());
    EXPECT_EQ(AESDecryptWithDevice(hex), underId);
    EXPECT_EQ(AESDecryptWithDevice(std::string()), "");
}

TEST_F(PlayerState, NewPlayerFileHoldsTheExactJson) {
    // No state file exists yet, so the constructor leaves the defaults of 10 hints and no stars.
    privateInfo state;
    EXPECT_EQ(state.hintCount, 10);
    EXPECT_EQ(state.starCount, 0);
    // Passing true writes the file at once. Each pack owns two characters, so page 2 of pack 1
    // becomes "02" at characters 2 and 3.
    state.updatePageNoWithGameNo(1, 2, true);
    EXPECT_EQ(decryptedStateFile(),
              R"({"D":{"hint_cnt":10,"stat_cnt":0,"show_howto":0,"review_chk":0,"play_cnt":0,)"
              R"("pageno_of_game":"000200000000000000000000000000"}})");
    // The same text and key give the same cipher text, so the whole file can be compared.
    EXPECT_EQ(readText(stateFile()), AESEncryptWithDevice(state.toJson()) + "\n");
}

TEST_F(PlayerState, SavedValuesAreReadBackByTheNextStart) {
    {
        privateInfo state;
        state.hintCount = 123456789;
        state.starCount = 7;
        state.howToShown = true;
        state.reviewDone = true;
        state.reviewCounter = 14;
        // Passing false changes memory only; the save() below writes the page together with the
        // other fields.
        state.updatePageNoWithGameNo(14, 3, false);
        ASSERT_TRUE(state.save());
    }
    privateInfo next;
    EXPECT_EQ(next.hintCount, 123456789);
    EXPECT_EQ(next.starCount, 7);
    EXPECT_TRUE(next.howToShown);
    EXPECT_TRUE(next.reviewDone);
    EXPECT_EQ(next.reviewCounter, 14);
    EXPECT_EQ(next.getPageNoWithGameNo(14), 3);
}

// An object without "D" is accepted and changes nothing, while text that is cut short is refused.
// Once "D" is present, the members are replaced as a set. Numbers may be quoted, so "25" gives 25,
// but "2x" and 2.5 count as missing and give 10 hints. A page member that is a number or a boolean
// is kept as its text.
TEST_F(PlayerState, ResetDataTakesMembersOrTheirDefaults) {
    struct Case {
        const char* json;
        bool result;
        int64_t hints;
        int64_t stars;
        bool howTo;
        bool review;
        std::string pages;
    } cases[] = {
        // Untouched: the preset state (3 hints, 2 stars, how-to shown, "0102").
        {"", true, 3, 2, true, false, "0102"},
        {"{\"D\":{\"hint_cnt\":", false, 3, 2, true, false, "0102"},
        {"{\"X\":{\"hint_cnt\":50}}", true, 3, 2, true, false, "0102"},
        // Missing members take their defaults, not the current values.
        {"{\"D\":{\"stat_cnt\":4}}", true, 10, 4, false, false, ""},
        {"{\"D\":{\"hint_cnt\":\"25\",\"show_howto\":true,\"review_chk\":\"2\"}}", true, 25, 0, false, true,
         ""},
        {"{\"D\":{\"hint_cnt\":\"2x\",\"show_howto\":1,\"pageno_of_game\":1234}}", true, 10, 0, true, false,
         "1234"},
        {"{\"D\":{\"hint_cnt\":2.5,\"pageno_of_game\":true}}", true, 10, 0, false, false, "true"},
    };
    for (const Case& c : cases) {
        // A new object for each case, preset with values that differ from the defaults, so that
        // "kept" and "reset to default" can be told apart.
        privateInfo state;
        state.hintCount = 3;
        state.starCount = 2;
        state.howToShown = true;
        state.pageNoOfGame = "0102";
        std::string json = c.json;
        EXPECT_EQ(state.resetData(json, false), c.result) << c.json;
        EXPECT_EQ(state.hintCount, c.hints) << c.json;
        EXPECT_EQ(state.starCount, c.stars) << c.json;
        EXPECT_EQ(state.howToShown, c.howTo) << c.json;
        EXPECT_EQ(state.reviewDone, c.review) << c.json;
        EXPECT_EQ(state.pageNoOfGame, c.pages) << c.json;
    }
    // Each call above passed false, so nothing may have reached the disk.
    EXPECT_FALSE(std::filesystem::exists(stateFile()));
}

TEST_F(PlayerState, ResetDataWithSaveWritesTheFile) {
    privateInfo state;
    std::string json = "{\"D\":{\"hint_cnt\":4}}";
    ASSERT_TRUE(state.resetData(json, true));
    // The temporary object loads the file in its constructor, so the 4 comes from disk.
    EXPECT_EQ(privateInfo().hintCount, 4);
}

TEST_F(PlayerState, PageOfAPackIsRecordedInAFullString) {
    privateInfo state;
    EXPECT_EQ(state.getPageNoWithGameNo(3), 0);
    state.updatePageNoWithGameNo(3, 5, true);
    // Pack 3 starts at character 2 * 3 = 6: six zeros, "05", then 22 zeros make up the 30
    // characters.
    EXPECT_EQ(state.pageNoOfGame, std::string(6, '0') + "05" + std::string(22, '0'));
    EXPECT_EQ(state.getPageNoWithGameNo(3), 5);
    EXPECT_EQ(state.getPageNoWithGameNo(4), 0);
    EXPECT_EQ(privateInfo().pageNoOfGame, state.pageNoOfGame);

    // A page that does not fit two digits must not shift the other packs.
    state.updatePageNoWithGameNo(2, 123, false);
    EXPECT_EQ(state.pageNoOfGame.size(), 30u);
    EXPECT_EQ(state.getPageNoWithGameNo(3), 5);
    // A pack the catalogue does not have owns no characters.
    const std::string before = state.pageNoOfGame;
    // The first index past the last pack, then one whose offset of 2000000000 would lie far beyond
    // the string. Both must be ignored and not make it grow.
    state.updatePageNoWithGameNo(kPackCount, 1, false);
    state.updatePageNoWithGameNo(1000000000, 1, false);
    EXPECT_EQ(state.pageNoOfGame, before);
}

TEST_F(PlayerState, ValuesOutOfRangeAreClampedOnLoad) {
    struct Case {
        const char* json;
        int64_t hints;
        int64_t stars;
        int32_t plays;
    } cases[] = {
        {R"({"D":{"hint_cnt":9223372036854775807,"stat_cnt":"9223372036854775807","play_cnt":2147483647}})",
         privateInfo::kMaxCount, privateInfo::kMaxCount, privateInfo::kMaxReviewCounter},
        {R"({"D":{"hint_cnt":-9223372036854775807,"stat_cnt":-1,"play_cnt":-2147483647}})", 0, 0, 0},
        {R"({"D":{"hint_cnt":7,"stat_cnt":8,"play_cnt":9}})", 7, 8, 9},
    };
    for (const Case& c : cases) {
        // kNoLoad skips reading the state file, so the results depend on the JSON alone.
        privateInfo state(privateInfo::kNoLoad);
        std::string json = c.json;
        ASSERT_TRUE(state.resetData(json, false)) << c.json;
        EXPECT_EQ(state.hintCount, c.hints) << c.json;
        EXPECT_EQ(state.starCount, c.stars) << c.json;
        EXPECT_EQ(state.reviewCounter, c.plays) << c.json;
        // What the game adds later stays representable.
        EXPECT_LT(state.hintCount, std::numeric_limits<int64_t>::max() - std::numeric_limits<int>::max());
        EXPECT_LT(state.reviewCounter, std::numeric_limits<int32_t>::max());
    }

    // A page beyond its pack reads as the pack's last page; a string longer
    // than the 15 packs is cut to them.
    privateInfo state(privateInfo::kNoLoad);
    std::string json = std::string(R"({"D":{"pageno_of_game":")") + std::string(4000, '9') + "\"}}";
    ASSERT_TRUE(state.resetData(json, false));
    EXPECT_EQ(state.pageNoOfGame.size(), 30u);
    // The string is cut to 30 nines, so each pack's entry reads 99. That is past the end of each
    // pack, and the answer becomes its last page, pageCount - 1.
    for (int pack = 0; pack < kPackCount; ++pack) {
        EXPECT_EQ(state.getPageNoWithGameNo(pack), gGameInfo[pack].pageCount - 1) << pack;
    }
}

TEST_F(PlayerState, DeeplyNestedJsonIsRefusedWithoutExhaustingTheStack) {
    privateInfo state(privateInfo::kNoLoad);
    state.hintCount = 4;
    // A million unclosed arrays, then a million unclosed objects. A parser that calls itself for
    // each level would run out of stack before it could report the missing ends.
    for (const char* open : {"[", "{\"a\":"}) {
        std::string json = "{\"D\":";
        for (int i = 0; i < 1000000; ++i) {
            json += open;
        }
        EXPECT_FALSE(state.resetData(json, false));
        EXPECT_EQ(state.hintCount, 4);
    }
    // Nested but complete: parsed, and members that are no numbers are missing.
    std::string nested = R"({"D":{"hint_cnt":)" + std::string(200000, '[') + std::string(200000, ']') + "}}";
    // The brackets match here, so the text is accepted, but an array is no number and the hint
    // count falls back to its default instead of staying at 4.
    EXPECT_TRUE(state.resetData(nested, false));
    EXPECT_EQ(state.hintCount, privateInfo::kDefaultHintCount);
}

TEST_F(PlayerState, OversizedStateFileIsNotRead) {
    privateInfo state;
    state.hintCount = 2;
    ASSERT_TRUE(state.save());
    // A valid file followed by a flood of white space is still too big to be
    // a state file; it is left for the next save to move aside.
    writeText(stateFile(), readText(stateFile()) + std::string(8u << 20, ' '));
    // The saved file holds 2 hints; reading the default instead shows that the file, now over 8
    // MiB, was not taken.
    EXPECT_EQ(privateInfo().hintCount, privateInfo::kDefaultHintCount);
}

// Each entry is judged on its own: in "0a02" pack 0 reads 0 while pack 1 still reads 2. A blank
// followed by a digit is not two digits either, so " 9" gives 0 and not 9.
TEST_F(PlayerState, PageEntryThatIsNotTwoDigitsReadsAsZero) {
    struct Case {
        const char* json;
        int pack;
        int page;
    } cases[] = {
        {R"({"D":{"pageno_of_game":-5}})", 0, 0},  // a number is taken as its text "-5"
        {R"({"D":{"pageno_of_game":"0a02"}})", 0, 0},
        {R"({"D":{"pageno_of_game":"0a02"}})", 1, 2},
        {R"({"D":{"pageno_of_game":" 9"}})", 0, 0},
    };
    for (const Case& c : cases) {
        privateInfo state(privateInfo::kNoLoad);
        std::string json = c.json;
        ASSERT_TRUE(state.resetData(json, false)) << c.json;
        EXPECT_EQ(state.getPageNoWithGameNo(c.pack), c.page) << c.json << " pack " << c.pack;
    }
}

TEST_F(PlayerState, UnreadableFileLeavesTheDefaults) {
    // No bytes, a bare newline, text that is not hex, and one whole block of valid hex that does
    // not decrypt to a state.
    for (const char* content : {"", "\n", "zz-not-hex\n", "00112233445566778899aabbccddeeff\n"}) {
        std::filesystem::create_directories(sandbox.document("config"));
        writeText(stateFile(), content);
        privateInfo state;
        EXPECT_EQ(state.hintCount, 10) << content;
        EXPECT_FALSE(state.howToShown) << content;
    }
}

TEST_F(PlayerState, FailedWriteLeavesTheOldStateReadable) {
    privateInfo state;
    state.hintCount = 5;
    ASSERT_TRUE(state.save());
    const std::string before = readText(stateFile());

    // The object keeps 99 in memory through both failed saves, which is why the last save() in
    // this test can still write it.
    state.hintCount = 99;
    {
        // The limit is lifted at the end of the block, so the reads that follow and the final
        // save() run without it.
        FileSizeLimit limit(40);  // the write stops part-way through the cipher text
        EXPECT_FALSE(state.save());
    }
    // The comparison is byte for byte: a failed save may neither shorten the old file nor mix new
    // text into it.
    EXPECT_EQ(readText(stateFile()), before);
    EXPECT_EQ(privateInfo().hintCount, 5);

    // Nothing at all can be written.
    {
        FileSizeLimit limit(0);
        EXPECT_FALSE(state.save());
    }
    EXPECT_EQ(privateInfo().hintCount, 5);

    // A half-written temporary file from a crash is ignored.
    writeText(stateFile() + ".tmp-Ab12Cd", before.substr(0, 20));
    // The leftover's name differs from the state file's only by its ending, yet it must neither be
    // loaded nor stand in the way of the next save.
    EXPECT_EQ(privateInfo().hintCount, 5);
    EXPECT_TRUE(state.save());
    EXPECT_EQ(privateInfo().hintCount, 99);
}

TEST_F(PlayerState, PublicFileHoldsAnEmptyObject) {
    publicInfo info;
    std::string json = "{\"D\":{\"anything\":1}}";
    // The text is accepted, but the member inside "D" is not carried over, so the file written
    // holds an empty "D".
    EXPECT_TRUE(info.resetData(json, true));
    const std::string hex = readText(sandbox.document("config/publicinfo.dat"));
    EXPECT_EQ(hex, AESEncryptWithDevice("{\"D\":{}}") + "\n");
    std::string bad = "{";
    // Incomplete JSON is refused even when a save is asked for.
    EXPECT_FALSE(info.resetData(bad, true));
}

TEST_F(PlayerState, PublicStateParsesDeepNestingWithoutExhaustingTheStack) {
    publicInfo info;
    // Here the nested arrays stand in place of "D" itself. Left open they are refused; once
    // closed, the text is accepted although "D" is no object.
    std::string open = "{\"D\":" + std::string(1000000, '[');
    EXPECT_FALSE(info.resetData(open, false));
    std::string closed = "{\"D\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_TRUE(info.resetData(closed, false));
}

}  // namespace
