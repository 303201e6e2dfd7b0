// The pages of a printed PDF file as pictures (grey or as printed, at a low
// resolution, drawn by poppler's pdftoppm), in their order: pages drawn alike
// compare equal, pages drawn differently do not.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"

enum class PdfPageColours { Grey, AsPrinted };

// Each picture is a PGM file, or as printed a PPM one: a header, then the
// pixels row by row.
inline std::vector<std::string> PdfPagePictures(const std::string& pdf,
                                                PdfPageColours colours = PdfPageColours::Grey)
{
    constexpr int DotsPerInch = 50;
    TempFolder folder;
    const std::string prefix = (folder.Path() / "page").string();
    const std::string command = std::string("pdftoppm ") + (colours == PdfPageColours::Grey ? "-gray " : "") +
                                "-r " + std::to_string(DotsPerInch) + " '" + pdf + "' '" + prefix + "'";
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

// The pixels of a page printed as PPM (PdfPageColours::AsPrinted) whose red,
// green and blue are not all the same, and those that are not white.
struct PageInk {
    int coloured = 0, inked = 0;
};

inline PageInk InkOf(const std::string& ppm)
{
    std::istringstream in(ppm);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();  // the one white space before the pixels
    PageInk ink;
    if (magic != "P6" || maximum != 255) {
        ADD_FAILURE() << "not a picture in colour: " << magic;
        return ink;
    }
    const std::string pixels = ppm.substr(static_cast<std::size_t>(in.tellg()));
    for (std::size_t at = 0; at + 2 < pixels.size(); at += 3) {
        const unsigned char r = pixels[at], g = pixels[at + 1], b = pixels[at + 2];
        if (r != g || g != b) ++ink.coloured;
        if (r != 255 || g != 255 || b != 255) ++ink.inked;
    }
    return ink;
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

// Copies and order asked of a print, and the sheets they give: the pages of
// the single copy as letters ("CBA": the third page first).
struct SheetsAsked {
    int copies;
    bool collate, reverse;
    const char* sheets;
};

// The sheets' pictures, each page taken from the pictures of the single copy.
inline std::vector<std::string> SheetPictures(const std::vector<std::string>& once, const char* sheets)
{
    std::vector<std::string> pictures;
    for (const char* sheet = sheets; *sheet; ++sheet) {
        const auto page = static_cast<std::size_t>(*sheet - 'A');
        pictures.push_back(page < once.size() ? once[page] : std::string());
    }
    return pictures;
}

// Each case, printed by print(copies, collate, reverse) into the pictures of
// its sheets, gives the sheets it asks, each its page as the single copy has it.
template <typename Print>
void ExpectSheetsAsAsked(const std::vector<std::string>& once, std::initializer_list<SheetsAsked> cases, Print print)
{
    for (const SheetsAsked& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copies << (c.collate ? " collated" : " uncollated")
                                        << (c.reverse ? " reversed" : "") << ": " << c.sheets);
        const std::vector<std::string> expected = SheetPictures(once, c.sheets);
        const std::vector<std::string> printed = print(c.copies, c.collate, c.reverse);
        EXPECT_EQ(printed.size(), expected.size());
        EXPECT_TRUE(printed == expected) << "each sheet is its page as the single copy has it";
    }
}
