/*
 * Builds the automatic file names of the capture's file destination, working in place in the
 * caller's char buffer. FileNamePart finds where the file name starts, and both the numbering and
 * the time stamp work only from there. TakeFreeNumberedName moves the number on with
 * IncrementFileNameNumber and asks the disk through GetFileAttributesA after each step until a
 * name names no file.
 */
#include "CaptureFileNames.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "../../../framework/kernel/KernelApi.h"

const char* FileNamePart(const char* path)
{
    const char* name = path;
    for (const char* at = path; *at; ++at)
        if (*at == '\\' || *at == '/')
            name = at + 1;
    return name;
}

char* FileNamePart(char* path)
{
    // The writable overload reuses the const scan and turns its result back into an offset into
    // the caller's own buffer.
    return path + (FileNamePart(static_cast<const char*>(path)) - path);
}

void IncrementFileNameNumber(char* path)
{
    char* name = FileNamePart(path);
    char* dot = strrchr(name, '.');
    // dot == name is a name such as ".bmp", which has no stem to hold a number.
    if (!dot || dot == name)
        return;
    // KAPT0019.BMP: the 9 becomes 0 and the loop moves left, the 1 becomes 2 and the loop returns,
    // giving KAPT0020.BMP.
    for (char* digit = dot - 1; digit >= name && *digit >= '0' && *digit <= '9'; --digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
}

bool TakeFreeNumberedName(char* path)
{
    const std::string first = path;
    for (int tried = 0; tried < 10000; ++tried) {
        if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
            return true;
        IncrementFileNameNumber(path);
        if (first == path)
            break;   // round to the start, or no number to move on
    }
    // The loop has moved the number on, so a failure writes the caller's first text back.
    memcpy(path, first.c_str(), first.size() + 1);
    return false;
}

bool MakeTimeStampFileName(char* path, size_t size, const struct tm& local)
{
    char* name = FileNamePart(path);
    const char* dot = strrchr(name, '.');
    const char* extension = dot ? dot : "";
    const size_t folderLength = static_cast<size_t>(name - path);
    char stamped[64];
    // Each field is two digits, so day 5 at 14:03:09 gives the eight characters 05140309; the
    // stamp is longer only when a field is out of its usual range.
    int length = snprintf(stamped, sizeof stamped, "%02d%02d%02d%02d", local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec);
    if (length < 0 || static_cast<size_t>(length) >= sizeof stamped)
        return false;
    const size_t extensionLength = strlen(extension);
    // The folder, the stamp, the extension and the terminating zero must all fit in size bytes.
    if (folderLength + static_cast<size_t>(length) + extensionLength + 1 > size)
        return false;
    // The extension may overlap where the stamp goes: move it first.
    memmove(name + length, extension, extensionLength + 1);
    memcpy(name, stamped, static_cast<size_t>(length));
    return true;
}
