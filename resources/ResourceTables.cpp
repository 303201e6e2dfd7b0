// The lookup of resources by name (templates, menus, accelerator tables) and
// by type and id (images: 102 is both a bitmap and an icon).
#include <array>
#include <initializer_list>

#include "resources/ResourceData.h"

namespace {

template <class Resource>
const Resource* FindByName(std::string_view name, std::initializer_list<const Resource& (*)()> accessors)
{
    for (const auto accessor : accessors) {
        const Resource& resource = accessor();
        if (resource.name == name) return &resource;
    }
    return nullptr;
}

struct ImageResource {
    WResourceType type;
    int id;
    std::string_view path;  // in the embedded resource files
};

constexpr std::array ImageResources{
    ImageResource{WResourceType::Icon, 100, ":/icons/100.svg"},  // hand-held instrument
    ImageResource{WResourceType::Icon, 101, ":/icons/101.svg"},  // book with a question mark
    ImageResource{WResourceType::Icon, 102, ":/icons/102.svg"},  // printer
    ImageResource{WResourceType::Icon, 103, ":/icons/103.svg"},  // line chart
    ImageResource{WResourceType::Icon, 104, ":/icons/104.svg"},  // instrument with an arrow out
    ImageResource{WResourceType::Icon, 105, ":/icons/105.svg"},  // green tick
    ImageResource{WResourceType::Icon, 106, ":/icons/106.svg"},  // red exclamation mark
    ImageResource{WResourceType::Icon, 107, ":/icons/107.svg"},  // clipboard
    ImageResource{WResourceType::Icon, 108, ":/icons/108.svg"},  // eraser
    ImageResource{WResourceType::Icon, 109, ":/icons/109.svg"},  // open folder
    ImageResource{WResourceType::Icon, 110, ":/icons/110.svg"},  // saving into a folder
    ImageResource{WResourceType::Icon, 111, ":/icons/111.svg"},  // several documents into a folder
    ImageResource{WResourceType::Icon, 112, ":/icons/112.svg"},  // empty image
    ImageResource{WResourceType::Icon, 113, ":/icons/113.svg"},  // download to the instrument
    ImageResource{WResourceType::Icon, 114, ":/icons/114.svg"},  // table copied to the clipboard
    ImageResource{WResourceType::Icon, 115, ":/icons/115.svg"},  // two overlapping windows
    ImageResource{WResourceType::Icon, 116, ":/icons/116.svg"},  // key
    ImageResource{WResourceType::Bitmap, 102, ":/bitmaps/102.svg"},  // program name, 209 x 43
};

const WDialogTemplate* DialogTemplateNamed(std::string_view name)
{
    return FindByName<WDialogTemplate>(
        name, {&MainFormTemplate, &AboutTemplate, &LogTemplate, &SerialWaitTemplate, &RecordTemplate,
               &StandardTemplate, &PasswordTemplate, &NameWarningTemplate, &TabSzigEllTemplate, &TabHurokTemplate,
               &TabAtviteliTemplate, &TabVonaliTemplate, &TabTavolvegiTemplate, &TabKozelvegiTemplate,
               &TabReflexiosTemplate, &TabVonaliImpTemplate, &TabJelzajTemplate, &TabJelzajathallasTemplate,
               &TabLezaroTemplate, &DiagramTemplate});
}

const WMenuTemplate* MenuTemplateNamed(std::string_view name)
{
    return FindByName<WMenuTemplate>(name, {&MainFormMenu, &MainFormPopup, &StandardMenu});
}

const WAcceleratorTable* AcceleratorTableNamed(std::string_view name)
{
    return FindByName<WAcceleratorTable>(name, {&MainFormAccelerators, &StandardAccelerators});
}

std::string_view ImagePathOf(WResourceType type, int id)
{
    for (const ImageResource& image : ImageResources)
        if (image.type == type && image.id == id) return image.path;
    return {};
}

// The tables are handed to the class library as the program starts, before
// main; the library is linked whole (resources/CMakeLists.txt), so this file
// is in every program and test that links it.
[[maybe_unused]] const bool Registered =
    (RegisterResourceTables({&DialogTemplateNamed, &MenuTemplateNamed, &AcceleratorTableNamed, &ImagePathOf}),
     true);

}  // namespace
