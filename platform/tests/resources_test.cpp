// The resource data: every template, menu and image the windows look up.
#include <gtest/gtest.h>

#include <QImageReader>
#include <set>
#include <string>

#include "platform/WResources.h"

namespace {

// Walks the menu tree depth first and adds every nonzero command id to ids, failing on a repeat.
// Items with id 0 are not counted, but their sub-items are still walked, so children under an id-0
// item count too.
void CollectIds(const std::vector<WMenuTemplateItem>& items, std::set<int>& ids)
{
    for (const WMenuTemplateItem& item : items) {
        if (item.id != 0) {
            EXPECT_TRUE(ids.insert(item.id).second) << "command id " << item.id << " twice";
        }
        CollectIds(item.items, ids);
    }
}

TEST(Resources, TemplatesHaveUniqueItemIds)
{
    // Each of these five dialog templates must exist under its exact name, use the same font
    // string, and have no item id twice. Ids are checked only within one template, so two
    // templates may share an id.
    for (const char* name : {"ID_MainForm", "ID_About", "ID_Log", "ID_Serial_wait", "ID_Record"}) {
        const WDialogTemplate* t = FindDialogTemplate(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->name, name);
        EXPECT_EQ(t->font, "8.MS Sans Serif") << name;
        std::set<int> ids;
        for (const WDialogItemTemplate& item : t->items)
            EXPECT_TRUE(ids.insert(item.id).second) << name << ": item " << item.id << " twice";
    }
    // A name missing from the table gives null. Dialog and menu templates are looked up apart: the
    // dialog name ID_MainForm finds no menu.
    EXPECT_EQ(FindDialogTemplate("ID_Nothing"), nullptr);
    EXPECT_EQ(FindMenuTemplate("ID_MainForm"), nullptr);
}

TEST(Resources, MainFormItemsInIdOrder)
{
    const WDialogTemplate* t = FindDialogTemplate("ID_MainForm");
    ASSERT_NE(t, nullptr);
    std::vector<int> ids;
    for (const WDialogItemTemplate& item : t->items) ids.push_back(item.id);
    // 112 is missing, so the items run in ascending id order with one gap. The whole sequence is
    // compared, so the order in the template matters, not only the set of ids.
    const std::vector<int> expected{103, 104, 105, 106, 107, 108, 109, 110, 111,
                                    113, 114, 115, 116, 117, 118, 119, 120, 121};
    EXPECT_EQ(ids, expected);
}

TEST(Resources, AcceleratorsFireCommandsOfTheirMenu)
{
    const WMenuTemplate* menu = FindMenuTemplate("ID_MainForm_menuMain");
    const WAcceleratorTable* table = FindAcceleratorTable("ID_MainForm_menuMain");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(table, nullptr);
    // The four top-level items and everything under them hold 15 distinct nonzero command ids, as
    // counted by CollectIds.
    EXPECT_EQ(menu->items.size(), 4u);
    std::set<int> ids;
    CollectIds(menu->items, ids);
    EXPECT_EQ(ids.size(), 15u);
    std::string keys;
    // Each accelerator must fire a command found somewhere in the menu tree. keys records the
    // entries in table order, so the exact string below also fixes their order and each key's
    // command.
    for (const WAcceleratorTemplate& entry : table->entries) {
        EXPECT_TRUE(ids.count(entry.commandId)) << entry.key << " fires " << entry.commandId;
        keys += std::string(entry.key) + "=" + std::to_string(entry.commandId) + " ";
    }
    EXPECT_EQ(keys, "Ctrl+O=1001 Ctrl+S=1002 Ctrl+F=1007 Ctrl+M=1008 Ctrl+T=1009 Ctrl+J=1011 "
                    "Ctrl+D=1012 F1=1020 ");

    const WMenuTemplate* popup = FindMenuTemplate("ID_MainForm_popup");
    ASSERT_NE(popup, nullptr);
    std::vector<int> popupIds;
    for (const WMenuTemplateItem& item : popup->items) popupIds.push_back(item.id);
    // The third item has id 0 and is kept in the list, so its position is checked too.
    EXPECT_EQ(popupIds, (std::vector<int>{10000, 10001, 0, 10003}));
}

// Every image is embedded and readable at its size: the icons hold a 32 x 32
// image, the logo bitmap is 209 x 43.
TEST(Resources, ImagesAreEmbeddedByTypeAndId)
{
    // Icon ids 100 to 116 inclusive, 17 in all. reader.size() needs only the header, while read()
    // decodes the pixels, so both a wrong size and a broken body fail.
    for (int id = 100; id <= 116; ++id) {
        const std::string_view path = ImageResourcePath(WResourceType::Icon, id);
        ASSERT_FALSE(path.empty()) << "icon " << id;
        QImageReader reader(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
        EXPECT_EQ(reader.size(), QSize(32, 32)) << "icon " << id;
        EXPECT_FALSE(reader.read().isNull()) << "icon " << id << ": " << reader.errorString().toStdString();
    }
    const std::string_view logo = ImageResourcePath(WResourceType::Bitmap, 102);
    ASSERT_FALSE(logo.empty());
    // Bitmap 102 and icon 102 share a number but must give different paths, so the lookup is keyed
    // on type and id together.
    EXPECT_NE(logo, ImageResourcePath(WResourceType::Icon, 102));
    QImageReader reader(QString::fromUtf8(logo.data(), static_cast<qsizetype>(logo.size())));
    EXPECT_EQ(reader.size(), QSize(209, 43));
    EXPECT_FALSE(reader.read().isNull());

    // Bitmap 100 exists only as an icon, and icon 117 is one past the icon range: both give an
    // empty path.
    EXPECT_TRUE(ImageResourcePath(WResourceType::Bitmap, 100).empty());
    EXPECT_TRUE(ImageResourcePath(WResourceType::Icon, 117).empty());
}

}  // namespace
