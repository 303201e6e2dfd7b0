// Settings files with the Windows profile rules: reading and writing a key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/WProfile.h"
#include "support/SpecialNodes.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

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

// What is not a settings file to be read reads as a missing one, at once,
// and says why; none of it is replaced by a write, and the program goes on.
TEST_F(ProfileTest, WhatIsNoRegularFileReadsAsMissingWithAReasonAndIsNeverReplaced)
{
    TempFolder nodes;
    SpecialNodes special(nodes);
    std::vector<SpecialNodes::Node> cases = special.All();
    fs::create_directory(nodes.Path() / "mappa");
    cases.push_back({"folder", nodes.File("mappa"), {}});
    stat(cases.back().path.c_str(), &cases.back().before);
    const std::string name = file_.c_str();
    for (const SpecialNodes::Node& node : cases) {
        SCOPED_TRACE(node.kind);
        for (const bool linked : {true, false}) {
            fs::remove_all(name);
            if (linked) SpecialNodes::LinkTo(node, name);
            else if (node.kind == "FIFO") mkfifo(name.c_str(), 0666);
            else continue;
            WString problem;
            EXPECT_EQ(WGetProfileString(file_, "port", "comport", "COM1", &problem), "COM1");
            EXPECT_EQ(problem, WString(name + ": nem szabályos fájl"));
            EXPECT_FALSE(WWriteProfileString(file_, "port", "comport", "COM2", &problem));
            EXPECT_NE(problem.Std().find("nem szabályos fájl"), std::string::npos) << problem.Std();
            if (linked) {
                EXPECT_TRUE(SpecialNodes::Unchanged(node, name));
            } else {
                EXPECT_TRUE(fs::is_fifo(name));
            }
        }
    }
    fs::remove_all(name);
    EXPECT_TRUE(fs::is_empty(folder_)) << "no temporary file left";
}

// A file larger than a settings file can be reads as missing without being
// read, and a write keeps it. So does a write that would take a file at the
// limit past it: nothing is written that the next read would refuse.
TEST_F(ProfileTest, NoWriteLeavesAFileLargerThanTheReadTakes)
{
    const std::string start = "[port]\ncomport=COM2\n";
    const WString tooLarge = WString::Format("%s: nagyobb, mint %zu bájt", file_.c_str(), MaxProfileBytes);
    const WString wouldPass =
        WString::Format("%s: a beállítással nagyobb lenne, mint %zu bájt", file_.c_str(), MaxProfileBytes);
    const struct {
        std::size_t size;
        const char* read;
        WString readProblem;
        WString writeProblem;
    } cases[] = {
        {MaxProfileBytes, "COM2", WString(), wouldPass},
        {MaxProfileBytes + 1, "COM1", tooLarge, tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        WriteFile(start);
        fs::resize_file(file_.c_str(), c.size);  // sparse: zeros after the key
        const std::string before = ReadFile();
        WString problem;
        EXPECT_EQ(WGetProfileString(file_, "port", "comport", "COM1", &problem), c.read);
        EXPECT_EQ(problem, c.readProblem);
        for (const char* port : {"COM1", "COM2"}) {
            EXPECT_FALSE(WWriteProfileString(file_, "port", "comport", port, &problem)) << port;
            EXPECT_EQ(problem, c.writeProblem) << port;
            EXPECT_TRUE(ReadFile() == before) << port << ": the file is kept byte for byte";
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1) << "no temporary file";
    // One byte below, the write fits: it only ends the last line.
    WriteFile(start);
    fs::resize_file(file_.c_str(), MaxProfileBytes - 1);
    EXPECT_TRUE(WWriteProfileString(file_, "port", "comport", "COM1"));
    EXPECT_EQ(WGetProfileString(file_, "port", "comport", "?"), "COM1");
    EXPECT_LE(fs::file_size(file_.c_str()), MaxProfileBytes);
}

// A file that may be written but not read reads as missing and says why; a
// write keeps it, since a file of the one key would lose every other line.
TEST_F(ProfileTest, AnUnreadableFileReadsAsMissingWithAReasonAndAWriteKeepsIt)
{
    const std::string content = "[port]\ncomport=COM2\n[egyeb]\nnyelv=hu\n";
    WriteFile(content);
    chmod(file_.c_str(), 0222);
    chmod(folder_.c_str(), 0777);  // the unprivileged user may make files beside it
    WString problem;
    {
        Unprivileged user;
        EXPECT_EQ(WGetProfileString(file_, "port", "comport", "COM1", &problem), "COM1");
        EXPECT_NE(problem.Std().find("open: "), std::string::npos) << problem.Std();
        problem.Clear();
        EXPECT_FALSE(WWriteProfileString(file_, "port", "comport", "COM1", &problem));
        EXPECT_NE(problem.Std().find("open: "), std::string::npos) << problem.Std();
    }
    chmod(file_.c_str(), 0644);
    EXPECT_EQ(ReadFile(), content);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1) << "no temporary file";
    // Simply missing is no problem.
    fs::remove(file_.c_str());
    EXPECT_EQ(WGetProfileString(file_, "port", "comport", "COM1", &problem), "COM1");
    EXPECT_TRUE(problem.IsEmpty()) << problem.Std();
}

// The write goes through a link into its target, refuses a read-only file
// (whoever runs it), and never touches a name planted beside the file.
TEST_F(ProfileTest, WriteFollowsTheLinkKeepsAReadOnlyFileAndIgnoresPlantedNames)
{
    const fs::path elsewhere = folder_ / "masik.ini";
    std::ofstream(elsewhere, std::ios::binary) << "[port]\r\ncomport=COM1\r\n";
    fs::create_symlink(elsewhere, file_.c_str());
    const fs::path victim = folder_ / "aldozat.txt";
    std::ofstream(victim, std::ios::binary) << "marad";
    fs::create_symlink(victim, std::string(file_.c_str()) + ".tmp");

    ASSERT_TRUE(WWriteProfileString(file_, "port", "comport", "COM2"));
    EXPECT_TRUE(fs::is_symlink(file_.c_str()));
    EXPECT_EQ(ReadFile(), "[port]\r\ncomport=COM2\r\n");
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "marad");

    fs::remove(file_.c_str());
    WriteFile("[port]\r\ncomport=COM1\r\n");
    chmod(file_.c_str(), 0444);
    WString problem;
    EXPECT_FALSE(WWriteProfileString(file_, "port", "comport", "COM2", &problem));
    EXPECT_NE(problem.Std().find("access"), std::string::npos) << problem.Std();
    EXPECT_EQ(ReadFile(), "[port]\r\ncomport=COM1\r\n");
    EXPECT_EQ(fs::status(file_.c_str()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace
