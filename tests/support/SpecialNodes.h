// Files that are not regular files, all of the test's own: a FIFO in its
// folder and the terminal side of a pseudo-terminal it opened. A save through
// a name linked to one of them must leave the node as it was; no system node
// is ever named, so a faulty save cannot replace one.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

class SpecialNodes {
public:
    struct Node {
        std::string kind;  // for the test's trace
        std::string path;
        struct stat before {};
    };

    explicit SpecialNodes(const TempFolder& folder)
    {
        const std::string fifo = folder.File("fifo");
        if (mkfifo(fifo.c_str(), 0666) != 0) ADD_FAILURE() << "mkfifo: " << fifo;
        Add("FIFO", fifo);
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        const char* terminal = master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0 ? ptsname(master_)
                                                                                              : nullptr;
        if (!terminal) ADD_FAILURE() << "no pseudo-terminal";
        else Add("pseudo-terminal", terminal);
    }
    ~SpecialNodes()
    {
        if (master_ >= 0) close(master_);
    }
    SpecialNodes(const SpecialNodes&) = delete;
    SpecialNodes& operator=(const SpecialNodes&) = delete;

    const std::vector<Node>& All() const { return nodes_; }

    // A symbolic link at link to the node.
    static void LinkTo(const Node& node, const std::string& link)
    {
        std::filesystem::remove(link);
        std::filesystem::create_symlink(node.path, link);
    }
    // The same node of the same kind, and the link still a link to it.
    static bool Unchanged(const Node& node, const std::string& link)
    {
        struct stat now {};
        return std::filesystem::is_symlink(link) && stat(link.c_str(), &now) == 0 &&
               now.st_dev == node.before.st_dev && now.st_ino == node.before.st_ino &&
               (now.st_mode & S_IFMT) == (node.before.st_mode & S_IFMT);
    }

private:
    void Add(const char* kind, const std::string& path)
    {
        Node node{kind, path, {}};
        if (stat(path.c_str(), &node.before) != 0) ADD_FAILURE() << "stat: " << path;
        nodes_.push_back(node);
    }

    int master_ = -1;
    std::vector<Node> nodes_;
};
