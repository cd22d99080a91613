/*
 * Copies a settings file whole. The source is read into one movable global block, written under
 * the target's name plus ".tmp", and only that complete temporary file is moved over the target.
 * ReadWhole hands back the block only on success and frees it itself otherwise;
 * CopySettingsFileBytes frees it after the write, whether or not the write succeeded.
 * AddIniExtension completes a Save Settings name before it is used.
 */
#include "SettingsFileCopy.h"

#include <cstdio>
#include <cstring>

#include "../../../framework/kernel/KernelApi.h"

namespace {

// The source's bytes in a movable block (size may be 0); false on failure.
SettingsCopyResult ReadWhole(const char* from, HGLOBAL* block, DWORD* size)
{
    HANDLE file = CreateFileA(from, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return kSettingsCopyReadFailed;
    *size = GetFileSize(file, nullptr);
    if (*size == INVALID_FILE_SIZE) {
        CloseHandle(file);
        return kSettingsCopyReadFailed;
    }
    *block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, *size ? *size : 1);
    if (!*block) {
        CloseHandle(file);
        return kSettingsCopyNoMemory;
    }
    void* bytes = GlobalLock(*block);
    DWORD done = 0;
    // A read shorter than the file size counts as a failure, so a partly read source is never
    // copied.
    BOOL read = *size == 0 || (ReadFile(file, bytes, *size, &done, nullptr) && done == *size);
    GlobalUnlock(*block);
    CloseHandle(file);
    if (!read) {
        // On failure the block is freed here and zeroed, so the caller has nothing to free.
        GlobalFree(*block);
        *block = 0;
        return kSettingsCopyReadFailed;
    }
    return kSettingsCopied;
}

bool WriteWhole(const char* path, HGLOBAL block, DWORD size)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    void* bytes = GlobalLock(block);
    DWORD done = 0;
    // A size of 0 writes nothing, and the target is still created empty.
    BOOL written = size == 0 || (WriteFile(file, bytes, size, &done, nullptr) && done == size);
    GlobalUnlock(block);
    CloseHandle(file);
    return written != FALSE;
}

}  // namespace

SettingsCopyResult CopySettingsFileBytes(const char* from, const char* to)
{
    // A folder or a read-only file is never replaced, as an image save
    // refuses them (Wine's move would replace a read-only file).
    const DWORD attributes = GetFileAttributesA(to);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (0x10 /* a folder */ | FILE_ATTRIBUTE_READONLY)))
        return kSettingsCopyWriteFailed;
    HGLOBAL block = 0;
    DWORD size = 0;
    SettingsCopyResult result = ReadWhole(from, &block, &size);
    if (result != kSettingsCopied)
        return result;
    char temporary[600];
    // The temporary file sits beside the target, so the move replaces it within the same folder.
    snprintf(temporary, sizeof temporary, "%s.tmp", to);
    bool written = WriteWhole(temporary, block, size);
    // The bytes are either on disk or not by now, so the block goes before the move in both cases.
    GlobalFree(block);
    if (!written || !MoveFileExA(temporary, to, MOVEFILE_REPLACE_EXISTING)) {
        // Any failure removes the temporary file and leaves the target as it was.
        DeleteFileA(temporary);
        return kSettingsCopyWriteFailed;
    }
    return kSettingsCopied;
}

void AddIniExtension(char* path, size_t size)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    // Any dot in the file name counts as an extension, so "a.b" gets nothing added.
    if (strchr(name, '.'))
        return;
    size_t length = strlen(path);
    // The check leaves room for four characters and the terminating zero: in a 10-byte buffer a
    // 5-character name becomes 9 characters plus the zero; a longer name is left as it is.
    if (length + 4 < size)
        memcpy(path + length, ".ini", 5);
}
