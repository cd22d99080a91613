// Files written so that a failure never costs the file they replace: the
// bytes go to a new temporary file first, which takes the target's place
// only once it is complete. Header-only and window-free: the format library
// and the programs write alike.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "KernelApi.h"

// The file name part of a path: what follows its last separator.
inline const char* FileNamePartOf(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':')
            name = p + 1;
    return name;
}

// The folder part of a path as the temporary-name call takes it: up to and
// with the last separator, "." for a bare name.
inline std::string FolderOfPath(const char* path)
{
    std::string folder(path, FileNamePartOf(path));
    if (folder.empty())
        return ".";
    if (folder.back() == ':')
        folder += '.';  // "C:name": the drive's current folder
    return folder;
}

// A new, empty file of a name nobody uses yet in the target's own folder,
// for the bytes to go to before they replace the target: only a rename on
// one volume replaces a file in one step, so the file is never made
// anywhere else. Where the folder's path leaves no room for the system's
// temporary names, shorter ones of the same kind are tried, as long as the
// whole path stays valid. "" when none can be made: then nothing is
// written.
inline std::string MakeTemporaryFileBeside(const char* path)
{
    char name[MAX_PATH];
    std::string beside = FolderOfPath(path);
    if (beside.size() <= MAX_PATH - 14)
        return GetTempFileNameA(beside.c_str(), "~pv", 0, name) ? std::string(name) : std::string();
    std::string folder(path, FileNamePartOf(path));  // "C:name" stays "C:" here
    for (unsigned number = 1; number < 0x1000; ++number) {
        char suffix[16];
        snprintf(suffix, sizeof suffix, "~pv%X.tmp", number);
        std::string candidate = folder + suffix;
        if (candidate.size() >= MAX_PATH)
            candidate.resize(candidate.size() - 4);  // the same name without ".tmp"
        if (candidate.size() >= MAX_PATH)
            return "";
        HANDLE file = CreateFileA(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return candidate;
        }
        if (GetFileAttributesA(candidate.c_str()) == INVALID_FILE_ATTRIBUTES)
            return "";  // not taken, yet it cannot be made: no room, no access
    }
    return "";
}

// The temporary file takes the target's place by a rename on the same
// volume, never by a copy (a copy that fails part-way has already cut the
// target); false (and the temporary file gone) when it cannot, for one when
// another program holds the target.
inline bool ReplaceWithTemporaryFile(const std::string& temporary, const char* path)
{
    if (MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileA(temporary.c_str());
    return false;
}

// Writes length bytes as the whole of the file at path. On any failure (no
// room, no access, the file held open by another program) the old file
// stays as it was and the result is false.
inline bool WriteFileReplacing(const char* path, const void* bytes, size_t length)
{
    if (!path || !*path || strlen(path) >= MAX_PATH)
        return false;
    std::string temporary = MakeTemporaryFileBeside(path);
    if (temporary.empty())
        return false;
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    DWORD done = 0;
    bool written = length == 0 || (WriteFile(file, bytes, static_cast<DWORD>(length), &done, nullptr) && done == length);
    CloseHandle(file);
    if (!written) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return ReplaceWithTemporaryFile(temporary, path);
}
