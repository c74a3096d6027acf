/*
 * Exercises the SQLite base class: how it encodes quotes in text, runs statements and behaves once
 * its connection is gone. Text is encoded before it goes into a statement and decoded when read
 * from a row, so the two must undo each other. After a failed open or a close, execute and query
 * must fail cleanly through their return values.
 */
#include <gtest/gtest.h>

#include "data/dbBaseClass.h"
#include "tests/fixtures/LevelFileFixture.h"

namespace {

// Exposes the inherited connection pointer, so that tests can see it become null.
class TestDb : public dbBaseClass {
  public:
    sqlite3* handle() const { return db; }
};

}  // namespace

TEST(DbBase, QuoteEscapingRoundTrips) {
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {
        {"it's Bob's", "it[QUATO]s Bob[QUATO]s"},
        {"no quotes", "no quotes"},
        {"''", "[QUATO][QUATO]"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dbBaseClass::textEncoding(c.plain), c.encoded);
        EXPECT_EQ(dbBaseClass::textEncoding(std::string(c.plain)), c.encoded);
        EXPECT_EQ(dbBaseClass::textDecoding(c.encoded), c.plain);
    }
    EXPECT_EQ(dbBaseClass::textEncoding(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(dbBaseClass::textDecoding(static_cast<const char*>(nullptr)), "");
}

TEST(DbBase, ExecutesQueriesAndDecodesText) {
    TempDir dir;
    TestDb db;
    ASSERT_TRUE(db.open(dir.file("t.db").c_str()));
    ASSERT_TRUE(db.execute("create table T (v text)"));
    // Unencoded, the apostrophe would end the SQL literal early. The second row holds NULL, which
    // must read back as an empty string.
    const std::string insert = "insert into T values ('" + dbBaseClass::textEncoding("it's") + "'), (NULL)";
    ASSERT_TRUE(db.execute(insert.c_str()));
    EXPECT_FALSE(db.execute("not sql at all"));

    sqlite3_stmt* stmt = db.query("select v from T order by rowid");
    ASSERT_NE(stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(dbBaseClass::getDecTextFromStmt(stmt, 0), "it's");
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(dbBaseClass::getDecTextFromStmt(stmt, 0), "");
    // Finalized here because query hands the statement to its caller, and SQLite does not fully
    // close a connection while statements remain.
    sqlite3_finalize(stmt);
    EXPECT_EQ(db.query("select nothing from nowhere"), nullptr);
}

TEST(DbBase, FailedOpenLeavesNothingOpen) {
    TempDir dir;
    TestDb db;
    // Opened successfully first, so that the failed open must also drop a working connection and
    // not go on using first.db.
    ASSERT_TRUE(db.open(dir.file("first.db").c_str()));
    // A directory that does not exist cannot hold the database.
    EXPECT_FALSE(db.open(dir.file("missing/sub/x.db").c_str()));
    EXPECT_EQ(db.handle(), nullptr);
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.execute("create table T (v)"));
    EXPECT_EQ(db.query("select 1"), nullptr);
    EXPECT_FALSE(db.open(nullptr));
}

TEST(DbBase, CloseEndsEveryOperation) {
    TempDir dir;
    TestDb db;
    ASSERT_TRUE(db.open(dir.file("t.db").c_str()));
    db.close();
    EXPECT_EQ(db.handle(), nullptr);
    EXPECT_FALSE(db.execute("create table T (v)"));
    EXPECT_EQ(db.query("select 1"), nullptr);
    db.close();  // closing twice is harmless
}
