// Load Settings, Save Settings and the writer of every settings key.
#include "CaptureApp.h"

#include <cstdio>
#include <cstring>

#include "../../../formats/Pictova.h"
#include "../../../framework/CString.h"

#include "AppServices.h"
#include "Settings.h"
#include "SettingsFileCopy.h"
#include "resource.h"

namespace {

// The "INI Files|*.ini|" filter with its bars turned into terminators.
void LoadIniFilter(char* filter, int size)
{
    if (!LoadStringA(AfxGetResourceHandle(), IDS_INI_FILTER, filter, size - 1))
        lstrcpynA(filter, "INI Files|*.ini|", size - 1);
    for (char* c = filter; *c; ++c)
        if (*c == '|')
            *c = '\0';
}

bool AskIniFile(bool save, char* path, int size)
{
    char filter[128] = {};
    LoadIniFilter(filter, sizeof filter);
    path[0] = '\0';
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = MainFrameWindow();
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = path;
    dialog.nMaxFile = size;
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    return (save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog)) != FALSE;
}

// A message naming the settings file.
void ShowSettingsFileMessage(int stringId)
{
    char format[512];
    if (!LoadStringA(AfxGetResourceHandle(), stringId, format, sizeof format))
        lstrcpynA(format, "%s", sizeof format);
    CString text;
    text.Format(format, SettingsPath);
    MessageBoxA(MainFrameWindow(), text, ApplicationTitle, MB_OK | MB_ICONEXCLAMATION);
}

// Told at the first write to the settings file that fails.
void TellSettingsNotSaved() { ShowSettingsFileMessage(IDS_SETTINGS_NOT_SAVED); }

// The current settings written into a new file beside the target, which
// then replaces it: a copy of the settings file (the print options are
// kept there too), or an empty file while there is none yet, with every
// key written over. False when the target is a folder or read-only, or
// anything could not be written; the target is then as it was.
bool SaveCurrentSettingsAs(const char* target)
{
    const DWORD attributes = GetFileAttributesA(target);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return false;
    char temporary[kSettingsPathSize];
    if (snprintf(temporary, sizeof temporary, "%s.tmp", target) >= int(sizeof temporary))
        return false;
    SettingsCopyResult copied = CopySettingsFileBytes(SettingsPath, temporary);
    if (copied == kSettingsCopyReadFailed && GetFileAttributesA(SettingsPath) == INVALID_FILE_ATTRIBUTES) {
        HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            copied = kSettingsCopied;
        }
    }
    if (copied != kSettingsCopied) {
        DeleteFileA(temporary);
        return false;
    }
    // The writers write the settings file: for this once, the new file.
    char settingsFile[kSettingsPathSize];
    lstrcpynA(settingsFile, SettingsPath, sizeof settingsFile);
    lstrcpynA(SettingsPath, temporary, sizeof SettingsPath);
    void (*reporter)() = SettingsWriteFailed;
    SettingsWriteFailed = nullptr;
    const int failures = SettingsWriteFailureCount();
    WriteAllSettings();
    const bool written = SettingsWriteFailureCount() == failures;
    SettingsWriteFailed = reporter;
    lstrcpynA(SettingsPath, settingsFile, sizeof SettingsPath);
    if (!written || !MoveFileExA(temporary, target, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temporary);
        return false;
    }
    return true;
}

}  // namespace

void WatchSettingsWrites() { SettingsWriteFailed = TellSettingsNotSaved; }

void ShowSettingsResetFailure() { ShowSettingsFileMessage(IDS_SETTINGS_NOT_RESET); }

bool CopySettingsFile(const char* from, const char* to)
{
    SettingsCopyResult result = CopySettingsFileBytes(from, to);
    if (result == kSettingsCopyNoMemory)
        ShowStringMessage(IDS_INSUFFICIENT_MEMORY);
    else if (result == kSettingsCopyReadFailed)
        DisplayFormatErrorMsg(kErrCannotOpen);
    else if (result == kSettingsCopyWriteFailed)
        ShowSettingsFileMessage(IDS_SETTINGS_NOT_SAVED);
    return result == kSettingsCopied;
}

void XCaptureApp::OnOptionsLoadSettings()
{
    char path[MAX_PATH];
    if (!AskIniFile(false, path, sizeof path))
        return;
    // Nothing is reloaded from a copy that did not happen.
    if (!CopySettingsFile(path, SettingsPath))
        return;
    LoadRunModeAndSession();
    LoadAllSettings();
}

void XCaptureApp::OnOptionsSaveSettings()
{
    char path[MAX_PATH];
    if (!AskIniFile(true, path, sizeof path - 4))
        return;
    AddIniExtension(path, sizeof path);
    // Refused as an image save refuses: a read-only file, a folder, a file
    // that cannot be written.
    if (!SaveCurrentSettingsAs(path))
        DisplayFormatErrorMsg(kErrCannotCreate);
}

void WriteAllSettings()
{
    WriteCapturePageSettings();
    WriteBlackWhiteSettings();
    WriteFrameSettings();
    WriteClockSettings();
    WriteHotkeySettings();
    WriteSnapshotButtonSettings();
    WriteSessionValues();
    SaveSessionSettings();
}
