// Settings files with the Windows profile rules: reading and writing a key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/WProfile.h"

namespace {

namespace fs = std::filesystem;

class ProfileTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::path(testing::TempDir()) /
                  ("profile_" + std::to_string(getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = WFilePath(WString((folder_ / "NDQ2000.INI").string()));
    }
    void TearDown() override { fs::remove_all(folder_); }

    void WriteFile(const std::string& content) const
    {
        std::ofstream(file_.c_str(), std::ios::binary) << content;
    }
    std::string ReadFile() const
    {
        std::ifstream in(file_.c_str(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    WString Read(const char* section, const char* key) const
    {
        return WGetProfileString(file_, section, key, "DEFAULT");
    }

    fs::path folder_;
    WFilePath file_;
};

TEST_F(ProfileTest, ReadsWithTheWindowsRules)
{
    const struct {
        const char* content;
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"[port]\r\ncomport=COM2\r\n", "port", "comport", "COM2"},
        {"[port]\ncomport=COM2\n", "port", "comport", "COM2"},
        {"[port]\ncomport=COM2", "port", "comport", "COM2"},             // no final line end
        {"[PORT]\r\nComPort=COM2\r\n", "port", "comport", "COM2"},       // names ignore letter case
        {"[port]\ncomport=com2\n", "Port", "COMPORT", "com2"},           // values keep it
        {"  [ port ]  \n  comport  =  COM2  \n", "port", "comport", "COM2"},
        {"[port]\ncomport=\"COM2\"\n", "port", "comport", "COM2"},
        {"[port]\ncomport=' COM2 '\n", "port", "comport", " COM2 "},     // inside quotes blanks stay
        {"[port]\ncomport=\"COM2\n", "port", "comport", "\"COM2"},       // unmatched quote stays
        {"[port]\ncomport=COM2 ; second port\n", "port", "comport", "COM2 ; second port"},
        {"[port]\n;comport=COM1\ncomport=COM2\n", "port", "comport", "COM2"},
        {"[port]\n; comport=COM1\n", "port", "comport", "DEFAULT"},
        {"\xEF\xBB\xBF[port]\r\ncomport=COM2\r\n", "port", "comport", "COM2"},
        {"[port]\ncomport\nbroken line\ncomport=COM2\n", "port", "comport", "COM2"},
        {"[port]\ncomport=COM2\ncomport=COM1\n", "port", "comport", "COM2"},              // first key wins
        {"[port]\ncomport=COM2\n[port]\ncomport=COM1\n", "port", "comport", "COM2"},      // first section wins
        {"[port]\nspeed=9600\n[port]\ncomport=COM1\n", "port", "comport", "DEFAULT"},
        {"[other]\ncomport=COM2\n", "port", "comport", "DEFAULT"},
        {"[port]\nspeed=9600\n", "port", "comport", "DEFAULT"},
        {"comport=COM2\n[port]\n", "port", "comport", "DEFAULT"},      // a key before any section
        {"[port]\ncomport=\n", "port", "comport", ""},                 // an empty value is a value
        {"[port]\ncomport=a=b\n", "port", "comport", "a=b"},
        {"", "port", "comport", "DEFAULT"},
    };
    for (const auto& c : cases) {
        WriteFile(c.content);
        EXPECT_EQ(Read(c.section, c.key), c.expected) << c.content;
    }
}

TEST_F(ProfileTest, MissingFileGivesTheDefault)
{
    EXPECT_EQ(Read("port", "comport"), "DEFAULT");
    EXPECT_FALSE(file_.Exists());  // reading creates nothing
}

TEST_F(ProfileTest, WriteKeepsEveryOtherLineAndItsLineEnds)
{
    const struct {
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        // replaced in place, the other lines as they were
        {"; beállítások\r\n[port]\r\n  ComPort = COM1  \r\nspeed=9600\r\n\r\n[other]\r\nx=1\r\n",
         "port", "comport", "COM2",
         "; beállítások\r\n[port]\r\ncomport=COM2\r\nspeed=9600\r\n\r\n[other]\r\nx=1\r\n"},
        // LF files stay LF
        {"[port]\ncomport=COM1\n", "port", "comport", "COM2", "[port]\ncomport=COM2\n"},
        // a new key goes after the section's last line, before the blank line
        {"[port]\r\nspeed=9600\r\n\r\n[other]\r\nx=1\r\n", "port", "comport", "COM2",
         "[port]\r\nspeed=9600\r\ncomport=COM2\r\n\r\n[other]\r\nx=1\r\n"},
        // a missing section is added at the end
        {"[other]\r\nx=1\r\n", "port", "comport", "COM1", "[other]\r\nx=1\r\n[port]\r\ncomport=COM1\r\n"},
        // only the first matching section and key change
        {"[port]\ncomport=COM1\ncomport=COM1\n[port]\ncomport=COM1\n", "PORT", "comport", "COM2",
         "[port]\ncomport=COM2\ncomport=COM1\n[port]\ncomport=COM1\n"},
        // a comment that looks like the key is left alone
        {"[port]\n;comport=COM1\n", "port", "comport", "COM2", "[port]\n;comport=COM1\ncomport=COM2\n"},
        // the byte-order mark stays
        {"\xEF\xBB\xBF[port]\r\ncomport=COM1\r\n", "port", "comport", "COM2",
         "\xEF\xBB\xBF[port]\r\ncomport=COM2\r\n"},
    };
    for (const auto& c : cases) {
        WriteFile(c.before);
        EXPECT_TRUE(WWriteProfileString(file_, c.section, c.key, c.value)) << c.before;
        EXPECT_EQ(ReadFile(), c.after) << c.before;
        EXPECT_EQ(WGetProfileString(file_, c.section, c.key, ""), c.value) << c.before;
    }
}

TEST_F(ProfileTest, WriteCreatesTheFile)
{
    ASSERT_TRUE(WWriteProfileString(file_, "port", "comport", "COM2"));
    EXPECT_EQ(ReadFile(), "[port]\r\ncomport=COM2\r\n");
    ASSERT_TRUE(WWriteProfileString(file_, "port", "comport", "COM1"));
    EXPECT_EQ(ReadFile(), "[port]\r\ncomport=COM1\r\n");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(ProfileTest, UnwritableFolderGivesFalse)
{
    // Paths that cannot be written even by the superuser: a folder that does
    // not exist, and a "folder" that is a file.
    WriteFile("[port]\r\ncomport=COM1\r\n");
    for (const std::string& path : {folder_.string() + "/nincs/NDQ2000.INI", std::string(file_.c_str()) + "/NDQ2000.INI"}) {
        EXPECT_FALSE(WWriteProfileString(WFilePath(WString(path)), "port", "comport", "COM2")) << path;
    }
    EXPECT_EQ(ReadFile(), "[port]\r\ncomport=COM1\r\n");
}

}  // namespace
