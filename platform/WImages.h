// Icons and image lists loaded from the resources.
#pragma once

#include <memory>
#include <vector>

#include "platform/WObject.h"

class QIcon;
class QPixmap;

// Holds a toolkit object that must not outlive the application run; the run
// operation releases every live holder at its end.
class WToolkitHolder {
public:
    WToolkitHolder();
    virtual ~WToolkitHolder();
    WToolkitHolder(const WToolkitHolder&) = delete;
    WToolkitHolder& operator=(const WToolkitHolder&) = delete;
    virtual void ReleaseToolkitObjects() = 0;
    static void ReleaseAll();
};

class WIcon : public WObject, public WToolkitHolder {
public:
    WIcon();
    ~WIcon() override;
    // Loads icon resource id; false when there is none.
    bool Load(int resourceId);
    void ReleaseToolkitObjects() override;
    const QIcon* Icon() const { return icon_.get(); }

private:
    std::unique_ptr<QIcon> icon_;
};

class WImageList : public WObject, public WToolkitHolder {
public:
    WImageList();
    ~WImageList() override;
    bool Create(int width, int height, bool mask, int initial, int grow);
    // Appends the icon's image; returns its index or -1.
    int Add(const WIcon& icon);
    int Count() const { return static_cast<int>(images_.size()); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void ReleaseToolkitObjects() override;
    const QPixmap* Image(int index) const;

private:
    int width_ = 16;
    int height_ = 16;
    std::vector<std::unique_ptr<QPixmap>> images_;
};
