/*
 * Reads and writes the serial port under section "port", key "comport" of the settings file in the
 * program folder, logging any problem the profile layer reports.
 */
#include "common/PortSetting.h"

#include "common/Messages.h"
#include "common/ProgramPaths.h"
#include "platform/WProfile.h"

namespace {

constexpr const char* PortSection = "port";
constexpr const char* PortKey = "comport";

}  // namespace

WFilePath PortSettingsFile()
{
    return ProgramFolder + SettingsFileName;
}

WString ReadPortSetting()
{
    WString problem;
    const WString port = WGetProfileString(PortSettingsFile(), PortSection, PortKey, DefaultPort, &problem);
    // A read problem is only logged; the caller still gets whatever WGetProfileString returned.
    if (!problem.IsEmpty()) LogLine("Nem olvashato a beallitasfajl, az alapertek (%s) marad: %s", DefaultPort,
                                    problem.c_str());
    return port;
}

bool WritePortSetting(const WString& port, WString* problem)
{
    WString why;
    if (WWriteProfileString(PortSettingsFile(), PortSection, PortKey, port, &why)) return true;
    LogLine("Nem sikerult felirni a beallitasfajlt (%s): %s", PortSettingsFile().c_str(), why.c_str());
    // problem is optional, and the reason has already been logged before it is copied out.
    if (problem) *problem = why;
    return false;
}
