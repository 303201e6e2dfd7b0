#include "common/PortSetting.h"

#include "common/Messages.h"
#include "common/ProgramPaths.h"
#include "platform/WProfile.h"

namespace {

constexpr const char* PortSection = "port";
constexpr const char* PortKey = "comport";

WFilePath SettingsFile()
{
    return ProgramFolder + SettingsFileName;
}

}  // namespace

WString ReadPortSetting()
{
    WString problem;
    const WString port = WGetProfileString(SettingsFile(), PortSection, PortKey, DefaultPort, &problem);
    if (!problem.IsEmpty()) LogLine("Nem olvashato a beallitasfajl, az alapertek (%s) marad: %s", DefaultPort,
                                    problem.c_str());
    return port;
}

bool WritePortSetting(const WString& port)
{
    WString problem;
    if (WWriteProfileString(SettingsFile(), PortSection, PortKey, port, &problem)) return true;
    LogLine("Nem sikerult felirni a beallitasfajlt (%s): %s", SettingsFile().c_str(), problem.c_str());
    return false;
}
