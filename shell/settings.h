// The settings file and the shell's message box. The settings live in
// "settings.ini" beside the program, in its one section "Settings"; nothing
// else of the program touches the file.
#pragma once

#include <string>

// Full path of the settings file; empty until the first read or write.
extern std::string g_strSettingsPath;

// The stored value of key, or the default (null: empty) when the value is
// empty or missing, or the file, the section or the key is missing.
std::string ReadSetting(const char* key, const char* defaultValue);

// Stores value under key at once; a write that fails is ignored. A value
// with a line break or another control character is not written.
void WriteSetting(const char* key, const char* value);

// The text without its line breaks and other control characters: what a
// setting can keep of it.
std::string StorableSettingValue(const std::string& text);

// Shows text in a modal box captioned "Information" with the information
// icon, owned by the program's active window: OK alone when yesNo is 0, Yes
// and No otherwise. Returns IDOK, IDYES or IDNO, or 0 when no box could be
// shown.
int ShowInfoMessage(const char* text, int yesNo);
