/*
 * Reads and writes values in one section of an INI file beside the program. Its path is derived
 * from the executable's path on first use and kept in g_strSettingsPath. The file also holds the
 * shell's information message box.
 */
#include "shell/settings.h"

#include <vector>

#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/system.h"

std::string g_strSettingsPath;

namespace {

constexpr char kSection[] = "Settings";
constexpr DWORD kValueBufferSize = 32768;

const char* SettingsPath()
{
    if (g_strSettingsPath.empty()) {
        std::string program = GetModuleFileNameA();
        // With no '/', rfind gives npos and npos + 1 wraps to 0, so the path becomes a bare
        // "settings.ini".
        g_strSettingsPath = program.substr(0, program.rfind('/') + 1) + "settings.ini";
    }
    return g_strSettingsPath.c_str();
}

} // namespace

std::string ReadSetting(const char* key, const char* defaultValue)
{
    const char* path = SettingsPath();
    std::vector<char> buffer(kValueBufferSize);
    // A null default makes a missing key read as empty, which is then replaced by defaultValue.
    GetPrivateProfileStringA(kSection, key, nullptr, buffer.data(), kValueBufferSize, path);
    std::string value = buffer.data();
    if (value.empty() && defaultValue != nullptr)
        value = defaultValue;
    return value;
}

void WriteSetting(const char* key, const char* value)
{
    WritePrivateProfileStringA(kSection, key, value, SettingsPath());
}

std::string StorableSettingValue(const std::string& text)
{
    std::string kept;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            kept += c;
    return kept;
}

int ShowInfoMessage(const char* text, int yesNo)
{
    return MessageBoxA(text, "Information", yesNo ? MB_YESNO | MB_ICONINFORMATION : MB_ICONINFORMATION);
}
