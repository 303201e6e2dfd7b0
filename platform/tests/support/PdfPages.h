// The pages of a printed PDF file as pictures (grey, at a low resolution,
// drawn by poppler's pdftoppm), in their order: pages drawn alike compare
// equal, pages drawn differently do not.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"

inline std::vector<std::string> PdfPagePictures(const std::string& pdf)
{
    constexpr int DotsPerInch = 50;
    TempFolder folder;
    const std::string prefix = (folder.Path() / "page").string();
    const std::string command = "pdftoppm -gray -r " + std::to_string(DotsPerInch) + " '" + pdf + "' '" + prefix + "'";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "pdftoppm could not draw " << pdf;
        return {};
    }
    // page-1.pgm, ... with as many digits as the last page has: their order.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> pages;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        pages.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return pages;
}

// The pages as letters, one for each different page in the order they first
// appear: "ABAB" for two pages printed twice, collated.
inline std::string PageLetters(const std::vector<std::string>& pages)
{
    std::vector<std::string> seen;
    std::string letters;
    for (const std::string& page : pages) {
        const auto found = std::find(seen.begin(), seen.end(), page);
        letters += static_cast<char>('A' + (found - seen.begin()));
        if (found == seen.end()) seen.push_back(page);
    }
    return letters;
}
