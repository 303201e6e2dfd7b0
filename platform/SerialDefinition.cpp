/*
 * Turns a mode-command style definition into DCB settings. ParseCommDefinition lowercases the
 * text, splits it at spaces and tabs into key=value entries and hands each to ApplyEntry.
 * ApplyEntry checks the value with the small parsers above and writes one DCB field or flag.
 * Everything happens on a copy that starts from the caller's DCB with flow control reset, and the
 * caller's DCB is assigned only after every entry has passed.
 */
#include "platform/SerialDefinition.h"

#include <charconv>
#include <string>

namespace {

// ASCII-only lowercasing: bytes outside A-Z pass through unchanged.
std::string Lower(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// Accepts only plain decimal digits that fill the whole text. An empty text, a sign, trailing
// characters as in "9600x", or a value beyond DWORD all fail.
bool Number(std::string_view text, DWORD& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "on" or "off".
bool Switch(std::string_view value, bool& on)
{
    if (value == "on") on = true;
    else if (value == "off") on = false;
    else return false;
    return true;
}

// "off", "on", "hs" (handshake) and, for RTS, "tg" (toggle): the DTR_CONTROL_
// and RTS_CONTROL_ values share their numbers.
bool LineControl(std::string_view value, bool toggleAllowed, DWORD& control)
{
    if (value == "off") control = RTS_CONTROL_DISABLE;
    else if (value == "on") control = RTS_CONTROL_ENABLE;
    else if (value == "hs") control = RTS_CONTROL_HANDSHAKE;
    else if (toggleAllowed && value == "tg") control = RTS_CONTROL_TOGGLE;
    else return false;
    return true;
}

void SetFlag(DCB& dcb, DWORD flag, bool on)
{
    if (on) dcb.Flags |= flag;
    else dcb.Flags &= ~flag;
}

// Replaces one multi-bit field of Flags. The old bits under mask are cleared, and the shifted
// control is clipped to the mask so an oversized value cannot touch neighbouring flags.
void SetControl(DCB& dcb, DWORD mask, int shift, DWORD control)
{
    dcb.Flags = (dcb.Flags & ~mask) | ((control << shift) & mask);
}

// Takes one lowercase key and value; false for an unknown key or a refused value, and the caller
// then gives up the whole definition.
bool ApplyEntry(std::string_view key, std::string_view value, DCB& dcb)
{
    bool on = false;
    DWORD number = 0;
    if (key == "baud") {
        // Only zero is refused here; whether the speed is in the terminal's speed table is decided
        // when the DCB is applied.
        if (!Number(value, number) || number == 0) return false;
        dcb.BaudRate = number;
    } else if (key == "parity") {
        if (value.size() != 1) return false;
        switch (value[0]) {
        case 'n': dcb.Parity = NOPARITY; break;
        case 'o': dcb.Parity = ODDPARITY; break;
        case 'e': dcb.Parity = EVENPARITY; break;
        case 'm': dcb.Parity = MARKPARITY; break;
        case 's': dcb.Parity = SPACEPARITY; break;
        default: return false;
        }
        // The Parity flag turns on parity checking, so it follows the chosen scheme: "n" clears
        // it, any other letter sets it.
        SetFlag(dcb, DcbFlag::Parity, dcb.Parity != NOPARITY);
    } else if (key == "data") {
        if (!Number(value, number) || number < 5 || number > 8) return false;
        dcb.ByteSize = static_cast<BYTE>(number);
    } else if (key == "stop") {
        // "1.5" is accepted for any data size here; DcbToTermios refuses it unless ByteSize is 5.
        if (value == "1") dcb.StopBits = ONESTOPBIT;
        else if (value == "1.5") dcb.StopBits = ONE5STOPBITS;
        else if (value == "2") dcb.StopBits = TWOSTOPBITS;
        else return false;
    } else if (key == "xon") {
        if (!Switch(value, on)) return false;
        SetFlag(dcb, DcbFlag::OutX | DcbFlag::InX, on);
    } else if (key == "octs") {
        if (!Switch(value, on)) return false;
        SetFlag(dcb, DcbFlag::OutxCtsFlow, on);
    } else if (key == "odsr") {
        if (!Switch(value, on)) return false;
        SetFlag(dcb, DcbFlag::OutxDsrFlow, on);
    } else if (key == "idsr") {
        if (!Switch(value, on)) return false;
        SetFlag(dcb, DcbFlag::DsrSensitivity, on);
    } else if (key == "dtr") {
        DWORD control = 0;
        if (!LineControl(value, false, control)) return false;
        SetControl(dcb, DcbFlag::DtrControlMask, DcbFlag::DtrControlShift, control);
    } else if (key == "rts") {
        DWORD control = 0;
        if (!LineControl(value, true, control)) return false;
        SetControl(dcb, DcbFlag::RtsControlMask, DcbFlag::RtsControlShift, control);
    } else if (key == "to") {
        if (!Switch(value, on)) return false;  // write time-outs: this layer never waits
    } else {
        return false;
    }
    return true;
}

}  // namespace

DWORD ParseCommDefinition(std::string_view definition, DCB& dcb)
{
    // The defaults below go into this copy, so a definition that fails halfway leaves no trace.
    // Entries not named keep the caller's values, apart from the flow-control and line defaults
    // set here.
    DCB result = dcb;
    result.Flags |= DcbFlag::Binary;
    SetFlag(result, DcbFlag::OutX | DcbFlag::InX | DcbFlag::OutxCtsFlow | DcbFlag::OutxDsrFlow |
                        DcbFlag::DsrSensitivity,
            false);
    SetControl(result, DcbFlag::DtrControlMask, DcbFlag::DtrControlShift, DTR_CONTROL_ENABLE);
    SetControl(result, DcbFlag::RtsControlMask, DcbFlag::RtsControlShift, RTS_CONTROL_ENABLE);

    // Lowercasing the whole text makes keys and values case-insensitive: "Parity=N" reaches
    // ApplyEntry as key "parity" with value "n".
    const std::string text = Lower(definition);
    std::size_t position = 0;
    bool any = false;
    while (position < text.size()) {
        if (text[position] == ' ' || text[position] == '\t') {
            ++position;
            continue;
        }
        // An entry runs to the next space or tab, or to the end. For example, "baud=9600  data=8"
        // gives "baud=9600", then "data=8" after the skipped blanks.
        std::size_t end = text.find_first_of(" \t", position);
        if (end == std::string::npos) end = text.size();
        const std::string_view entry(text.data() + position, end - position);
        const std::size_t equals = entry.find('=');
        // The value starts after the first '='. An entry without one is refused, "=8" gives an
        // empty key that ApplyEntry refuses, and a repeated key overwrites the earlier value.
        if (equals == std::string_view::npos) return ERROR_INVALID_PARAMETER;
        if (!ApplyEntry(entry.substr(0, equals), entry.substr(equals + 1), result))
            return ERROR_INVALID_PARAMETER;
        any = true;
        position = end;
    }
    // Text that is empty or only blanks holds no entry and is refused.
    if (!any) return ERROR_INVALID_PARAMETER;
    dcb = result;
    return ERROR_SUCCESS;
}
