// A write-only toolkit device whose bytes go into a WAtomicFile: the target
// is replaced only by Commit, and a write that failed is kept in mind, for
// writers that do not look at what their writes return (the toolkit's PDF
// writer). Layer internal.
#pragma once

#include <QIODevice>

#include "platform/WAtomicFile.h"

class AtomicFileDevice : public QIODevice {
public:
    explicit AtomicFileDevice(const WFilePath& target);

    // Creates the temporary file beside the target and opens the device for
    // writing; false (with ErrorText) when the file cannot be made or the
    // target may not be written.
    bool Create();
    // Closes the device and puts the bytes in the target's place; false when
    // any write or the replacement failed, and then no temporary file is left.
    bool Commit();
    const WString& ErrorText() const { return file_.ErrorText(); }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    WAtomicFile file_;
};
