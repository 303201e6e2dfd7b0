/*
 * Finds dialog templates, menu templates and accelerator tables by name. Lookups check the entries
 * registered for tests first, then the functions the program registered in its resource table.
 * Test entries are kept in one static list per type, and registering a name again replaces the
 * earlier entry. A table function left empty makes its lookup give null or an empty path.
 */
#include <vector>

#include "platform/WTestTemplates.h"

namespace {

// Only pointers are stored, so each registered entry must outlive its lookups.
template <typename T>
std::vector<const T*>& Registered()
{
    static std::vector<const T*> entries;
    return entries;
}

template <typename T>
void Register(const T* entry)
{
    auto& entries = Registered<T>();
    // Registering a second "About" dialog drops the first, so lookups find the newer one.
    std::erase_if(entries, [entry](const T* e) { return e->name == entry->name; });
    entries.push_back(entry);
}

template <typename T>
const T* FindRegistered(std::string_view name)
{
    for (const T* e : Registered<T>())
        if (e->name == name) return e;
    return nullptr;
}

WResourceTables& ProgramTables()
{
    static WResourceTables tables;
    return tables;
}

}  // namespace

// The whole table is copied over any earlier one.
void RegisterResourceTables(const WResourceTables& tables) { ProgramTables() = tables; }

const WDialogTemplate* FindDialogTemplate(std::string_view name)
{
    const auto find = ProgramTables().dialog;
    return find ? find(name) : nullptr;
}

const WMenuTemplate* FindMenuTemplate(std::string_view name)
{
    const auto find = ProgramTables().menu;
    return find ? find(name) : nullptr;
}

const WAcceleratorTable* FindAcceleratorTable(std::string_view name)
{
    const auto find = ProgramTables().accelerators;
    return find ? find(name) : nullptr;
}

std::string_view ImageResourcePath(WResourceType type, int id)
{
    const auto find = ProgramTables().imagePath;
    return find ? find(type, id) : std::string_view();
}

void RegisterTestDialogTemplate(const WDialogTemplate* dialog) { Register(dialog); }
void RegisterTestMenuTemplate(const WMenuTemplate* menu) { Register(menu); }
void RegisterTestAcceleratorTable(const WAcceleratorTable* table) { Register(table); }

// A test template shadows a program template of the same name.
const WDialogTemplate* LookUpDialogTemplate(std::string_view name)
{
    if (const auto* t = FindRegistered<WDialogTemplate>(name)) return t;
    return FindDialogTemplate(name);
}

const WMenuTemplate* LookUpMenuTemplate(std::string_view name)
{
    if (const auto* t = FindRegistered<WMenuTemplate>(name)) return t;
    return FindMenuTemplate(name);
}

const WAcceleratorTable* LookUpAcceleratorTable(std::string_view name)
{
    if (const auto* t = FindRegistered<WAcceleratorTable>(name)) return t;
    return FindAcceleratorTable(name);
}
