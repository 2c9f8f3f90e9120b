// The password file pair and the stored password form.
#include "PasswFile.h"
#include "PasswordHash.h"
#include "Paths.h"
#include "TestSupport.h"

namespace {

// The read fills the globals behind G() and the write takes its values from them, so each file
// test here reads before it writes.
class ShellPasswFile : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeRoot();
        filePath = realDataRoot() + "passw.dat";
    }
    QString filePath; // the file the test reads and writes
};

TEST_F(ShellPasswFile, TwoValueFileLoadsAndGainsAnEmptyThirdLineOnWrite)
{
    writeBytes(filePath, lines({"abc", "1"}));
    // Planted so that the empty value checked below proves the read resets the field when the file
    // has no third line.
    G().PasswYobi = "left over";
    ASSERT_EQ(yomiPassw(filePath), ReadStatus::Ok);
    EXPECT_EQ(G().Password, "abc");
    EXPECT_EQ(G().DataSentaku[0], 1);
    EXPECT_EQ(G().PasswYobi, "");
    ASSERT_TRUE(hozonPassw(filePath));
    EXPECT_EQ(readBytes(filePath), lines({"abc", "1", ""}));
}

TEST_F(ShellPasswFile, SpareTextIsWrittenBackAsRead)
{
    writeBytes(filePath, lines({"", "0", "spare"}));
    ASSERT_EQ(yomiPassw(filePath), ReadStatus::Ok);
    EXPECT_EQ(G().PasswYobi, "spare");
    ASSERT_TRUE(hozonPassw(filePath));
    EXPECT_EQ(readBytes(filePath), lines({"", "0", "spare"}));
}

TEST_F(ShellPasswFile, MissingEmptyOrBadFlagFails)
{
    // Has to run before the loop, whose writes create the file.
    EXPECT_EQ(yomiPassw(filePath), ReadStatus::Missing);
    // In turn: no bytes at all, a password with no flag line, and a flag that is not a number.
    const QList<QByteArray> bad = {QByteArray(), lines({"abc"}), lines({"abc", "x"})};
    for (const QByteArray& b : bad) {
        writeBytes(filePath, b);
        G().Password = "before";
        EXPECT_EQ(yomiPassw(filePath), ReadStatus::Damaged) << b.toStdString();
    }
}

TEST(ShellPasswordHash, StoredFormIsSaltedHashWithoutCommas)
{
    // The comma in the password gives the check for commas below something to catch.
    const QString a = hashPassword("abc,def");
    const QString b = hashPassword("abc,def");
    EXPECT_TRUE(a.startsWith(passwordHashPrefix));
    EXPECT_FALSE(a.contains(','));
    EXPECT_FALSE(a.contains("abc"));
    // Equal passwords give different stored forms, so only checkPassword can tell whether one
    // matches.
    EXPECT_NE(a, b); // salted
    EXPECT_TRUE(isPasswordHash(a));
    EXPECT_TRUE(checkPassword("abc,def", a));
    EXPECT_TRUE(checkPassword("abc,def", b));
    EXPECT_FALSE(checkPassword("ABC,DEF", a));
    EXPECT_FALSE(checkPassword("abc,de", a));
    EXPECT_FALSE(checkPassword("", a));
    // An empty password is stored as empty text, not as a hash.
    EXPECT_EQ(hashPassword(""), "");
}

TEST(ShellPasswordHash, HashSurvivesThePasswordFile)
{
    TempDrive drive;
    drive.makeRoot();
    const QString filePath = realDataRoot() + "passw.dat";
    const QString h = hashPassword("ｶﾅ漢字");
    G().Password = h;
    ASSERT_TRUE(hozonPassw(filePath));
    // Cleared so that the value compared below can only come from the file.
    G().Password.clear();
    ASSERT_EQ(yomiPassw(filePath), ReadStatus::Ok);
    EXPECT_EQ(G().Password, h);
    EXPECT_TRUE(checkPassword("ｶﾅ漢字", G().Password));
    EXPECT_FALSE(checkPassword("カナ漢字", G().Password)); // width counts
}

TEST(ShellPasswordHash, ClearTextOfAnOlderFileIsComparedExactly)
{
    // Text without the prefix is compared as it stands, so case and a trailing space count.
    EXPECT_FALSE(isPasswordHash("secret"));
    EXPECT_TRUE(checkPassword("secret", "secret"));
    EXPECT_FALSE(checkPassword("Secret", "secret"));
    EXPECT_FALSE(checkPassword("secret ", "secret"));
    EXPECT_TRUE(checkPassword("", ""));
}

TEST(ShellPasswordHash, BrokenHashMatchesNothing)
{
    const QString broken = QString(passwordHashPrefix) + "not base64!";
    EXPECT_FALSE(isPasswordHash(broken));
    // Text that has the prefix but is no valid hash is not compared as clear text, or it would
    // match itself here.
    EXPECT_FALSE(checkPassword(broken, broken));
    EXPECT_FALSE(checkPassword("", broken));
    // A hash cut short no longer verifies.
    const QString h = hashPassword("pw");
    EXPECT_FALSE(checkPassword("pw", h.left(h.size() - 8)));
}

} // namespace
