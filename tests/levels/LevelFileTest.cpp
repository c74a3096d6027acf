/*
 * Writes level rows to an encrypted SQLite file, reads them back, and looks at the raw column text
 * in between. The fixture supplies the path and two sample rows; each test that needs the file
 * builds it itself, and teardown removes it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>

#include "data/AESCrypt.h"
#include "tools/levels/LevelFile.h"

namespace qz::levels {
namespace {

class LevelFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from sharing a file.
        path = std::string(QZ_BINARY_DIR) + "/test_level_file_" + std::to_string(getpid()) + ".bin";
        rows = {{4, 1, "000000133324", "0100000000000002"}, {8, 240, "000307", std::string(128, '9')}};
    }
    // The result is ignored, since a test may leave no file to remove.
    void TearDown() override { std::remove(path.c_str()); }

    // The raw column text of the first row.
    std::string storedData() const {
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        // Each step runs only if the one before it succeeded, and any failure gives an empty
        // string. The read-only flag also keeps a missing file from being created here.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT data FROM S_DATA WHERE gtype = 4 AND num = 1", -1, &stmt,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement, so it must be copied before the finalize below.
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        // Both calls accept null, so they need no check after a failed open or prepare.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }

    std::string path;
    std::vector<SourceRow> rows;
};

TEST_F(LevelFileTest, RoundTripsUnderAnyPassphrase) {
    // The passphrases have 15 and 29 characters, so neither matches an AES key length of 16, 24 or
    // 32 bytes.
    for (const std::string passphrase : {"first-pass-1234", "another one, longer than that"}) {
        std::string error;
        ASSERT_TRUE(buildLevelFile(path, rows, passphrase, error)) << error;
        EXPECT_EQ(storedData(), AESEncryptZeroFilled(rows[0].data, passphrase));
        std::vector<SourceRow> back;
        ASSERT_TRUE(readLevelFile(path, passphrase, back, error)) << error;
        ASSERT_EQ(back.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(back[i].gtype, rows[i].gtype);
            EXPECT_EQ(back[i].num, rows[i].num);
            EXPECT_EQ(back[i].data, rows[i].data);
            EXPECT_EQ(back[i].data2, rows[i].data2);
        }
    }
}

TEST_F(LevelFileTest, StoresNoPlainText) {
    std::string error;
    ASSERT_TRUE(buildLevelFile(path, rows, "pass", error));
    const std::string stored = storedData();
    // The 16 bytes of an AES block are written as 32 hex digits.
    EXPECT_EQ(stored.size(), 32u);  // 12 characters fill one block
    EXPECT_EQ(stored.find_first_not_of("0123456789abcdef"), std::string::npos);
    std::vector<SourceRow> back;
    // A wrong passphrase is not reported: the read succeeds and yields other text, so callers
    // cannot use the result to test a passphrase.
    ASSERT_TRUE(readLevelFile(path, "wrong", back, error));
    EXPECT_NE(back[0].data, rows[0].data);
}

TEST_F(LevelFileTest, ReportsMissingFileWithoutCreatingIt) {
    std::vector<SourceRow> back;
    std::string error;
    EXPECT_FALSE(readLevelFile(path, "pass", back, error));
    EXPECT_FALSE(error.empty());
    // SQLite's default open mode can create a missing file, so its absence is checked after the
    // failed read. Mode rb does not create one either.
    FILE* f = std::fopen(path.c_str(), "rb");
    EXPECT_EQ(f, nullptr);
    if (f != nullptr) {
        std::fclose(f);
    }
}

}  // namespace
}  // namespace qz::levels
