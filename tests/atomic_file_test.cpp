// Replacing a file all at once: permissions, symbolic links, failures.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/WAtomicFile.h"
#include "support/SpecialNodes.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

bool Save(const std::string& path, const std::string& text)
{
    WAtomicFile file(WFilePath(path.c_str()));
    return file.Open() && file.Write(text.data(), text.size()) && file.Commit();
}

std::string Text(const std::string& path)
{
    const auto bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

TEST(AtomicFile, NewFileGetsTheUsualModeLessTheUmask)
{
    TempFolder folder;
    const mode_t previous = umask(027);
    const bool saved = Save(folder.File("uj.maf"), "abc");
    umask(previous);
    ASSERT_TRUE(saved);
    EXPECT_EQ(Text(folder.File("uj.maf")), "abc");
    EXPECT_EQ(ModeOf(folder.File("uj.maf")), 0640u);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"uj.maf"}));
}

TEST(AtomicFile, ReplacedFileKeepsItsPermissions)
{
    TempFolder folder;
    const std::string path = folder.File("regi.maf");
    WriteBytes(path, {'o', 'l', 'd'});
    chmod(path.c_str(), 0604);
    ASSERT_TRUE(Save(path, "new"));
    EXPECT_EQ(Text(path), "new");
    EXPECT_EQ(ModeOf(path), 0604u);
}

// A file without write permission is not replaced, though its folder would
// allow it and root could: the old bytes stay and nothing is left beside it.
TEST(AtomicFile, TargetWithoutAnyWriteBitIsRefusedForRootToo)
{
    TempFolder folder;
    const std::string path = folder.File("vedett.maf");
    WriteBytes(path, {'o', 'l', 'd'});
    chmod(path.c_str(), 0444);
    WAtomicFile file(WFilePath(path.c_str()));
    EXPECT_FALSE(file.Open());
    EXPECT_NE(file.ErrorText().Std().find("access"), std::string::npos) << file.ErrorText().Std();
    EXPECT_EQ(Text(path), "old");
    EXPECT_EQ(ModeOf(path), 0444u);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"vedett.maf"}));
}

// The temporary file beside the target has a short name of its own, so the
// longest name the file system takes is saved too.
TEST(AtomicFile, NameOfTheLongestLengthSaves)
{
    TempFolder folder;
    constexpr std::size_t NameMax = 255;
    for (const std::size_t length : {std::size_t{250}, NameMax}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'm') + ".maf";
        ASSERT_TRUE(Save(folder.File(name), "abc"));
        EXPECT_EQ(Text(folder.File(name)), "abc");
    }
    EXPECT_EQ(folder.Names().size(), 2u);
}

TEST(AtomicFile, SymbolicLinkIsWrittenThrough)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "archiv");
    const std::string target = folder.File("archiv/valodi.maf");
    WriteBytes(target, {'o', 'l', 'd'});
    const std::string link = folder.File("link.maf");
    std::filesystem::create_symlink("archiv/valodi.maf", link);
    ASSERT_TRUE(Save(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Text(target), "new");

    // A dangling link makes its target.
    const std::string dangling = folder.File("ures.maf");
    std::filesystem::create_symlink("archiv/meg-nincs.maf", dangling);
    ASSERT_TRUE(Save(dangling, "first"));
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(Text(folder.File("archiv/meg-nincs.maf")), "first");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"archiv", "link.maf", "ures.maf"}));
}

// What is not a regular file once the links are followed is never replaced,
// named directly or through a link: the rename would leave a regular file in
// the place of the FIFO, the terminal, the socket or the folder.
TEST(AtomicFile, TargetThatIsNoRegularFileIsRefusedAndKept)
{
    TempFolder folder;
    SpecialNodes special(folder);
    std::vector<SpecialNodes::Node> nodes = special.All();
    std::filesystem::create_directory(folder.Path() / "mappa");
    const std::string socketPath = folder.File("socket");
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    for (const auto& [kind, path] : {std::pair{"folder", folder.File("mappa")}, std::pair{"socket", socketPath}}) {
        SpecialNodes::Node node{kind, path, {}};
        stat(path.c_str(), &node.before);
        nodes.push_back(node);
    }
    const std::vector<std::string> names = folder.Names();

    const std::string link = folder.File("link.maf");
    for (const SpecialNodes::Node& node : nodes) {
        SCOPED_TRACE(node.kind);
        SpecialNodes::LinkTo(node, link);
        WAtomicFile file(WFilePath(link.c_str()));
        EXPECT_FALSE(file.Open());
        EXPECT_EQ(file.ErrorText(), WString::Format("%s: nem szabályos fájl", node.path.c_str()));
        EXPECT_FALSE(file.Write("new", 3));
        EXPECT_FALSE(file.Commit());
        EXPECT_TRUE(SpecialNodes::Unchanged(node, link));
    }
    // The FIFO by its own name.
    EXPECT_FALSE(Save(nodes[0].path, "new"));
    EXPECT_TRUE(std::filesystem::is_fifo(nodes[0].path));
    close(listener);
    std::filesystem::remove(link);
    EXPECT_EQ(folder.Names(), names) << "no temporary file left";
}

TEST(AtomicFile, NothingChangesUntilASuccessfulCommit)
{
    TempFolder folder;
    const std::string path = folder.File("a.maf");
    WriteBytes(path, {'o', 'l', 'd'});
    {
        WAtomicFile file(WFilePath(path.c_str()));
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("new", 3));
        EXPECT_EQ(Text(path), "old");
        EXPECT_EQ(folder.Names().size(), 2u);  // the temporary file beside it
    }
    EXPECT_EQ(Text(path), "old");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.maf"}));

    // A FIFO put in the target's place after the open is not replaced.
    WAtomicFile file(WFilePath(path.c_str()));
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("new", 3));
    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.ErrorText(), WString::Format("%s: nem szabályos fájl", path.c_str()));
    EXPECT_TRUE(std::filesystem::is_fifo(path));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.maf"}));
}

TEST(AtomicFile, TargetTheUserMayNotWriteIsRefusedInAWritableFolder)
{
    TempFolder folder;
    chmod(folder.Path().c_str(), 0777);  // the rename alone would replace the file
    const std::string path = folder.File("vedett.smf");
    WriteBytes(path, {'o', 'l', 'd'});
    chmod(path.c_str(), 0444);
    {
        Unprivileged user;
        WAtomicFile file(WFilePath(path.c_str()));
        EXPECT_FALSE(file.Open());
        EXPECT_EQ(file.ErrorText(), WString::Format("access: %s", std::strerror(EACCES)));
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(Text(path), "old");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"vedett.smf"}));
}

TEST(AtomicFile, MissingFolderFailsWithAReason)
{
    TempFolder folder;
    WAtomicFile file(WFilePath(folder.File("nincs/a.maf").c_str()));
    EXPECT_FALSE(file.Open());
    EXPECT_FALSE(file.ErrorText().IsEmpty());
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_FALSE(file.Commit());
}

}  // namespace
