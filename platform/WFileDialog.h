// The open/save file dialog (the toolkit's own, not a desktop portal).
#pragma once

#include <utility>
#include <vector>

#include "platform/WFilePath.h"
#include "platform/WImages.h"
#include "platform/WObject.h"
#include "platform/WString.h"

class WForm;

struct WFileFilter {
    WString name;     // "Mérési adatbázis fájl (*.maf)"
    WString pattern;  // "*.maf"; matched case-insensitively; "*.*" lists every file
};

class WFileDialog : public WObject, public WToolkitHolder {
public:
    WFileDialog();
    ~WFileDialog() override;
    void SetOwner(WForm* owner) { owner_ = owner; }
    void SetFlags(unsigned flags) { flags_ = flags; }
    // A missing folder opens the program folder.
    void SetFolder(const WString& folder) { folder_ = folder; }
    void SetOkCaption(const WString& caption) { okCaption_ = caption; }
    // Runs the dialog; false on Cancel. Accepts a new name and asks no
    // overwrite question of its own.
    bool Run(WForm* owner, const WString& initialName, const WString& title,
             const std::vector<WFileFilter>& filters);
    WFilePath Path() const { return path_; }
    void ReleaseToolkitObjects() override {}

private:
    WForm* owner_ = nullptr;
    unsigned flags_ = 0;
    WString folder_;
    WString okCaption_;
    WFilePath path_;
};
