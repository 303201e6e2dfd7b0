/*
 * Adapts a WAtomicFile to the toolkit's device interface: Create opens the temporary file and then
 * the device, writeData passes each block straight through, and Commit closes the device before
 * the file replaces its target.
 */
#include "platform/AtomicFileDevice.h"

#include "platform/WQtText.h"

AtomicFileDevice::AtomicFileDevice(const WFilePath& target) : file_(target) {}

bool AtomicFileDevice::Create()
{
    if (!file_.Open()) {
        setErrorString(ToQString(file_.ErrorText()));
        return false;
    }
    return open(QIODevice::WriteOnly);
}

bool AtomicFileDevice::Commit()
{
    close();
    const bool committed = file_.Commit();
    if (!committed) setErrorString(ToQString(file_.ErrorText()));
    return committed;
}

qint64 AtomicFileDevice::readData(char* /*data*/, qint64 /*maxSize*/)
{
    // The device is write-only, so every read fails.
    return -1;
}

qint64 AtomicFileDevice::writeData(const char* data, qint64 size)
{
    // A negative size is refused the same way as a write the file rejected.
    if (size < 0 || !file_.Write(data, static_cast<std::size_t>(size))) {
        setErrorString(ToQString(file_.ErrorText()));
        return -1;
    }
    return size;
}
