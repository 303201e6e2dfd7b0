/*
 * Keeps a registry of live toolkit holders, and icons and image lists built from image resources.
 * Each holder adds itself to the registry when constructed and removes itself when destroyed, so
 * ReleaseAll reaches only live ones. An image list renders each added icon into a pixmap at the
 * list's size.
 */
#include "platform/WImages.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <algorithm>

#include "platform/WQtText.h"
#include "platform/WResources.h"

namespace {

// Built on first call, so it exists before the first holder registers.
std::vector<WToolkitHolder*>& Holders()
{
    static std::vector<WToolkitHolder*> holders;
    return holders;
}

}  // namespace

WToolkitHolder::WToolkitHolder()
{
    Holders().push_back(this);
}

WToolkitHolder::~WToolkitHolder()
{
    std::erase(Holders(), this);
}

void WToolkitHolder::ReleaseAll()
{
    // A release may end other holders' lives; walk a copy and skip the gone.
    const std::vector<WToolkitHolder*> holders = Holders();
    for (WToolkitHolder* holder : holders)
        if (std::find(Holders().begin(), Holders().end(), holder) != Holders().end())
            holder->ReleaseToolkitObjects();
}

WIcon::WIcon() = default;
WIcon::~WIcon() = default;

bool WIcon::Load(int resourceId)
{
    // Cleared first: a failed load leaves Icon() null, and Add then returns -1.
    icon_.reset();
    const std::string_view path = ImageResourcePath(WResourceType::Icon, resourceId);
    if (path.empty() || !QGuiApplication::instance() || !QFile::exists(ToQString(path))) return false;
    auto icon = std::make_unique<QIcon>(ToQString(path));
    if (icon->isNull()) return false;
    icon_ = std::move(icon);
    return true;
}

void WIcon::ReleaseToolkitObjects()
{
    icon_.reset();
}

WImageList::WImageList() = default;
WImageList::~WImageList() = default;

bool WImageList::Create(int width, int height, bool, int initial, int)
{
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    images_.clear();
    // A negative initial count reserves nothing; the mask and grow arguments are ignored.
    images_.reserve(initial > 0 ? static_cast<std::size_t>(initial) : 0);
    return true;
}

int WImageList::Add(const WIcon& icon)
{
    if (!icon.Icon()) return -1;
    // Rendered once at the current size; a later Create clears the list.
    images_.push_back(std::make_unique<QPixmap>(icon.Icon()->pixmap(width_, height_)));
    return Count() - 1;
}

void WImageList::ReleaseToolkitObjects()
{
    images_.clear();
}

const QPixmap* WImageList::Image(int index) const
{
    // An index outside 0..Count()-1 gives null.
    if (index < 0 || index >= Count()) return nullptr;
    return images_[static_cast<std::size_t>(index)].get();
}
