/*
 * Copies the suite's listed files from the setup folder into the install folder in two phases.
 * Each source is read whole into a memory block and written beside its target under a temporary
 * name carrying the install time stamp. Only when every file is staged are the targets replaced by
 * renames. A check beforehand finds earlier files held by running programs before anything is
 * written. The other functions compare a folder with the recorded copy: whether a file is still as
 * the install wrote it, which earlier files stay, which files the copy would overwrite, and the
 * size to copy.
 */
#include "InstallFiles.h"

#include <commctrl.h>

#include <cstring>

#include "InstallList.h"
#include "resource.h"

const char kSetupMessageCaption[] = "Kaptura 99 Setup";

namespace {

// Absent is kept apart from Failed because only a missing optional file may be skipped.
enum class ReadResult { Read, Absent, Failed };

// One source file read whole into a movable block (the caller frees it).
ReadResult ReadWholeFile(const CString& path, HGLOBAL* block, DWORD* size)
{
    HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = ::GetLastError();
        // Other open errors, such as a sharing or access failure, count as Failed and are never
        // skipped.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadResult::Absent
                                                                              : ReadResult::Failed;
    }
    DWORD high = 0;
    *size = ::GetFileSize(file, &high);
    *block = nullptr;
    // Files of 4 GB or more (a nonzero high part) are refused, as is a size that cannot be read.
    bool ok = *size != INVALID_FILE_SIZE && high == 0;
    if (ok)
        *block = ::GlobalAlloc(GHND, *size ? *size : 1);
    ok = ok && *block;
    if (ok) {
        DWORD done = 0;
        void* bytes = ::GlobalLock(*block);
        ok = bytes && ::ReadFile(file, bytes, *size, &done, nullptr) && done == *size;
        ::GlobalUnlock(*block);
    }
    ::CloseHandle(file);
    // On any failure the block is freed here, so the caller frees only after Read.
    if (!ok && *block) {
        ::GlobalFree(*block);
        *block = nullptr;
    }
    return ok ? ReadResult::Read : ReadResult::Failed;
}

enum class WriteResult { Written, NotCreated, NotWritten };

// Writes the block as the new target with the install time stamp; a target
// written only in part is deleted.
WriteResult WriteStampedFile(const CString& path, HGLOBAL block, DWORD size, const FILETIME& stamp)
{
    // CREATE_ALWAYS empties the file GetTempFileNameA made; share mode 0 keeps others out while it
    // is written.
    HANDLE file = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return WriteResult::NotCreated;
    DWORD done = 0;
    const void* bytes = ::GlobalLock(block);
    bool written = bytes && ::WriteFile(file, bytes, size, &done, nullptr) && done == size;
    ::GlobalUnlock(block);
    if (written)
        written = ::SetFileTime(file, &stamp, &stamp, &stamp) != FALSE;
    // A failed close also counts as not written.
    written = ::CloseHandle(file) && written;
    if (!written) {
        ::DeleteFileA(path);
        return WriteResult::NotWritten;
    }
    return WriteResult::Written;
}

void Complain(HWND page, const CString& text) { ::MessageBoxA(page, text, kSetupMessageCaption, MB_OK); }

}  // namespace

FILETIME InstallFileTime()
{
    // The fixed DOS date and time are taken as local time and turned into universal time.
    FILETIME local{}, universal{};
    ::DosDateTimeToFileTime(kInstallDosDate, kInstallDosTime, &local);
    ::LocalFileTimeToFileTime(&local, &universal);
    return universal;
}

namespace {

// One file of the copy, written under a temporary name beside its target.
struct StagedFile {
    const char* name;
    DWORD size;
    CString temporary;
    CString target;
    // Decides on a failed rename whether the renamed target may be deleted: only targets that did
    // not exist before are.
    bool replaces;   // the target was there before
};

void DeleteStaged(const std::vector<StagedFile>& staged, size_t from)
{
    // Starts at from because temporaries before it have already been renamed onto their targets.
    for (size_t i = from; i < staged.size(); ++i)
        ::DeleteFileA(staged[i].temporary);
}

// A file of an earlier copy that a running program holds would stop the
// copy half-way: found before anything is written, and told.
bool EarlierFilesFree(const CString& installFolder, HWND page)
{
    // Only listed files already in the folder can be held; only the first one in use is named.
    std::vector<CString> replaced;
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        CString target = installFolder + "\\" + kInstallFiles[i];
        if (::GetFileAttributesA(target) != INVALID_FILE_ATTRIBUTES)
            replaced.push_back(target);
    }
    FilesInUse inUse = FindFilesInUse(replaced);
    if (!inUse.files.empty()) {
        Complain(page, "Cannot create file " + inUse.files.front() + ". The file is being used.");
        return false;
    }
    return true;
}

// Every file is written beside its target under a temporary name; a failure
// deletes the ones written so far and is told.
bool StageInstallFiles(const CString& setupFolder, const CString& installFolder, HWND page, HWND progress,
                       std::vector<StagedFile>* staged)
{
    const FILETIME stamp = InstallFileTime();
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        const char* name = kInstallFiles[i];
        CString source = setupFolder + "\\" + name;
        CString target = installFolder + "\\" + name;
        ::SetDlgItemTextA(page, IDC_CURRENT_FILE, source);
        HGLOBAL block = nullptr;
        DWORD size = 0;
        ReadResult read = ReadWholeFile(source, &block, &size);
        // A missing help file is skipped, but the bar still steps so it reaches its end.
        if (read == ReadResult::Absent && IsOptionalInstallFile(name)) {
            ::SendMessageA(progress, PBM_SETPOS, i + 1, 0);
            continue;
        }
        if (read != ReadResult::Read) {
            // Every temporary staged so far is deleted, leaving the folder untouched.
            DeleteStaged(*staged, 0);
            Complain(page, "Cannot read file " + source + ".");
            return false;
        }
        char temporary[MAX_PATH] = {};
        WriteResult result = WriteResult::NotCreated;
        // With 0 as the unique number GetTempFileNameA creates an empty file in the install
        // folder, so the temporary lies on the target's volume and the later rename stays on one
        // volume.
        if (::GetTempFileNameA(installFolder, "kpt", 0, temporary)) {
            result = WriteStampedFile(temporary, block, size, stamp);
            // The empty temporary is removed here only when it could not be reopened; a partly
            // written one is already deleted by WriteStampedFile.
            if (result == WriteResult::NotCreated)
                ::DeleteFileA(temporary);
        }
        ::GlobalFree(block);
        if (result != WriteResult::Written) {
            DeleteStaged(*staged, 0);
            // NotCreated (open failed, or no temporary name) is told as a file in use; NotWritten
            // as a disk space problem.
            const char* why =
                result == WriteResult::NotCreated ? ". The file is being used." : ". Check your disk space.";
            Complain(page, "Cannot create file " + target + why);
            return false;
        }
        // Checked before the rename, since afterwards the target always exists.
        bool replaces = ::GetFileAttributesA(target) != INVALID_FILE_ATTRIBUTES;
        staged->push_back({name, size, CString(temporary), target, replaces});
        ::SendMessageA(progress, PBM_SETPOS, i + 1, 0);
    }
    return true;
}

// Renames on one volume; only a program that took a file after the check
// above makes one fail. The new files renamed before it go again (files
// they replaced cannot come back).
bool ReplaceTargets(const std::vector<StagedFile>& staged, HWND page)
{
    for (size_t i = 0; i < staged.size(); ++i) {
        if (::MoveFileExA(staged[i].temporary, staged[i].target, MOVEFILE_REPLACE_EXISTING))
            continue;
        // Deletes the failing temporary and all after it; earlier targets that were new are
        // deleted, while replaced ones keep the new content.
        DeleteStaged(staged, i);
        for (size_t done = 0; done < i; ++done) {
            if (!staged[done].replaces)
                ::DeleteFileA(staged[done].target);
        }
        Complain(page, "Cannot create file " + staged[i].target + ". The file is being used.");
        return false;
    }
    return true;
}

}  // namespace

bool CopyInstallFiles(const CString& setupFolder, const CString& installFolder, HWND page,
                      std::vector<InstalledFile>* written)
{
    // Range 0 to the file count; each file sets position i + 1, so the bar is full after the last.
    HWND progress = ::GetDlgItem(page, IDC_COPY_PROGRESS);
    ::SendMessageA(progress, PBM_SETRANGE, 0, MAKELPARAM(0, kInstallFileCount));
    ::SendMessageA(progress, PBM_SETPOS, 0, 0);
    // Cleared first and filled only at the end, so a failed copy leaves it empty.
    written->clear();
    if (!EarlierFilesFree(installFolder, page))
        return false;
    // The targets are replaced only once all the files are written, so that
    // a failure leaves the folder as it was.
    std::vector<StagedFile> staged;
    if (!StageInstallFiles(setupFolder, installFolder, page, progress, &staged) || !ReplaceTargets(staged, page))
        return false;
    // Only the staged files are recorded, so a skipped help file is not.
    for (const StagedFile& file : staged)
        written->push_back({file.name, file.size});
    return true;
}

bool IsRecordedFile(const InstalledCopy& copy, const char* name)
{
    CString path = copy.folder + "\\" + name;
    // An older record without a file list is matched by time stamp alone, size unknown.
    if (!copy.listsFiles)
        return IsInstalledFile(path, 0, false);
    for (const InstalledFile& file : copy.files) {
        // The name must be in the record exactly (case matters); a name the list lacks is not the
        // copy's.
        if (strcmp(file.name, name) == 0)
            return IsInstalledFile(path, file.size, true);
    }
    return false;
}

void KeepEarlierFiles(const InstalledCopy& earlier, const CString& installFolder, std::vector<InstalledFile>* written)
{
    // Only a reinstall into the same folder, compared without case, keeps anything.
    if (earlier.folder.IsEmpty() || earlier.folder.CompareNoCase(installFolder) != 0)
        return;
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        const char* name = kInstallFiles[i];
        bool rewritten = false;
        // Files this copy wrote again are already in written and must not appear twice.
        for (const InstalledFile& file : *written)
            rewritten = rewritten || strcmp(file.name, name) == 0;
        if (rewritten || !IsRecordedFile(earlier, name))
            continue;
        WIN32_FIND_DATAA found{};
        HANDLE search = ::FindFirstFileA(installFolder + "\\" + name, &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        ::FindClose(search);
        // The size kept is the file's current size, low 32 bits only.
        written->push_back({name, found.nFileSizeLow});
    }
}

std::vector<CString> FilesCopyWouldReplace(const CString& setupFolder, const CString& installFolder,
                                           const InstalledCopy& installed)
{
    std::vector<CString> names;
    bool recordedHere = !installed.folder.IsEmpty() && installed.folder.CompareNoCase(installFolder) == 0;
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        const char* name = kInstallFiles[i];
        DWORD source = ::GetFileAttributesA(setupFolder + "\\" + name);
        // A source that is absent or a folder is not copied, so it replaces nothing.
        if (source == INVALID_FILE_ATTRIBUTES || (source & FILE_ATTRIBUTE_DIRECTORY))
            continue;   // not copied
        if (::GetFileAttributesA(installFolder + "\\" + name) == INVALID_FILE_ATTRIBUTES)
            continue;
        // Files still as the recorded copy wrote them are its own and are not reported.
        if (recordedHere && IsRecordedFile(installed, name))
            continue;   // the installed copy's own
        names.push_back(name);
    }
    return names;
}

DWORD SumInstallSize(const CString& setupFolder)
{
    DWORD total = 0;
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        WIN32_FIND_DATAA found{};
        HANDLE search = ::FindFirstFileA(setupFolder + "\\" + kInstallFiles[i], &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        // Folders matching a listed name add nothing; each size adds only its low 32 bits.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            total += found.nFileSizeLow;
        ::FindClose(search);
    }
    return total;
}
