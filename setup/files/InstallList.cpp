/*
 * Holds the installer's fixed lists: the files copied, the shortcuts made, the extra files of the
 * install folder, the settings files of the Windows folder, and the desktop and group links to
 * remove, each with a count taken from its array size. Helpers bound the install folder's length
 * by the longest file name, test for a drive-letter path, format a megabyte text, and write and
 * read one recorded file entry of the form name,size.
 */
#include "InstallList.h"

#include <cstdio>
#include <cstring>

const char* const kInstallFiles[] = {
    "Kaptura99.exe", "Kapthook.dll", "Pictova.dll",   "Pagent.dll",     "Kaptura99.hlp", "Kaptura99.cnt",
    "Logo.png",      "Readme.txt",   "Uninstall.txt", "Pixorama99.exe", "Morfix99.exe",
};
// The count follows from the array, so adding a name needs no other change.
const size_t kInstallFileCount = sizeof kInstallFiles / sizeof kInstallFiles[0];

bool IsOptionalInstallFile(const char* name)
{
    // Only these two may be missing from the distribution; the names must match exactly, case
    // included.
    return strcmp(name, "Kaptura99.hlp") == 0 || strcmp(name, "Kaptura99.cnt") == 0;
}

const char kProgramGroupName[] = "Kaptura99";

const ShortcutEntry kShortcuts[] = {
    {"Kaptura99.lnk", kDesktop, "Kaptura99.exe", "Kaptura 99"},
    {"Kaptura99.lnk", kStartMenu, "Kaptura99.exe", "Kaptura 99"},
    {"Kaptura99.lnk", kStartUp, "Kaptura99.exe", "Kaptura 99"},
    {"Kaptura99.lnk", kProgramGroup, "Kaptura99.exe", "Kaptura 99"},
    {"Readme.lnk", kProgramGroup, "Readme.txt", "Readme.txt"},
    {"Uninstall.lnk", kProgramGroup, "Uninstall.txt", "Uninstall.txt"},
    {"Online User's Guide.lnk", kProgramGroup, "Kaptura99.hlp", "Kaptura99.hlp"},
    {"Pixorama99.lnk", kProgramGroup, "Pixorama99.exe", "Pixorama99"},
    {"Morfix99.lnk", kProgramGroup, "Morfix99.exe", "Morfix99"},
};
const size_t kShortcutCount = sizeof kShortcuts / sizeof kShortcuts[0];

const char* const kInstallFolderExtras[] = {
    "Kaptura99.fts", "Kaptura99.gid", "Kaptur~1.fts", "Kaptur~1.gid", "Kaptura99.ini",
};
const size_t kInstallFolderExtraCount = sizeof kInstallFolderExtras / sizeof kInstallFolderExtras[0];

const char* const kWindowsFolderSettings[] = {"Kaptura99.ini", "KTPrint.ini", "Pixorama.ini", "Morfixvert.ini"};
const size_t kWindowsFolderSettingCount = sizeof kWindowsFolderSettings / sizeof kWindowsFolderSettings[0];

const char* const kDesktopLinksToRemove[] = {"Kaptura99.lnk", "Pixorama99.lnk", "Morfix99.lnk"};
const size_t kDesktopLinksToRemoveCount = sizeof kDesktopLinksToRemove / sizeof kDesktopLinksToRemove[0];

const char* const kGroupLinksToRemove[] = {
    "Kaptura99.lnk", "Readme.lnk", "Uninstall.lnk", "Online User's Guide.lnk", "Pixorama99.lnk", "Morfix99.lnk",
};
const size_t kGroupLinksToRemoveCount = sizeof kGroupLinksToRemove / sizeof kGroupLinksToRemove[0];

size_t LongestInstallFileName()
{
    size_t longest = 0;
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        size_t length = strlen(kInstallFiles[i]);
        if (length > longest)
            longest = length;
    }
    return longest;
}

// A path must stay below maxPath characters (its terminator needs the last
// place).
size_t LongestInstallFolder(size_t maxPath)
{
    // The longest listed name, "Pixorama99.exe", has 14 characters, so taken is 16 and with a
    // maxPath of 260 a folder may have up to 244.
    size_t taken = 1 + LongestInstallFileName() + 1;   // "\", the name, the terminator
    // A maxPath at or below taken leaves 0, so no folder fits.
    return maxPath > taken ? maxPath - taken : 0;
}

bool InstallFolderFits(size_t folderLength, size_t maxPath)
{
    // An empty folder never fits.
    return folderLength > 0 && folderLength <= LongestInstallFolder(maxPath);
}

bool IsFullDrivePath(const char* folder)
{
    // The && stops at the first mismatch, so a string shorter than three characters is never read
    // past its terminator; "C:\Kaptura" passes, "C:Kaptura" and "\Kaptura" do not.
    char letter = folder[0];
    bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    return isLetter && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/');
}

void FormatRecordedFile(const char* name, uint32_t size, char* out, size_t outSize)
{
    // For example "Pagent.dll" of 40960 bytes becomes "Pagent.dll,40960".
    snprintf(out, outSize, "%s,%lu", name, static_cast<unsigned long>(size));
}

bool ParseRecordedFile(const char* value, const char** listedName, uint32_t* size)
{
    // The last comma splits name from size; a value with no comma or nothing after it is refused.
    const char* comma = strrchr(value, ',');
    if (!comma || comma[1] == 0)
        return false;
    size_t nameLength = static_cast<size_t>(comma - value);
    const char* found = nullptr;
    for (size_t i = 0; i < kInstallFileCount && !found; ++i) {
        if (strlen(kInstallFiles[i]) == nameLength && strncmp(kInstallFiles[i], value, nameLength) == 0)
            found = kInstallFiles[i];
    }
    if (!found)
        return false;
    unsigned long long number = 0;
    for (const char* digit = comma + 1; *digit; ++digit) {
        if (*digit < '0' || *digit > '9')
            return false;
        number = number * 10 + static_cast<unsigned>(*digit - '0');
        // Checked after each digit, so "Logo.png,4294967296" is refused while 4294967295 is
        // accepted.
        if (number > 0xFFFFFFFFull)
            return false;
    }
    *listedName = found;
    *size = static_cast<uint32_t>(number);
    return true;
}

void FormatMegabytes(uint32_t bytes, char* out, size_t outSize)
{
    // For example 1572864 bytes gives "1.50MB".
    snprintf(out, outSize, "%0.2fMB", bytes / 1048576.0);
}
